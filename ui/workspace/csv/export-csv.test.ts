import { describe, expect, it } from 'vitest';
import { base64VersOctets } from '../../core/hote/base64';
import type { DemandeEnregistrementFichier } from '../../core/hote/enregistrer-fichier';
import { definitionCreations } from '../../core/modules/creations';
import { exporterCsv } from './export-csv';

const pieces = definitionCreations.exemples;
const le1erDecembre = new Date(2026, 11, 1, 10);

describe('export CSV', () => {
  it('enregistre le fichier sous son nom et son type, sans l’ouvrir, et compte les lignes', async () => {
    const demandes: DemandeEnregistrementFichier[] = [];
    const resultat = await exporterCsv(definitionCreations, pieces, {
      maintenant: le1erDecembre,
      enregistrer: (demande) => {
        demandes.push(demande);
        return Promise.resolve({ ok: true, chemin: '/d/x.csv', message: 'Fichier enregistré dans : /d/x.csv' });
      },
    });
    expect(resultat).toEqual({
      ok: true,
      message: '3 ligne(s) CSV exportée(s). Fichier enregistré dans : /d/x.csv',
    });
    const [demande] = demandes;
    expect(demande).toMatchObject({ nomFichier: 'module1-01-12-2026.csv', typeMime: 'text/csv;charset=utf-8' });
    expect(demande?.ouvrirApres).toBe(false);
    const octets = base64VersOctets(demande?.contenuBase64 ?? '');
    expect([...octets.slice(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
  });

  it('un échec rend le message de l’enregistrement seul ; une liste vide ne fait rien', async () => {
    const echec = () => Promise.resolve({ ok: false as const, message: 'Échec du téléchargement : refusé' });
    expect(await exporterCsv(definitionCreations, pieces, { enregistrer: echec })).toEqual({
      ok: false,
      message: 'Échec du téléchargement : refusé',
    });
    expect(await exporterCsv(definitionCreations, [], { enregistrer: echec })).toBeUndefined();
  });
});
