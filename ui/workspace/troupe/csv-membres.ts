// The troupe's members as CSV, with the modules' rules: UTF-8 with its mark, ";" between cells,
// texts protected from formulas, columns found by key or heading, every row a new record saved
// through the batch save. Functions and unavailabilities, lists in the record, are one cell each.
import { dateDuJour } from '../../core/formatage/dates';
import { enumererPhrases } from '../../core/formatage/texte';
import {
  erreursMembre,
  lireMembre,
  valeursAStocker,
  type Indisponibilite,
  type ValeursMembre,
} from '../../core/troupe/membres';
import type { ValeursChamps } from '../../core/modules/types';
import { celluleCsv } from '../csv/ecriture-csv';
import { FIN_LIGNE_EXPORT, MARQUE_ORDRE_OCTETS, retirerProtection, SEPARATEUR_EXPORT } from '../csv/format-csv';
import { lireCsv } from '../csv/lecture-csv';

interface ColonneMembre {
  readonly cle: keyof ValeursMembre;
  readonly libelle: string;
}

export const COLONNES_MEMBRES: readonly ColonneMembre[] = [
  { cle: 'nom', libelle: 'Nom' },
  { cle: 'telephone', libelle: 'Téléphone' },
  { cle: 'fonctions', libelle: 'Fonctions' },
  { cle: 'actif', libelle: 'Actif' },
  { cle: 'indisponibilites', libelle: 'Indisponibilités' },
];

const SEPARATEUR_FONCTIONS = ', ';
const SEPARATEUR_PERIODES = ' | ';
const PERIODE = /^(\d{2}\/\d{2}\/\d{4})(?:\s*-\s*(\d{2}\/\d{2}\/\d{4}))?\s*(.*)$/s;
const VRAI = new Set(['true', 'oui', 'vrai', '1', 'actif', 'active']);
const FAUX = new Set(['false', 'non', 'faux', '0', 'inactif', 'inactive']);

/** "01/03/2027-02/03/2027 Hôpital", or "10/03/2027 Mariage" for one day. */
export function textePeriode(periode: Indisponibilite): string {
  const dates = periode.fin === periode.debut ? periode.debut : `${periode.debut}-${periode.fin}`;
  return periode.raison === '' ? dates : `${dates} ${periode.raison}`;
}

function celluleMembre(membre: ValeursMembre, cle: keyof ValeursMembre): unknown {
  if (cle === 'fonctions') return membre.fonctions.join(SEPARATEUR_FONCTIONS);
  if (cle === 'indisponibilites') return membre.indisponibilites.map(textePeriode).join(SEPARATEUR_PERIODES);
  return membre[cle];
}

export function texteCsvMembres(membres: readonly ValeursChamps[]): string {
  const ligne = (cellules: readonly unknown[]) => cellules.map(celluleCsv).join(SEPARATEUR_EXPORT);
  const lignes = [
    ligne(COLONNES_MEMBRES.map((c) => c.libelle)),
    ...membres.map((m) => {
      const membre = lireMembre(m);
      return ligne(COLONNES_MEMBRES.map((c) => celluleMembre(membre, c.cle)));
    }),
  ];
  return MARQUE_ORDRE_OCTETS + lignes.join(FIN_LIGNE_EXPORT);
}

export const nomFichierCsvMembres = (maintenant: Date = new Date()) =>
  `troupe-${dateDuJour(maintenant).replaceAll('/', '-')}.csv`;

function periodesDe(texte: string): Indisponibilite[] {
  return texte
    .split('|')
    .map((morceau) => morceau.trim())
    .filter(Boolean)
    .map((morceau) => {
      const [, debut = morceau, fin, raison = ''] = PERIODE.exec(morceau) ?? [];
      return { debut, fin: fin ?? debut, raison: raison.trim() };
    });
}

function actifDe(texte: string): boolean {
  const mot = texte.trim().toLowerCase();
  return VRAI.has(mot) || !FAUX.has(mot);
}

export interface LectureCsvMembres {
  readonly lignes: readonly ValeursChamps[];
  /** "Ligne {n} : {message}" for each row left out. */
  readonly refus: readonly string[];
}

/** The rows of a members file as values to save; a row that fails the form's checks is left out. */
export function membresDuCsv(texte: string): LectureCsvMembres {
  const [entetes = [], ...lignes] = lireCsv(texte).lignes;
  const colonnes = entetes.map((entete) => {
    const cherche = retirerProtection(entete).trim().toLowerCase();
    return COLONNES_MEMBRES.find((c) => c.cle.toLowerCase() === cherche || c.libelle.toLowerCase() === cherche);
  });
  const valeurs: ValeursChamps[] = [];
  const refus: string[] = [];
  lignes.forEach((cellules, rang) => {
    if (cellules.every((c) => c.trim() === '')) return;
    const brut: Record<string, unknown> = {};
    colonnes.forEach((colonne, position) => {
      const cellule = cellules[position];
      if (!colonne || cellule === undefined) return;
      const texteCellule = retirerProtection(cellule).trim();
      if (colonne.cle === 'fonctions') brut['fonctions'] = texteCellule.split(',');
      else if (colonne.cle === 'indisponibilites') brut['indisponibilites'] = periodesDe(texteCellule);
      else if (colonne.cle === 'actif') brut['actif'] = actifDe(texteCellule);
      else brut[colonne.cle] = texteCellule;
    });
    const membre = lireMembre(brut);
    const erreur = Object.values(erreursMembre(membre))[0];
    // The heading is line 1 of the file.
    if (erreur) refus.push(`Ligne ${rang + 2} : ${erreur}`);
    else valeurs.push({ ...valeursAStocker(membre), est_exemple: false });
  });
  return { lignes: valeurs, refus };
}

export const messageImportMembres = (n: number, refus: readonly string[]) =>
  [
    `${n} membre(s) importé(s) depuis le fichier CSV.`,
    ...(refus.length > 0 ? [`Lignes écartées : ${enumererPhrases(refus)}.`] : []),
  ].join(' ');
