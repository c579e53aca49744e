// What the conflict window compares: one row per field, the record's metadata left out.
import { champParCle, moduleParTable } from '../modules/liste-modules';
import type { ConflitSync, SourceConflit } from './fusion';
import { CLES_META } from './fusion-champs';

export { versionOuUn as versionAffichee } from './resolution';

// The window compares what a person typed, never the metadata every save writes.
const CLES_CACHEES = CLES_META;

export interface LigneComparaison {
  cle: string;
  libelle: string;
  local: string;
  distant: string;
  differente: boolean;
}

function texte(valeur: unknown): string {
  if (valeur === undefined || valeur === null) return '—';
  if (typeof valeur === 'string') return valeur;
  return JSON.stringify(valeur);
}

export function lignesComparaison(conflit: ConflitSync): LigneComparaison[] {
  const module = moduleParTable(conflit.table);
  const cles = [...new Set([...Object.keys(conflit.local), ...Object.keys(conflit.distant)])];
  return cles
    .filter((cle) => !CLES_CACHEES.has(cle))
    .map((cle) => {
      const local = texte((conflit.local as Record<string, unknown>)[cle]);
      const distant = texte((conflit.distant as Record<string, unknown>)[cle]);
      const libelle = (module && champParCle(module, cle)?.libelle) ?? cle;
      return { cle, libelle, local, distant, differente: local !== distant };
    });
}

export function titreConflit(restants: number): string {
  return `Conflit de synchronisation (${restants} restant${restants > 1 ? 's' : ''})`;
}

export function ligneModule(conflit: ConflitSync): string {
  const nom = moduleParTable(conflit.table)?.nom ?? conflit.table;
  return `Module : ${nom} · Fiche ${conflit.id.slice(0, 12)}`;
}

export function badgeSource(source: SourceConflit): string {
  return source === 'wifi' ? 'Conflit Wi-Fi (HTTP 409)' : 'Conflit paquet local (.json)';
}
