// The independent reader and writer of backup files (Python's own JSON, PBKDF2 and AES-GCM), run
// on a file a journey saved: `reecrire` gives it back as Python's JSON writes it, `dechiffrer` its content.
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';

const TEMOIN = fileURLToPath(new URL('../../core/sauvegarde/temoins/sauvegarde_independante.py', import.meta.url));

export function temoinSauvegarde(commande: 'reecrire' | 'dechiffrer', chemin: string, phrase = ''): string {
  return execFileSync('python3', [TEMOIN, commande, chemin, ...(phrase ? [phrase] : [])], { encoding: 'utf8' });
}
