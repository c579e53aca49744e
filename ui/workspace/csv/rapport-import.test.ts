import { describe, expect, it } from 'vitest';
import { definitionCreations } from '../../core/modules/creations';
import { champsDesColonnes } from './import-csv';
import { anomaliesImport } from './rapport-import';
import { lireCsv } from './lecture-csv';

describe('rapport d’import', () => {
  it('nomme la ligne, la colonne et la raison de chaque cellule que le formulaire refuserait', () => {
    const [entetes = [], ...lignes] = lireCsv(
      [
        'Titre de la pièce;Date première;Durée (min);Statut;Budget production',
        'Bon;12/03/2026;60;En tournée;1 500',
        'Mauvais;31/02/2026;une heure;Perdu;-400',
      ].join('\n'),
    ).lignes;
    const anomalies = anomaliesImport(champsDesColonnes(definitionCreations, entetes), lignes);
    expect(anomalies.map(({ ligne, colonne, valeur }) => [ligne, colonne, valeur])).toEqual([
      [3, 'Date première', '31/02/2026'],
      [3, 'Durée (min)', 'une heure'],
      [3, 'Statut', 'Perdu'],
      [3, 'Budget production', '-400'],
    ]);
    expect(anomalies[0]?.motif).toBe("La date 31/02/2026 n'existe pas dans le calendrier.");
    expect(anomalies[1]?.motif).toBe('Texte dans une colonne de nombres : la valeur 0 serait enregistrée.');
    expect(anomalies[2]?.motif).toMatch(/^Valeur inconnue de la liste \(En tournée, /u);
    expect(anomalies[3]?.motif).toBe('Valeur négative, que le formulaire refuse.');
  });
});
