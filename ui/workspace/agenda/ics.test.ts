import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { moduleParId } from '../../core/modules/liste-modules';
import { entreesAgenda } from './entrees';
import { plierLigne, texteIcs, uidEntree } from './ics';

// Debian's Python, where the independent calendar reader (python3-icalendar) is installed.
const PYTHON = process.env['KORVEL_PYTHON_DEBIAN'] ?? '/usr/bin/python3';
const LECTEUR = `
import json, sys, icalendar
calendrier = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
print(json.dumps([{
  'uid': str(e['UID']), 'debut': e.decoded('DTSTART').isoformat(), 'fin': e.decoded('DTEND').isoformat(),
  'resume': str(e['SUMMARY']), 'lieu': str(e.get('LOCATION', '')), 'statut': str(e['STATUS']),
  'description': str(e.get('DESCRIPTION', '')),
} for e in calendrier.walk('VEVENT')]))
`;

function lireAvecPython(texte: string): Record<string, string>[] {
  const fichier = join(mkdtempSync(join(tmpdir(), 'korvel-ics-')), 'agenda.ics');
  writeFileSync(fichier, texte, 'utf8');
  return JSON.parse(execFileSync(PYTHON, ['-c', LECTEUR, fichier], { encoding: 'utf8' })) as Record<string, string>[];
}

const table = (id: 'module2' | 'module3' | 'module5') => moduleParId(id)?.table ?? '';
const LIEU_LONG =
  'Espace Culturel Bertin Malonga Nkéri — Grande salle « Théâtre de l’Île » 🎭 côté jardin, accès régie';

const TABLES = {
  [table('module2')]: [
    {
      id: 'r1',
      date_seance: '03/12/2026',
      piece_travaillee: 'Acte I; scène 2, reprise\nfinale',
      lieu_plateau: 'Centre Culturel Municipal',
      etape_travail: 'Couturière / Générale',
      statut: 'Programmée',
      version_enregistrement: 3,
    },
  ],
  [table('module3')]: [
    {
      id: 's1',
      date_spectacle: '31/12/2026',
      spectacle_joue: 'Le Mariage du Chef de Quartier',
      lieu_diffusion: LIEU_LONG,
      statut: 'Reportée',
    },
  ],
  [table('module5')]: [
    {
      id: 'p1',
      date_operation: '01/12/2026',
      partenaire_artiste: 'Festival',
      reste_a_payer: 200000,
      statut: 'Avance reçue',
    },
    { id: 'p2', date_operation: '02/12/2026', partenaire_artiste: 'Soldé', reste_a_payer: 0, statut: 'Soldé' },
  ],
};

describe('fichier calendrier', () => {
  const texte = texteIcs(entreesAgenda(TABLES, 'FCFA'), new Date(Date.UTC(2026, 11, 14, 20, 5, 9)));

  it('est lu par un lecteur indépendant : dates, résumés, lieux, statuts', () => {
    const evenements = lireAvecPython(texte);
    expect(evenements).toEqual([
      {
        uid: uidEntree({ moduleId: 'module5', id: 'p1' }),
        debut: '2026-12-01',
        fin: '2026-12-02',
        resume: 'Paiement dû — Festival',
        lieu: '',
        statut: 'CONFIRMED',
        description: 'Reste à payer : 200 000 FCFA\nStatut : Avance reçue',
      },
      {
        uid: uidEntree({ moduleId: 'module2', id: 'r1' }),
        debut: '2026-12-03',
        fin: '2026-12-04',
        resume: 'Répétition — Acte I; scène 2, reprise\nfinale',
        lieu: 'Centre Culturel Municipal',
        statut: 'CONFIRMED',
        description: 'Couturière / Générale\nStatut : Programmée',
      },
      {
        uid: uidEntree({ moduleId: 'module3', id: 's1' }),
        debut: '2026-12-31',
        fin: '2027-01-01',
        resume: 'Représentation — Le Mariage du Chef de Quartier',
        lieu: LIEU_LONG,
        statut: 'CANCELLED',
        description: 'Statut : Reportée',
      },
    ]);
  });

  it('écrit des lignes CR LF de 75 octets au plus, sans couper un caractère', () => {
    expect(texte.endsWith('\r\n')).toBe(true);
    expect(texte.replace(/\r\n/g, '')).not.toMatch(/[\r\n]/);
    const lignes = texte.split('\r\n').slice(0, -1);
    for (const ligne of lignes) expect(Buffer.byteLength(ligne, 'utf8')).toBeLessThanOrEqual(75);
    expect(lignes.filter((l) => l.startsWith(' ')).length).toBeGreaterThan(0);
    // The four octets of the emoji would straddle the 75th: it moves whole to the next line.
    expect(plierLigne(`SUMMARY:${'x'.repeat(66)}🎭`)).toBe(`SUMMARY:${'x'.repeat(66)}\r\n 🎭`);
  });

  it('garde le même UID pour la même fiche d’un export à l’autre', () => {
    const autre = texteIcs(entreesAgenda(TABLES, 'FCFA'), new Date(Date.UTC(2027, 0, 2)));
    const uids = (t: string) => t.split('\r\n').filter((l) => l.startsWith('UID:'));
    expect(uids(autre)).toEqual(uids(texte));
  });
});
