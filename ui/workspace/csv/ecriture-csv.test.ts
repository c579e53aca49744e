import { describe, expect, it } from 'vitest';
import { definitionCreations } from '../../core/modules/creations';
import { celluleCsv, nomFichierCsv, texteCsv } from './ecriture-csv';

describe('cellule écrite', () => {
  it.each([
    [650000, '650000'],
    [12.5, '12.5'],
    [-3, '-3'],
    [Number.NaN, ''],
    [true, 'true'],
    [false, 'false'],
    [undefined, ''],
    [null, ''],
    [{ a: 1 }, ''],
    ['15/11/2026', '15/11/2026'],
    ['Théâtre à Pointe-Noire', 'Théâtre à Pointe-Noire'],
    ['a;b', '"a;b"'],
    ['dit "non"', '"dit ""non"""'],
    ['ligne 1\nligne 2', '"ligne 1\nligne 2"'],
    ['ligne 1\r\nligne 2', '"ligne 1\r\nligne 2"'],
    ['=1+1', "'=1+1"],
    ['=A1;"x"', `"'=A1;""x"""`],
    ['a,b', 'a,b'],
  ])('%j → %j', (valeur, attendu) => {
    expect(celluleCsv(valeur)).toBe(attendu);
  });
});

describe('fichier d’un module', () => {
  const pieces = definitionCreations.exemples.slice(0, 3);

  it('commence par la marque d’ordre des octets, puis l’en-tête et une ligne par fiche, CR LF entre les lignes et rien après', () => {
    const texte = texteCsv(definitionCreations, pieces);
    expect(texte.startsWith('\uFEFFRéf. création;Date première;Titre de la pièce;')).toBe(true);
    const lignes = texte.slice(1).split('\r\n');
    expect(lignes[0]).toBe(
      'Réf. création;Date première;Titre de la pièce;Auteur & Mise en scène;Genre scénique;Durée (min);Comédiens & Régie;Budget production;Statut;Synopsis & distribution des rôles',
    );
    expect(lignes).toHaveLength(4);
    expect(texte.endsWith('\r\n')).toBe(false);
    expect(texte.replaceAll('\r\n', '').includes('\n')).toBe(false);
    expect(lignes[1]?.split(';')).toHaveLength(10);
  });

  it('une liste vide ne donne que l’en-tête', () => {
    expect(texteCsv(definitionCreations, []).split('\r\n')).toHaveLength(1);
  });

  it('se nomme d’après le module et la date du jour', () => {
    expect(nomFichierCsv('module1', new Date(2026, 11, 1, 23, 59))).toBe('module1-01-12-2026.csv');
  });
});
