// A series of rehearsals: one rehearsal per chosen weekday between two dates, each its own record
// (changed or postponed alone later), all saved in one batch. Before saving, every clash of the
// whole series is listed: places (the agenda's rule) and people (the cast called elsewhere or
// unavailable), against the season and among the series' own sessions. The figures every rehearsal
// requires (artists present, transport and water) are asked once for the whole series, refused as
// the rehearsal form refuses them; the play's latest rehearsal proposes them, in sight.
import { formerDate, validerDate } from '../../core/formatage/dates';
import { definitionRepetitions } from '../../core/modules/repetitions';
import type { ValeursChamps } from '../../core/modules/types';
import { enTexte } from '../../core/formatage/texte';
import { enConflit, messageConflit } from '../agenda/conflits';
import { validerFormulaire } from '../formulaire/valeurs';
import { normaliserRecherche } from '../liste/recherche';
import { entreesAgenda, indexParJour } from '../agenda/entrees';
import { tableDuModule } from '../../core/contrats/tables-modules';
import { CLE_CONVOCATION, heureValide, MESSAGE_HEURE } from './convocations';
import { analyserSaison, messagesDeLAppel, type TablesSaison } from './saison';

export const MAX_SEANCES_SERIE = 200;
export const JOURS_SEMAINE: readonly string[] = [
  'dimanche',
  'lundi',
  'mardi',
  'mercredi',
  'jeudi',
  'vendredi',
  'samedi',
];
const MS_PAR_JOUR = 86_400_000;
const STATUT_SERIE = 'Programmée';

export interface DemandeSerie {
  readonly piece: string;
  readonly lieu: string;
  readonly etape: string;
  /** Weekdays, 0 for Sunday to 6 for Saturday. */
  readonly jours: readonly number[];
  /** "JJ/MM/AAAA", both included. */
  readonly du: string;
  readonly au: string;
  readonly heureDebut: string;
  readonly heureFin: string;
  /** As the number inputs hand them over: a number, the empty text, or a figure too long to keep. */
  readonly artistes: number | string;
  readonly frais: number | string;
}

export type ChiffreSerie = 'artistes' | 'frais';

export const MESSAGES_SERIE = {
  piece: 'Indiquez le spectacle répété.',
  lieu: 'Indiquez le lieu des répétitions.',
  jours: 'Choisissez au moins un jour de la semaine.',
  ordre: 'La date de fin précède la date de début.',
  vide: 'Aucune séance : aucun des jours choisis ne tombe entre ces deux dates.',
  tropLongue: `Une série compte au plus ${String(MAX_SEANCES_SERIE)} séances : raccourcissez la période.`,
} as const;

const jourUtc = (iso: string) => Date.parse(`${iso}T00:00:00Z`) / MS_PAR_JOUR;

/** The dates of the series, "JJ/MM/AAAA", in order; none when the bounds are not dates. */
export function datesSerie(du: string, au: string, jours: readonly number[]): string[] {
  const debut = validerDate(du);
  const fin = validerDate(au);
  if (!debut.valide || !fin.valide) return [];
  const choisis = new Set(jours);
  const dates: string[] = [];
  for (let jour = jourUtc(debut.iso); jour <= jourUtc(fin.iso) && dates.length <= MAX_SEANCES_SERIE; jour += 1) {
    const date = new Date(jour * MS_PAR_JOUR);
    if (choisis.has(date.getUTCDay()))
      dates.push(formerDate(date.getUTCFullYear(), date.getUTCMonth() + 1, date.getUTCDate()));
  }
  return dates;
}

const champ = (cle: string) => definitionRepetitions.champs.find((c) => c.cle === cle);

/** The rehearsal field each figure of the series fills, whose label and checks the series takes. */
export const CLES_CHIFFRES = { artistes: 'comediens_presents', frais: 'frais_collation_transport' } as const;
const CHAMPS_CHIFFRES = definitionRepetitions.champs.filter((c) =>
  (Object.values(CLES_CHIFFRES) as readonly string[]).includes(c.cle),
);
export const libelleChiffre = (chiffre: ChiffreSerie): string => champ(CLES_CHIFFRES[chiffre])?.libelle ?? '';

/** The French messages of a series that cannot be made; none when it can. */
export function erreursSerie(demande: DemandeSerie): string[] {
  const erreurs: string[] = [];
  if (demande.piece.trim() === '') erreurs.push(MESSAGES_SERIE.piece);
  if (demande.lieu.trim() === '') erreurs.push(MESSAGES_SERIE.lieu);
  if (demande.jours.length === 0) erreurs.push(MESSAGES_SERIE.jours);
  const du = validerDate(demande.du);
  const au = validerDate(demande.au);
  if (!du.valide) erreurs.push(`Du : ${du.erreur}`);
  if (!au.valide) erreurs.push(`Au : ${au.erreur}`);
  if (!heureValide(demande.heureDebut) || !heureValide(demande.heureFin)) erreurs.push(MESSAGE_HEURE);
  const chiffres = { [CLES_CHIFFRES.artistes]: demande.artistes, [CLES_CHIFFRES.frais]: demande.frais };
  erreurs.push(...Object.values(validerFormulaire(CHAMPS_CHIFFRES, chiffres)));
  if (du.valide && au.valide) {
    if (au.iso < du.iso) erreurs.push(MESSAGES_SERIE.ordre);
    else if (demande.jours.length > 0) {
      const n = datesSerie(demande.du, demande.au, demande.jours).length;
      if (n === 0) erreurs.push(MESSAGES_SERIE.vide);
      if (n > MAX_SEANCES_SERIE) erreurs.push(MESSAGES_SERIE.tropLongue);
    }
  }
  return erreurs;
}

/** One rehearsal record per date, as the form would create it, with the series' call times. */
export function seancesSerie(demande: DemandeSerie): ValeursChamps[] {
  const code = champ('code_repetition')?.auto;
  return datesSerie(demande.du, demande.au, demande.jours).map((date) => ({
    code_repetition: code ? code() : '',
    date_seance: date,
    piece_travaillee: demande.piece.trim(),
    lieu_plateau: demande.lieu.trim(),
    etape_travail: demande.etape,
    comediens_presents: demande.artistes,
    frais_collation_transport: demande.frais,
    statut: STATUT_SERIE,
    observations: '',
    est_exemple: false,
    [CLE_CONVOCATION]: {
      heure_debut: demande.heureDebut.trim(),
      heure_fin: demande.heureFin.trim(),
      ajoutes: [],
      retires: [],
    },
  }));
}

/** The latest rehearsal of a play, whose figures the series proposes. */
export interface ModeleSerie {
  readonly date: string;
  readonly code: string;
  readonly artistes: number;
  readonly frais: number;
}

const chiffreStocke = (valeur: unknown) =>
  typeof valeur === 'number' && Number.isFinite(valeur) && valeur >= 0 ? valeur : undefined;

/**
 * The play's latest dated rehearsal that holds both figures (on the same day, the one changed
 * last), the play's title compared as the search compares it; training records left out, as the
 * season leaves them.
 */
export function modeleSerie(piece: string, repetitions: readonly ValeursChamps[]): ModeleSerie | undefined {
  const titre = normaliserRecherche(piece);
  if (titre === '') return undefined;
  let derniere: { ordre: string; modele: ModeleSerie } | undefined;
  for (const repetition of repetitions) {
    if (repetition['est_formation'] === true || normaliserRecherche(repetition['piece_travaillee']) !== titre) continue;
    const date = validerDate(repetition['date_seance']);
    const artistes = chiffreStocke(repetition['comediens_presents']);
    const frais = chiffreStocke(repetition['frais_collation_transport']);
    if (!date.valide || artistes === undefined || frais === undefined) continue;
    // ISO texts, compared as they sort: the day first, then the last change.
    const ordre = `${date.iso} ${enTexte(repetition['modifie_le'])}`;
    if (derniere && derniere.ordre >= ordre) continue;
    const code = enTexte(repetition['code_repetition']).trim();
    derniere = { ordre, modele: { date: enTexte(repetition['date_seance']).trim(), code, artistes, frais } };
  }
  return derniere?.modele;
}

/** The series as it will be saved: a figure the user has not typed is the model's, when there is one. */
export function demandeAvecModele(
  demande: DemandeSerie,
  modele: ModeleSerie | undefined,
  saisis: ReadonlySet<ChiffreSerie>,
): DemandeSerie {
  if (!modele) return demande;
  return {
    ...demande,
    artistes: saisis.has('artistes') ? demande.artistes : modele.artistes,
    frais: saisis.has('frais') ? demande.frais : modele.frais,
  };
}

export interface ConflitsSeance {
  readonly date: string;
  readonly messages: readonly string[];
}

const ID_SEANCE = (rang: number) => `serie-${String(rang)}`;

/** Every clash of the series' sessions, by session, in date order; sessions without a clash are left out. */
export function conflitsSerie(seances: readonly ValeursChamps[], tables: TablesSaison): ConflitsSeance[] {
  const candidates = seances.map((s, rang): ValeursChamps & { id: string } => ({ ...s, id: ID_SEANCE(rang) }));
  const repetitions = [...tables.repetitions, ...candidates];
  const saison = analyserSaison({ ...tables, repetitions });
  const engagements = entreesAgenda(
    { [definitionRepetitions.table]: repetitions, [tableDuModule('module3')]: tables.representations },
    '',
  );
  const parJour = indexParJour(engagements);
  return candidates.flatMap((seance) => {
    const moi = engagements.find((e) => e.id === seance.id);
    const lieux = moi ? (parJour.get(moi.iso) ?? []).filter((e) => enConflit(moi, e)).map(messageConflit) : [];
    const messages = [...new Set([...lieux, ...messagesDeLAppel(saison, seance.id)])];
    return messages.length === 0 ? [] : [{ date: String(seance['date_seance']), messages }];
  });
}
