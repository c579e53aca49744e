// The synthesis report handed to the document viewer, redrawn when the viewer changes orientation.
import type { Appareil } from '../../core/appareil/appareil';
import { dateDuJour } from '../../core/formatage/dates';
import { identiteApplication } from '../../core/identite/identite-application';
import { listeModules } from '../../core/modules/liste-modules';
import { demandeDocument, type DemandeDocument } from '../../documents/demande-document';
import type { Orientation, StructureDocument } from '../../documents/definition';
import { lignesSynthese, nomFichierSynthese, rapportSynthese, type TablesSynthese } from './synthese';

// On the records of the device given: a secondary device reports on the main device's tables it was
// given, none until it is connected.
export async function demandeSynthese(
  structure: StructureDocument & { readonly devise: string },
  appareil: Pick<Appareil, 'poste' | 'lireTable'>,
): Promise<DemandeDocument> {
  const tables: TablesSynthese = Object.fromEntries(
    await Promise.all(listeModules.map(async (m) => [m.table, await appareil.lireTable(m.table)] as const)),
  );
  const lignes = lignesSynthese(listeModules, tables, structure.devise);
  const aujourdhui = dateDuJour();
  const demande = (orientation: Orientation): DemandeDocument => ({
    ...demandeDocument(
      rapportSynthese(identiteApplication, structure, appareil.poste, lignes, aujourdhui, orientation),
      'liste',
      nomFichierSynthese(identiteApplication, orientation),
    ),
    changerOrientation: demande,
  });
  return demande('portrait');
}
