// The printable state of the team's accesses: one row per account, with the sharing state.
import type { AlignementColonne, DocumentAOuvrir } from '../core/commun/document-a4';
import type { Orientation } from '../core/commun/orientation';
import type { Compte } from '../core/comptes/compte';
import { libelleRole } from '../core/comptes/roles';
import { dateDuJour } from '../core/formatage/dates';
import { identiteApplication } from '../core/identite/identite-application';
import type { Structure } from '../core/parametres/structure';

const COLONNES = ['Identifiant', 'Nom complet', 'Rôle', 'Premier accès', 'Statut'];
const ALIGNEMENTS: AlignementColonne[] = ['left', 'left', 'center', 'center', 'center'];

export function estProprietaire(compte: Compte): boolean {
  return compte.role === 'proprietaire';
}

export function textePremierAcces(compte: Compte): string {
  if (estProprietaire(compte)) return '—';
  return compte.premier_acces === true ? 'À personnaliser' : 'Personnalisé';
}

export function texteStatutCompte(compte: Compte): string {
  return compte.actif ? 'Actif' : 'Révoqué';
}

export function nomFichierEtatEquipe(orientation: Orientation): string {
  return `Equipe-WiFi-${identiteApplication.codeCourt.toLowerCase()}-${orientation}.pdf`;
}

/** `imprimerEtatEquipe`'s document; `urlBase` is empty while sharing is off. */
export function documentEtatEquipe(
  comptes: readonly Compte[],
  urlBase: string,
  structure: Structure,
  maintenant: Date = new Date(),
): DocumentAOuvrir {
  return {
    document: {
      titre: "État des accès d'équipe & partage Wi-Fi local",
      sousTitre: urlBase === '' ? 'Serveur Wi-Fi local arrêté' : `Serveur Wi-Fi actif : ${urlBase}`,
      reference: `EQP-${identiteApplication.codeCourt}`,
      dateDocument: dateDuJour(maintenant),
      structure,
      entetes: COLONNES,
      lignes: comptes.map((compte) => [
        compte.identifiant,
        compte.nom_complet,
        libelleRole(compte.role),
        textePremierAcces(compte),
        texteStatutCompte(compte),
      ]),
      alignements: ALIGNEMENTS,
      signable: true,
      orientation: 'portrait',
    },
    nomFichierPdf: nomFichierEtatEquipe,
  };
}
