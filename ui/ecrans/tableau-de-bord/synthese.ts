// The synthesis report: one row per module with its record count and key figures, and the report's
// description for the document viewer. Training records never enter it.
import type { Poste } from '../../core/appareil/appareil';
import type { IdentiteApplication } from '../../core/identite/identite-application';
import type { DefinitionModule, ValeursChamps } from '../../core/modules/types';
import { cartesIndicateurs } from '../../workspace/liste/resume';
import type { DefinitionDocument, Orientation, StructureDocument } from '../../documents/definition';

export interface LigneSynthese {
  readonly module: string;
  readonly objet: string;
  readonly dossiers: number;
  readonly indicateurs: string;
}

export type TablesSynthese = Readonly<Record<string, readonly ValeursChamps[] | undefined>>;

const SANS_INDICATEUR = '—';

export function lignesSynthese(
  modules: readonly DefinitionModule[],
  tables: TablesSynthese,
  devise: string,
): LigneSynthese[] {
  return modules.map((module) => {
    const enregistrements = (tables[module.table] ?? []).filter((e) => e['est_formation'] !== true);
    const cartes = cartesIndicateurs(module, enregistrements, devise);
    return {
      module: module.nom,
      objet: module.objetCentral,
      dossiers: enregistrements.length,
      indicateurs: cartes.length === 0 ? SANS_INDICATEUR : cartes.map((c) => `${c.libelle} : ${c.valeur}`).join(' · '),
    };
  });
}

// The report as the document viewer, the PDF writer and the printed page draw it.
export function rapportSynthese(
  identite: IdentiteApplication,
  structure: StructureDocument,
  poste: Poste,
  lignes: readonly LigneSynthese[],
  aujourdhui: string,
  orientation: Orientation = 'portrait',
): DefinitionDocument {
  const total = lignes.reduce((somme, ligne) => somme + ligne.dossiers, 0);
  return {
    titre: `Rapport de synthèse — ${structure.nomOrganisme}`,
    sousTitre: `${identite.nom} (v${identite.version})`,
    reference: `SYN-${identite.codeCourt}`,
    dateDocument: aujourdhui,
    structure,
    pairesFiche: [
      { libelle: 'Entreprise / Structure', valeur: structure.nomOrganisme },
      { libelle: 'Appareil', valeur: poste === 'secondaire' ? 'Équipe Wi-Fi' : 'Local' },
      { libelle: 'Total enregistrements', valeur: `${String(total)} dossier(s)` },
    ],
    entetes: ['Module métier', 'Objet géré', 'Dossiers', 'Indicateurs clés'],
    alignements: ['left', 'left', 'right', 'left'],
    lignes: lignes.map((l) => [l.module, l.objet, String(l.dossiers), l.indicateurs]),
    ligneTotaux: ['TOTAL GÉNÉRAL', '', String(total), ''],
    signable: true,
    orientation,
  };
}

export function nomFichierSynthese(identite: IdentiteApplication, orientation: Orientation): string {
  return `Synthese-${identite.codeCourt.toLowerCase()}-${orientation}.pdf`;
}
