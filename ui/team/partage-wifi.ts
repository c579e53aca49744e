// Starting and stopping the local network sharing, cutting a connected device off, and the
// address invitation links are built on.
import { texteErreur } from '../core/commun/erreurs';
import {
  arreterServeurWifi,
  demarrerServeurWifi,
  revoquerSessionWifi,
  statutParDefaut,
} from '../core/hote/serveur-wifi';
import { supportNatif } from '../core/hote/pont';
import { journaliser } from '../core/journal/journaliser';
import { changerStatut, etatPartage } from './etat-partage';
import { lienInvitation, type Invitation } from './invitations';
import { sessionsWifi, type SessionWifi } from './protocole';
import { snapshotLocal } from './snapshot-local';

export const MESSAGE_SANS_HOTE =
  "Le serveur Wi-Fi local intégré s'exécute nativement sur l'application Windows (.exe) et Android (.apk). En aperçu navigateur, utilisez les paquets de synchronisation (.json) ou lancez l'application installée.";
export const CIBLE_SERVEUR = 'serveur_lan';

export interface ResultatPartage {
  message: string;
  // The current invitation, its link moved onto the server's address when sharing has just started.
  courante?: Invitation | undefined;
}

/** The server's address while sharing, else the page's own. */
export function baseLiens(origine: string = location.origin): string {
  const { statut } = etatPartage();
  return statut.actif && statut.url_base !== '' ? statut.url_base : origine;
}

export async function basculerPartageWifi(utilisateur: string, courante?: Invitation): Promise<ResultatPartage> {
  if (!supportNatif()) return { message: MESSAGE_SANS_HOTE, courante };
  try {
    if (etatPartage().statut.actif) {
      await arreterServeurWifi();
      changerStatut(statutParDefaut());
      await journaliser(utilisateur, 'ARRET_WIFI_LOCAL', CIBLE_SERVEUR, 'arrete');
      return {
        message: 'Partage Wi-Fi local arrêté. Aucun appareil secondaire ne peut plus se connecter.',
        courante,
      };
    }
    const statut = await demarrerServeurWifi(await snapshotLocal());
    changerStatut(statut);
    // Only the shown copy moves: the stored list keeps the link it was sent with.
    const deplacee =
      courante && statut.url_base !== ''
        ? { ...courante, lien_local: lienInvitation(statut.url_base, courante.code) }
        : courante;
    await journaliser(utilisateur, 'DEMARRAGE_WIFI_LOCAL', statut.url_base, 'actif');
    return {
      message: `Partage Wi-Fi local actif sur ${statut.url_base}. Vos collaborateurs peuvent scanner le QR Code ou ouvrir le lien d'invitation.`,
      courante: deplacee,
    };
  } catch (erreur) {
    return { message: `Impossible de basculer le serveur Wi-Fi local : ${texteErreur(erreur)}`, courante };
  }
}

export function libelleAppareil(session: SessionWifi): string {
  return `${session.identifiant} (${session.device_label})`;
}

export const CARACTERES_JETON_JOURNAL = 10;

export async function revoquerAppareil(session: SessionWifi, utilisateur: string): Promise<string> {
  const libelle = libelleAppareil(session);
  try {
    await revoquerSessionWifi(session.token);
    const { statut } = etatPartage();
    changerStatut({
      ...statut,
      sessions: statut.sessions.filter((s) => !sessionsWifi([s]).some((lue) => lue.token === session.token)),
    });
    await journaliser(
      utilisateur,
      'REVOCATION_APPAREIL_WIFI',
      libelle,
      session.token.slice(0, CARACTERES_JETON_JOURNAL),
    );
    return `Appareil « ${libelle} » déconnecté et révoqué immédiatement.`;
  } catch (erreur) {
    return `Impossible de révoquer l'appareil « ${libelle} » : ${texteErreur(erreur)}`;
  }
}
