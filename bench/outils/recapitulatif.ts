// Run once around `npm run bench`: every benchmark file appends its comparisons to one file, and the
// run ends with the one summary table of them all.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { lireComparaisons, tableauRecapitulatif, VARIABLE_RESULTATS } from './verdict';

export default function preparer(): () => void {
  const dossier = mkdtempSync(join(tmpdir(), 'korvel-banc-'));
  const fichier = join(dossier, 'comparaisons.jsonl');
  writeFileSync(fichier, '');
  process.env[VARIABLE_RESULTATS] = fichier;
  return () => {
    const comparaisons = lireComparaisons(fichier);
    rmSync(dossier, { recursive: true, force: true });
    if (comparaisons.length === 0) return;
    console.log(`\nRécapitulatif (rapports à l'ancre mesurée dans la même exécution)\n`);
    console.log(tableauRecapitulatif(comparaisons));
  };
}
