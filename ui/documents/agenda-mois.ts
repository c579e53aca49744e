// A month of the troupe's agenda as an A4 document: one row per engagement in day order, and the
// days on which the troupe is expected at two places listed after the table. The viewer, the PDF
// writer and the printed page draw it like every other list.
import { identiteApplication } from '../core/identite/identite-application';
import { LIBELLES_GENRE, type EntreeAgenda } from '../workspace/agenda/entrees';
import { nomJour, titreMois, type Mois } from '../workspace/agenda/mois';
import { demandeDocument, type DemandeDocument } from './demande-document';
import type { DefinitionDocument, Orientation, SectionDocument, StructureDocument } from './definition';

const ENTETES = ['Date', 'Jour', 'Type', 'Intitulé', 'Lieu / détail', 'Statut'];

const cleMois = ({ annee, mois }: Mois) => `${String(annee)}-${String(mois).padStart(2, '0')}`;

function sectionConflits(entrees: readonly EntreeAgenda[], joursConflit: ReadonlySet<string>): SectionDocument[] {
  const points = [...joursConflit].sort().map((jour) => {
    const lieux = entrees
      .filter((e) => e.iso === jour && e.genre !== 'paiement' && !e.reportee && e.lieu !== '')
      .map((e) => `${e.lieu} (${e.titre})`);
    return `${jour.split('-').reverse().join('/')} : ${[...new Set(lieux)].join(' · ')}`;
  });
  return points.length === 0 ? [] : [{ titre: 'Conflits de lieux', points, encadre: 'juridique' }];
}

export function documentAgendaMois(
  mois: Mois,
  entrees: readonly EntreeAgenda[],
  joursConflit: ReadonlySet<string>,
  structure: StructureDocument,
  orientation: Orientation,
): DefinitionDocument {
  const duMois = entrees.filter((e) => e.iso.startsWith(cleMois(mois)));
  const conflits = new Set([...joursConflit].filter((jour) => jour.startsWith(cleMois(mois))));
  return {
    titre: `Agenda de la troupe — ${titreMois(mois)}`,
    sousTitre: `${String(duMois.length)} engagement(s) · ${String(conflits.size)} jour(s) en conflit de lieux`,
    reference: `AGD-${cleMois(mois)}`,
    structure,
    entetes: ENTETES,
    alignements: ['center', 'left', 'left', 'left', 'left', 'center'],
    lignes: duMois.map((e) => [
      e.date,
      nomJour(mois, Number(e.iso.slice(8))),
      LIBELLES_GENRE[e.genre],
      e.titre,
      e.lieu === '' ? e.detail : e.lieu,
      e.statut,
    ]),
    sections: [
      ...(duMois.length === 0 ? [{ paragraphes: [`Aucun engagement en ${titreMois(mois)}.`] }] : []),
      ...sectionConflits(duMois, conflits),
    ],
    signable: false,
    orientation,
  };
}

export const nomFichierAgenda = (mois: Mois, orientation: Orientation): string =>
  `Agenda-${identiteApplication.codeCourt.toLowerCase()}-${cleMois(mois)}-${orientation}.pdf`;

/** The month's document for the viewer, redrawn in the other orientation on request. */
export function demandeAgendaMois(
  mois: Mois,
  entrees: readonly EntreeAgenda[],
  joursConflit: ReadonlySet<string>,
  structure: StructureDocument,
  orientation: Orientation = 'portrait',
): DemandeDocument {
  return {
    ...demandeDocument(
      documentAgendaMois(mois, entrees, joursConflit, structure, orientation),
      'liste',
      nomFichierAgenda(mois, orientation),
    ),
    changerOrientation: (autre) => demandeAgendaMois(mois, entrees, joursConflit, structure, autre),
  };
}
