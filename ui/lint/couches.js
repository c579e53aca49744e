import path from 'node:path';

// The interface's layers, lowest first. A file may import its own layer and the ones below it,
// never one above. Screens and services are rooms side by side: one never imports another, so
// that a screen can be removed or rewritten without touching its neighbours.
export const COUCHES = [
  { nom: 'core', dossiers: ['core'] },
  { nom: 'kit', dossiers: ['kit'] },
  { nom: 'workspace', dossiers: ['workspace'] },
  { nom: 'documents', dossiers: ['documents'] },
  { nom: 'services', dossiers: ['team', 'updates'], pieces: 'dossier' },
  { nom: 'écrans', dossiers: ['ecrans'], pieces: 'sous-dossier' },
  { nom: 'coquille', dossiers: ['coquille'], fichiers: ['main.tsx'] },
];

// Where a file sits: its layer's rank and, for side-by-side rooms, which room. Files outside the
// layers (journeys, build configuration, shared configuration read at build time) are not placed.
export function place(cheminRelatif) {
  const segments = cheminRelatif.split(/[\\/]/);
  if (segments[0] === '..' || segments[0] === '') return undefined;
  for (const [rang, couche] of COUCHES.entries()) {
    if (couche.fichiers?.includes(cheminRelatif)) return { rang, couche, piece: undefined };
    if (segments.length < 2 || !couche.dossiers.includes(segments[0])) continue;
    const piece =
      couche.pieces === 'dossier' ? segments[0] : couche.pieces === 'sous-dossier' ? segments[1] : undefined;
    return { rang, couche, piece };
  }
  return undefined;
}

/** The refusal for an import from `source` to `cible` (both relative to ui/), or undefined if allowed. */
export function refusImport(source, cible) {
  const de = place(source);
  const vers = place(cible);
  if (!de || !vers) return undefined;
  if (vers.rang > de.rang) {
    return `La couche « ${de.couche.nom} » ne peut pas importer la couche « ${vers.couche.nom} », plus haute (${cible}).`;
  }
  if (vers.rang === de.rang && de.piece !== undefined && vers.piece !== de.piece) {
    return `« ${de.piece} » ne peut pas importer « ${vers.piece} » : ces dossiers sont côte à côte (${cible}).`;
  }
  return undefined;
}

const racine = path.dirname(import.meta.dirname);

/** The ESLint rule: every relative import, export-from and import() is checked against the layers. */
export const regleCouches = {
  meta: { type: 'problem', schema: [], docs: { description: 'Les couches de l’interface importent vers le bas.' } },
  create(contexte) {
    const source = path.relative(racine, contexte.filename);
    const verifier = (noeud) => {
      const specifiant = noeud?.type === 'Literal' ? noeud.value : undefined;
      if (typeof specifiant !== 'string' || !specifiant.startsWith('.')) return;
      const cible = path.relative(racine, path.resolve(path.dirname(contexte.filename), specifiant));
      const refus = refusImport(source, cible);
      if (refus) contexte.report({ node: noeud, message: refus });
    };
    return {
      ImportDeclaration: (noeud) => verifier(noeud.source),
      ExportNamedDeclaration: (noeud) => verifier(noeud.source),
      ExportAllDeclaration: (noeud) => verifier(noeud.source),
      ImportExpression: (noeud) => verifier(noeud.source),
    };
  },
};
