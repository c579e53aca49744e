// Applying the user's choice on a conflict: the kept record gets a version above both sides, so
// that the next exchange carries it everywhere instead of raising the same conflict again.
import type { Enregistrement } from '../donnees/types';
import { nouvelUuid } from '../donnees/uuid';
import { journaliser } from '../journal/journaliser';
import type { ConflitSync } from './fusion';

export type ChoixConflit = 'local' | 'distant';

// A record written before versions existed counts as the first one.
export function versionOuUn(enregistrement: Enregistrement): number {
  const valeur: unknown = enregistrement.version_enregistrement;
  return typeof valeur === 'number' && Number.isFinite(valeur) ? valeur : 1;
}

export function versionResolue(conflit: ConflitSync): number {
  return Math.max(versionOuUn(conflit.local), versionOuUn(conflit.distant)) + 1;
}

export function messageResolution(conflit: ConflitSync, choix: ChoixConflit): string {
  const issue = choix === 'local' ? 'version locale conservée' : 'version distante appliquée';
  return `Conflit résolu sur ${conflit.id.slice(0, 10)} (${issue}).`;
}

// The record and its journal entry commit together. A conflict met by a secondary device is not
// resolved here: its client sends the choice to the main device.
export async function resoudreConflit(conflit: ConflitSync, choix: ChoixConflit, utilisateur: string): Promise<string> {
  const version = versionResolue(conflit);
  const retenu: Enregistrement = {
    ...(choix === 'local' ? conflit.local : conflit.distant),
    version_enregistrement: version,
    op_uuid: nouvelUuid(),
    modifie_le: new Date().toISOString(),
  };
  await journaliser(
    utilisateur,
    choix === 'local' ? 'CONFLIT_RESOLU_LOCAL' : 'CONFLIT_RESOLU_DISTANT',
    `${conflit.table}:${conflit.id}`,
    `version=${version}`,
    {
      tables: [conflit.table],
      ecrire: async (ecriture) => {
        await ecriture.objectStore(conflit.table).put(retenu);
      },
    },
  );
  return messageResolution(conflit, choix);
}
