// What the training screen shows of a learner's way through the modules: the progression line,
// each module's card texts and badge, and the practice records made in training mode.
import type { LigneFormation } from '../../core/donnees/formation';
import type { DefinitionModule, IdModule, NomTableModule } from '../../core/modules/types';
import { estReussi, SEUIL_REUSSITE } from './notation';

export type Badge = {
  readonly texte: 'À commencer' | 'Réussi' | 'À reprendre';
  readonly ton: 'neutre' | 'succes' | 'alerte';
};

export function badgeModule(ligne: LigneFormation | undefined): Badge {
  if (ligne === undefined) return { texte: 'À commencer', ton: 'neutre' };
  return estReussi(ligne.note) ? { texte: 'Réussi', ton: 'succes' } : { texte: 'À reprendre', ton: 'alerte' };
}

export function texteProgression(apprenant: string, lignes: readonly LigneFormation[], total: number): string {
  const reussis = lignes.filter((ligne) => estReussi(ligne.note)).length;
  return `Apprenant : ${apprenant} · Progression : ${reussis} module(s) réussi(s) sur ${total} (seuil de réussite : ${SEUIL_REUSSITE}/20).`;
}

export function texteCarte(module: DefinitionModule, fiches: number, ligne: LigneFormation | undefined): string {
  const note = ligne === undefined ? 'À évaluer' : `${ligne.note}/20`;
  return `Exercice guidé sur « ${module.objetCentral} » · Fiches d'entraînement créées : ${fiches} · Note : ${note}`;
}

/** The diploma opens once every module has a passing mark. */
export function diplomeAcquis(modules: readonly DefinitionModule[], lignes: readonly LigneFormation[]): boolean {
  return modules.every((module) => estReussi(lignes.find((ligne) => ligne.module_id === module.id)?.note));
}

export type LireTable = (table: NomTableModule) => Promise<readonly Readonly<Record<string, unknown>>[]>;

/** Per module, the records made in training mode. */
export async function compterFichesFormation(
  modules: readonly DefinitionModule[],
  lire: LireTable,
): Promise<Partial<Record<IdModule, number>>> {
  const comptes = await Promise.all(
    modules.map(async (module) => {
      const enregistrements = await lire(module.table);
      return [module.id, enregistrements.filter((e) => e['est_formation'] === true).length] as const;
    }),
  );
  return Object.fromEntries(comptes);
}
