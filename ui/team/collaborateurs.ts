// Collaborator accounts and their invitations: creating one with its first invitation, a new
// invitation for an account, revoking or re-enabling an account, and checking a code by hand.
import { texteErreur } from '../core/commun/erreurs';
import { normaliserIdentifiant, trouverCompte, type Compte } from '../core/comptes/compte';
import { deriverCle } from '../core/comptes/derivation';
import { lireComptes } from '../core/comptes/lecture-comptes';
import type { Role } from '../core/comptes/roles';
import { estPinValide, LONGUEUR_MOT_DE_PASSE_MIN, selAleatoire } from '../core/comptes/secrets';
import { TABLE_COMPTES, TABLE_META } from '../core/donnees/base-locale';
import { META_INVITATIONS } from '../core/donnees/cles-stockage';
import { nouvelUuid } from '../core/donnees/uuid';
import type { TransactionEcriture } from '../core/journal/ajout-journal';
import { journaliser } from '../core/journal/journaliser';
import { changerInvitations, etatPartage, partageActif } from './etat-partage';
import {
  ajouterInvitation,
  enregistrementInvitations,
  genererInvitation,
  invitationsDepuis,
  lireInvitations,
  stockerInvitations,
  verifierInvitation,
  type Invitation,
} from './invitations';
import { pousserSnapshot } from './snapshot-local';
import { synchroniserServeurWifi } from './synchronisation';

export const MESSAGE_SAISIE_INCOMPLETE =
  "Saisissez le nom complet, l'identifiant, un mot de passe initial (6 caractères min.) et un PIN initial à 6 chiffres.";
export const MESSAGE_IDENTIFIANT_EXISTANT = 'Cet identifiant existe déjà sur cet appareil.';

export interface SaisieCollaborateur {
  nomComplet: string;
  identifiant: string;
  pin: string;
  motDePasse: string;
  telephone: string;
  role: Role;
}

export type ResultatInvitation = { ok: true; message: string; invitation: Invitation } | { ok: false; message: string };

type Deriver = (secret: string, selHex: string) => Promise<string>;

// A failed push is not the user's concern here: the two-second cycle pushes again.
async function pousserSiPartage(): Promise<void> {
  if (!partageActif()) return;
  await pousserSnapshot().catch(() => undefined);
}

async function ajouterAuxInvitations(transaction: TransactionEcriture, invitation: Invitation): Promise<Invitation[]> {
  const stockee = (await transaction.objectStore(TABLE_META).get(META_INVITATIONS)) as { valeur?: unknown } | undefined;
  const liste = ajouterInvitation(invitationsDepuis(stockee?.valeur ?? etatPartage().invitations), invitation);
  await transaction.objectStore(TABLE_META).put(enregistrementInvitations(liste));
  return liste;
}

export async function creerCollaborateur(
  saisie: SaisieCollaborateur,
  utilisateur: string,
  base: string,
  deriver: Deriver = deriverCle,
): Promise<ResultatInvitation> {
  const nomComplet = saisie.nomComplet.trim();
  const identifiant = normaliserIdentifiant(saisie.identifiant);
  if (
    nomComplet === '' ||
    identifiant === '' ||
    saisie.motDePasse.length < LONGUEUR_MOT_DE_PASSE_MIN ||
    !estPinValide(saisie.pin)
  ) {
    return { ok: false, message: MESSAGE_SAISIE_INCOMPLETE };
  }
  try {
    if (trouverCompte(await lireComptes(), identifiant)) return { ok: false, message: MESSAGE_IDENTIFIANT_EXISTANT };
    const sel = selAleatoire();
    // Derived before any transaction opens: IndexedDB would commit one left waiting on it.
    const [pinHash, motDePasseHash] = await Promise.all([deriver(saisie.pin, sel), deriver(saisie.motDePasse, sel)]);
    const telephone = saisie.telephone.trim();
    const compte: Compte = {
      id: nouvelUuid(),
      identifiant,
      nom_affiche: identifiant,
      nom_complet: nomComplet,
      role: saisie.role,
      sel_hex: sel,
      pin_hash_hex: pinHash,
      mot_de_passe_hash_hex: motDePasseHash,
      actif: true,
      premier_acces: true,
      telephone_whatsapp: telephone,
      cree_le: new Date().toISOString(),
    };
    const invitation = genererInvitation(compte, base, telephone);
    let liste: Invitation[] = [];
    // Account, invitation list and journal entry commit together.
    await journaliser(utilisateur, 'AJOUT_COLLABORATEUR', identifiant, saisie.role, {
      tables: [TABLE_COMPTES, TABLE_META],
      ecrire: async (transaction) => {
        await transaction.objectStore(TABLE_COMPTES).put(compte);
        liste = await ajouterAuxInvitations(transaction, invitation);
      },
    });
    changerInvitations(liste);
    await pousserSiPartage();
    return {
      ok: true,
      invitation,
      message: `Collaborateur créé (premier accès protégé). Invitation ${invitation.code} valable 15 minutes prête.`,
    };
  } catch (erreur) {
    return { ok: false, message: `Création du collaborateur impossible : ${texteErreur(erreur)}` };
  }
}

/** The stored list becomes the one in memory (when the team screen opens). */
export async function chargerInvitations(): Promise<void> {
  changerInvitations(await lireInvitations());
}

export async function nouvelleInvitation(compte: Compte, base: string): Promise<ResultatInvitation> {
  try {
    const invitation = genererInvitation(compte, base, compte.telephone_whatsapp ?? '');
    const liste = ajouterInvitation(etatPartage().invitations, invitation);
    await stockerInvitations(liste);
    changerInvitations(liste);
    await pousserSiPartage();
    return {
      ok: true,
      invitation,
      message: `Nouvelle invitation 15 minutes générée pour ${compte.nom_complet} : code ${invitation.code}.`,
    };
  } catch (erreur) {
    return { ok: false, message: `Invitation impossible : ${texteErreur(erreur)}` };
  }
}

export async function basculerActivationCompte(compte: Compte, utilisateur: string): Promise<string> {
  const actif = !compte.actif;
  try {
    await journaliser(
      utilisateur,
      actif ? 'REACTIVATION_COLLAB' : 'REVOCATION_COLLAB',
      compte.identifiant,
      compte.role,
      {
        tables: [TABLE_COMPTES],
        ecrire: async (transaction) => {
          await transaction.objectStore(TABLE_COMPTES).put({ ...compte, actif });
        },
      },
    );
  } catch (erreur) {
    return `Modification du compte impossible : ${texteErreur(erreur)}`;
  }
  if (partageActif()) {
    // The pushed accounts end the revoked account's sessions at once.
    await pousserSiPartage();
    await synchroniserServeurWifi();
  }
  return actif ? `Compte ${compte.identifiant} réactivé.` : `Accès de ${compte.identifiant} révoqué immédiatement.`;
}

export const MESSAGE_CODE_INVALIDE = "Saisissez le code d'invitation à 6 chiffres.";
export const MESSAGE_CODE_INCONNU = "Aucun code d'invitation correspondant trouvé sur cet appareil maître.";

export async function validerCodeInvitation(
  saisie: string,
  maintenant: number = Date.now(),
): Promise<ResultatInvitation> {
  const code = saisie.trim();
  if (!/^[0-9]{6}$/u.test(code)) return { ok: false, message: MESSAGE_CODE_INVALIDE };
  const { invitations } = etatPartage();
  const invitation = invitations.find((i) => i.code === code);
  if (!invitation) return { ok: false, message: MESSAGE_CODE_INCONNU };
  const verification = verifierInvitation(invitation, code, maintenant);
  if (!verification.valide) return { ok: false, message: verification.raison || 'Code refusé.' };
  const consommee = { ...invitation, statut: 'consommee' };
  const liste = invitations.map((i) => (i === invitation ? consommee : i));
  try {
    await journaliser(invitation.identifiant, 'INVITATION_VALIDEE', code, '15min_ok', {
      tables: [TABLE_META],
      ecrire: async (transaction) => {
        await transaction.objectStore(TABLE_META).put(enregistrementInvitations(liste));
      },
    });
  } catch (erreur) {
    return { ok: false, message: `Validation impossible : ${texteErreur(erreur)}` };
  }
  changerInvitations(liste);
  return {
    ok: true,
    invitation: consommee,
    message: `Invitation ${code} vérifiée et validée pour ${invitation.nom_complet} (${invitation.identifiant}). Ce collaborateur peut se connecter.`,
  };
}
