// The synthesis report: one row per module with its record count and key figures, and the report's
// description for the document viewer. Training records never enter it.
import type { IdentiteApplication } from '../../core/identite/identite-application';
import type { DefinitionModule, ValeursChamps } from '../../core/modules/types';
import { cartesIndicateurs } from '../../workspace/liste/resume';

export interface LigneSynthese {
  readonly module: string;
  readonly objet: string;
  readonly dossiers: number;
  readonly indicateurs: string;
}

export interface RapportSynthese {
  readonly titre: string;
  readonly sousTitre: string;
  readonly reference: string;
  readonly orientation: 'portrait';
  readonly champs: readonly { readonly libelle: string; readonly valeur: string }[];
  readonly colonnes: readonly { readonly libelle: string; readonly alignement: 'gauche' | 'droite' }[];
  readonly lignes: readonly (readonly string[])[];
  readonly totaux: readonly string[];
  readonly signature: true;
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

export function rapportSynthese(
  identite: IdentiteApplication,
  nomOrganisme: string,
  secondaire: boolean,
  lignes: readonly LigneSynthese[],
): RapportSynthese {
  const total = lignes.reduce((somme, ligne) => somme + ligne.dossiers, 0);
  return {
    titre: `Rapport de synthèse — ${nomOrganisme}`,
    sousTitre: `${identite.nom} (v${identite.version})`,
    reference: `SYN-${identite.codeCourt}`,
    orientation: 'portrait',
    champs: [
      { libelle: 'Entreprise / Structure', valeur: nomOrganisme },
      { libelle: 'Appareil', valeur: secondaire ? 'Équipe Wi-Fi' : 'Local' },
      { libelle: 'Total enregistrements', valeur: `${String(total)} dossier(s)` },
    ],
    colonnes: [
      { libelle: 'Module métier', alignement: 'gauche' },
      { libelle: 'Objet géré', alignement: 'gauche' },
      { libelle: 'Dossiers', alignement: 'droite' },
      { libelle: 'Indicateurs clés', alignement: 'gauche' },
    ],
    lignes: lignes.map((l) => [l.module, l.objet, String(l.dossiers), l.indicateurs]),
    totaux: ['TOTAL GÉNÉRAL', '', String(total), ''],
    signature: true,
  };
}

export function nomFichierSynthese(identite: IdentiteApplication, orientation: string): string {
  return `Synthese-${identite.codeCourt.toLowerCase()}-${orientation}.pdf`;
}
