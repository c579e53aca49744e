// What the journal screen and its A4 document show of the entries.
import { identiteApplication } from '../identite/identite-application';
import { dateDuJour } from '../formatage/dates';
import type { AlignementColonne, DocumentAOuvrir } from '../commun/document-a4';
import type { Orientation } from '../commun/orientation';
import type { Structure } from '../parametres/structure';
import type { EntreeJournal } from './entree-journal';
import type { ResultatVerification } from './verifier-journal';

// The screen reads only the most recent entries: the journal grows without limit.
export const ENTREES_AFFICHEES = 80;
export const CARACTERES_EMPREINTE_ECRAN = 10;
export const CARACTERES_EMPREINTE_DOCUMENT = 16;

// "YYYY-MM-DD HH:MM:SS", in UTC as stored.
export function horodatageAffiche(horodatage: string): string {
  return horodatage.replace('T', ' ').slice(0, 19);
}

export function messageVerification(resultat: ResultatVerification): string {
  return resultat.intact
    ? `Chaîne SHA-256 intacte (${resultat.total} entrées).`
    : `Anomalie détectée à l'index ${resultat.anomalieIndex ?? 0}.`;
}

const COLONNES_DOCUMENT = ['Horodatage UTC', 'Utilisateur', 'Action', 'Cible', 'Empreinte SHA-256'];

export function nomFichierJournal(orientation: Orientation): string {
  return `Journal-Audit-SHA256-${identiteApplication.codeCourt.toLowerCase()}-${orientation}.pdf`;
}

// `verification` is the banner's text when one is shown.
export function documentJournal(
  entrees: readonly EntreeJournal[],
  structure: Structure,
  verification: string | undefined,
  maintenant: Date = new Date(),
): DocumentAOuvrir {
  return {
    document: {
      titre: "Journal d'audit chaîné SHA-256",
      sousTitre: verification ?? `${entrees.length} opération(s) horodatées et scellées`,
      reference: `AUD-${identiteApplication.codeCourt}`,
      dateDocument: dateDuJour(maintenant),
      structure,
      entetes: COLONNES_DOCUMENT,
      lignes: entrees.map((entree) => [
        horodatageAffiche(entree.horodatage),
        entree.utilisateur,
        entree.action,
        entree.cible,
        entree.hash_courant.slice(0, CARACTERES_EMPREINTE_DOCUMENT),
      ]),
      alignements: COLONNES_DOCUMENT.map((): AlignementColonne => 'left'),
      signable: true,
      orientation: 'landscape',
    },
    nomFichierPdf: nomFichierJournal,
  };
}
