// Where the troupe cannot be at once: two rehearsals, two performances, or a rehearsal and a
// performance on the same day at different places, neither postponed. Places are compared the way
// the list search compares text (accents and case ignored), so "Institut français" and "INSTITUT
// FRANÇAIS" are one place. A clash is only a warning: the agenda marks the day, the form says it.
import { retenirParTexte } from '../../core/commun/retenir';
import type { DefinitionModule } from '../../core/modules/types';
import {
  AUCUN_AVERTISSEMENT,
  type CalculAvertissements,
  type PreparerAvertissements,
} from '../formulaire/avertissements';
import { normaliserRecherche } from '../liste/recherche';
import { chargerEntreesAgenda, entreeDepuis, indexParJour, SOURCES_AGENDA, type EntreeAgenda } from './entrees';

export type Engagement = Pick<EntreeAgenda, 'id' | 'genre' | 'iso' | 'lieu' | 'reportee'>;

const occupeLaTroupe = (e: Engagement) => e.genre !== 'paiement' && !e.reportee;

export function enConflit(a: Engagement, b: Engagement): boolean {
  if (a.id === b.id || a.iso !== b.iso || !occupeLaTroupe(a) || !occupeLaTroupe(b)) return false;
  const lieuA = normaliserRecherche(a.lieu);
  const lieuB = normaliserRecherche(b.lieu);
  // A place left blank (an imported row) cannot be told apart from another one.
  return lieuA !== '' && lieuB !== '' && lieuA !== lieuB;
}

/** The days ("AAAA-MM-JJ") on which the troupe is expected at two places or more. */
export function joursEnConflit(parJour: ReadonlyMap<string, readonly Engagement[]>): Set<string> {
  const jours = new Set<string>();
  // A troupe plays at a few places: each is normalised once.
  const normaliser = retenirParTexte(normaliserRecherche);
  for (const [jour, entrees] of parJour) {
    const lieux = new Set<string>();
    for (const e of entrees) {
      if (!occupeLaTroupe(e)) continue;
      const lieu = normaliser(e.lieu);
      if (lieu !== '') lieux.add(lieu);
    }
    if (lieux.size > 1) jours.add(jour);
  }
  return jours;
}

export const messageConflit = (e: Pick<EntreeAgenda, 'date' | 'lieu' | 'titre'>): string =>
  `Attention : le ${e.date}, la troupe est déjà prévue à ${e.lieu} (${e.titre}).`;

const SOURCES_ENGAGEMENTS = SOURCES_AGENDA.filter((s) => s.genre !== 'paiement');

/** The form's warnings of a rehearsal or performance, from the engagements already recorded. */
export function calculConflits(
  module: DefinitionModule,
  engagements: readonly EntreeAgenda[],
): CalculAvertissements | undefined {
  const source = SOURCES_ENGAGEMENTS.find((s) => s.module.id === module.id);
  if (!source) return undefined;
  const parJour = indexParJour(engagements);
  return (valeurs, idEdite) => {
    const candidat = entreeDepuis(source, { ...valeurs, id: idEdite ?? '' }, '');
    if (!candidat) return AUCUN_AVERTISSEMENT;
    const messages = new Set(
      (parJour.get(candidat.iso) ?? []).filter((e) => enConflit(candidat, e)).map(messageConflit),
    );
    return messages.size > 0 ? { [source.date]: [...messages] } : AUCUN_AVERTISSEMENT;
  };
}

export const avertissementsConflits: PreparerAvertissements = async (module, source) => {
  if (!SOURCES_ENGAGEMENTS.some((s) => s.module.id === module.id)) return undefined;
  return calculConflits(module, await chargerEntreesAgenda(source, '', SOURCES_ENGAGEMENTS));
};
