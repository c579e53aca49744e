// The season as the person clash rules see it, built from the stored tables: one call per dated
// rehearsal and performance (training records left out, as the agenda leaves them), each with
// the members it calls, and every member's unavailabilities. Messages name people and places.
import { isoVersDate, validerDate } from '../../core/formatage/dates';
import { enTexte } from '../../core/formatage/texte';
import type { ValeursChamps } from '../../core/modules/types';
import { lireMembre } from '../../core/troupe/membres';
import { entreeDepuis, SOURCES_AGENDA, type EntreeAgenda } from '../agenda/entrees';
import { normaliserRecherche } from '../liste/recherche';
import { conflitsPersonnes, type Appel, type ConflitPersonne, type PeriodeIndisponible } from './conflits-personnes';
import { convocationDe, convoques, minutesDe, piecesParTitre, texteHoraire, type Convoque } from './convocations';

export interface AppelSaison extends Appel {
  readonly moduleId: 'module2' | 'module3';
  readonly date: string;
  readonly horaire: string;
  readonly convoques: readonly Convoque[];
}

export interface TablesSaison {
  readonly pieces: readonly ValeursChamps[];
  readonly repetitions: readonly ValeursChamps[];
  readonly representations: readonly ValeursChamps[];
  readonly membres: readonly ValeursChamps[];
  /** The travel buffer of the settings, in minutes. */
  readonly tamponMinutes: number;
}

/** Where rehearsals and performances are read from, as the agenda reads them. */
export const SOURCES_SEANCES = SOURCES_AGENDA.flatMap((s) =>
  s.genre === 'paiement' ? [] : [{ ...s, genre: s.genre, moduleId: s.module.id as 'module2' | 'module3' }],
);

/** The call of a rehearsal or performance, from its record and the agenda's entry of that record. */
export function appelDeLEntree(
  source: (typeof SOURCES_SEANCES)[number],
  entree: EntreeAgenda,
  enregistrement: ValeursChamps,
  pieces: ReadonlyMap<string, ValeursChamps>,
): AppelSaison {
  const convocation = convocationDe(enregistrement);
  const appeles = convoques(entree.titre, convocation, pieces);
  return {
    id: entree.id,
    moduleId: source.moduleId,
    genre: source.genre,
    iso: entree.iso,
    date: entree.date,
    lieu: entree.lieu,
    titre: entree.titre,
    reportee: entree.reportee,
    debut: minutesDe(convocation.heure_debut),
    fin: minutesDe(convocation.heure_fin),
    horaire: texteHoraire(convocation),
    membres: appeles.map((c) => c.membre_id),
    convoques: appeles,
  };
}

/** The calls of the given rehearsals and performances, the plays found in `pieces` (by `piecesParTitre`). */
export function appelsDes(
  seances: Pick<TablesSaison, 'repetitions' | 'representations'>,
  pieces: ReadonlyMap<string, ValeursChamps>,
): AppelSaison[] {
  const appels: AppelSaison[] = [];
  for (const source of SOURCES_SEANCES) {
    const lignes = source.genre === 'repetition' ? seances.repetitions : seances.representations;
    for (const enregistrement of lignes) {
      // Training records and dates the calendar does not know are left out, as the agenda leaves them.
      const entree = entreeDepuis(source, enregistrement, '');
      if (entree) appels.push(appelDeLEntree(source, entree, enregistrement, pieces));
    }
  }
  return appels;
}

export function appelsSaison(tables: TablesSaison): AppelSaison[] {
  return appelsDes(tables, piecesParTitre(tables.pieces));
}

export function indisponibilitesSaison(membres: readonly ValeursChamps[]): PeriodeIndisponible[] {
  return membres.flatMap((brut) => {
    const membre = lireMembre(brut);
    return membre.indisponibilites.flatMap((p) => {
      const debut = validerDate(p.debut);
      const fin = validerDate(p.fin);
      return debut.valide && fin.valide ? [{ membre_id: membre.id, debut: debut.iso, fin: fin.iso }] : [];
    });
  });
}

export interface SaisonAnalysee {
  readonly appels: readonly AppelSaison[];
  readonly conflits: readonly ConflitPersonne[];
  readonly noms: ReadonlyMap<string, string>;
  readonly parId: ReadonlyMap<string, AppelSaison>;
}

/** What the clash rules need of the troupe beside the calls, worked out once for any number of them. */
export interface TroupeSaison {
  /** By `piecesParTitre`. */
  readonly pieces: ReadonlyMap<string, ValeursChamps>;
  readonly noms: ReadonlyMap<string, string>;
  readonly indisponibilites: readonly PeriodeIndisponible[];
}

export function troupeSaison(pieces: readonly ValeursChamps[], membres: readonly ValeursChamps[]): TroupeSaison {
  return {
    pieces: piecesParTitre(pieces),
    noms: new Map(membres.map((m) => [enTexte(m['id']), lireMembre(m).nom] as const)),
    indisponibilites: indisponibilitesSaison(membres),
  };
}

export function analyserAppels(
  appels: readonly AppelSaison[],
  troupe: TroupeSaison,
  tamponMinutes: number,
): SaisonAnalysee {
  // A month holds thousands of calls: the map is filled without a pair per call.
  const parId = new Map<string, AppelSaison>();
  for (const appel of appels) parId.set(appel.id, appel);
  return {
    appels,
    conflits: conflitsPersonnes(appels, troupe.indisponibilites, { tamponMinutes }),
    noms: troupe.noms,
    parId,
  };
}

export function analyserSaison(tables: TablesSaison): SaisonAnalysee {
  const troupe = troupeSaison(tables.pieces, tables.membres);
  return analyserAppels(appelsDes(tables, troupe.pieces), troupe, tables.tamponMinutes);
}

const LIBELLE_GENRE: Readonly<Record<Appel['genre'], string>> = {
  repetition: 'répétition',
  representation: 'représentation',
};

function decrire(appel: AppelSaison | undefined): string {
  if (!appel) return 'une autre séance';
  const lieu = appel.lieu === '' ? '' : ` à ${appel.lieu}`;
  return `${LIBELLE_GENRE[appel.genre]} « ${appel.titre} »${lieu} (${appel.horaire})`;
}

/** The French sentence of one clash, as seen from the call `vu` (either of the two). */
export function messageConflitPersonne(conflit: ConflitPersonne, saison: SaisonAnalysee, vu = conflit.appel): string {
  const nom = saison.noms.get(conflit.membre_id) ?? 'Un membre';
  const date = isoVersDate(conflit.iso);
  if (conflit.genre === 'indisponible') return `Attention : ${nom} est indisponible le ${date}.`;
  const autre = saison.parId.get(vu === conflit.appel ? (conflit.autre ?? '') : conflit.appel);
  if (conflit.genre === 'representation' && vu !== conflit.appel) {
    return `Attention : ${nom} est convoqué·e le ${date} à une ${decrire(autre)} pendant cette représentation.`;
  }
  if (conflit.genre === 'representation') {
    return `Attention : le ${date}, la troupe joue ailleurs pendant cette répétition : ${decrire(autre)} (${nom}).`;
  }
  return `Attention : ${nom} est aussi convoqué·e le ${date} : ${decrire(autre)}.`;
}

/** The clashes of one call, as sentences. */
export function messagesDeLAppel(saison: SaisonAnalysee, id: string): string[] {
  return [
    ...new Set(
      saison.conflits.filter((c) => c.appel === id || c.autre === id).map((c) => messageConflitPersonne(c, saison, id)),
    ),
  ];
}

/** How far ahead a member's own calls are shown on their phone. */
export const JOURS_A_VENIR = 42;

/** A member's calls from `aujourdhui` ("AAAA-MM-JJ") over the coming weeks, postponed ones aside, in time order. */
export function convocationsAVenir(tables: TablesSaison, membre: string, aujourdhui: string): AppelSaison[] {
  const limite = new Date(Date.parse(`${aujourdhui}T00:00:00Z`) + JOURS_A_VENIR * 86_400_000)
    .toISOString()
    .slice(0, 10);
  return appelsSaison(tables)
    .filter((a) => !a.reportee && a.iso >= aujourdhui && a.iso <= limite && a.membres.includes(membre))
    .sort((a, b) => a.iso.localeCompare(b.iso) || (a.debut ?? 0) - (b.debut ?? 0));
}

/** The member a collaborator's account names (its full name, else its login), accents and case aside. */
export function membreDuCompte(
  membres: readonly ValeursChamps[],
  compte: { readonly nom_complet?: string; readonly identifiant: string },
): ValeursChamps | undefined {
  const noms = [compte.nom_complet ?? '', compte.identifiant].map(normaliserRecherche).filter(Boolean);
  return membres.find((m) => noms.includes(normaliserRecherche(lireMembre(m).nom)));
}

/** For one member, the sentences of their clashes, by call. */
export function conflitsDuMembre(saison: SaisonAnalysee, membre: string): Map<string, string[]> {
  const parAppel = new Map<string, string[]>();
  for (const conflit of saison.conflits) {
    if (conflit.membre_id !== membre) continue;
    for (const appel of [conflit.appel, ...(conflit.autre === undefined ? [] : [conflit.autre])]) {
      const liste = parAppel.get(appel) ?? [];
      const texte = messageConflitPersonne(conflit, saison, appel);
      if (!liste.includes(texte)) liste.push(texte);
      parAppel.set(appel, liste);
    }
  }
  return parAppel;
}
