import { describe, expect, it } from 'vitest';
import { decoderCsv, lireCsv } from './lecture-csv';

describe('lecture des lignes et des cellules', () => {
  it.each([
    [
      'séparateur ;',
      'a;b\r\n1;2',
      ';',
      [
        ['a', 'b'],
        ['1', '2'],
      ],
    ],
    [
      'séparateur , faute de ; en première ligne',
      'a,b\n1,2',
      ',',
      [
        ['a', 'b'],
        ['1', '2'],
      ],
    ],
    [
      '; dans la première ligne gagne sur ,',
      'a;b,c\n1;2,3',
      ';',
      [
        ['a', 'b,c'],
        ['1', '2,3'],
      ],
    ],
    ['guillemets doublés', 'a\n"dit ""non"""', ',', [['a'], ['dit "non"']]],
    [
      'séparateur entre guillemets',
      'a;b\n"x;y";z',
      ';',
      [
        ['a', 'b'],
        ['x;y', 'z'],
      ],
    ],
    [
      'saut de ligne entre guillemets gardé',
      'a;b\n"l1\r\nl2";z',
      ';',
      [
        ['a', 'b'],
        ['l1\r\nl2', 'z'],
      ],
    ],
    [
      'guillemet au milieu d’une cellule',
      'a;b\nx"y;z"w;v',
      ';',
      [
        ['a', 'b'],
        ['xy;zw', 'v'],
      ],
    ],
    [
      'cellules rognées, contenu entre guillemets compris',
      'a ; b\n"  x  " ;  y ',
      ';',
      [
        ['a', 'b'],
        ['x', 'y'],
      ],
    ],
    [
      'lignes blanches ignorées',
      '\n a;b\n\n   \n1;2\r\n\r\n',
      ';',
      [
        ['a', 'b'],
        ['1', '2'],
      ],
    ],
    [
      'lignes de cellules vides ignorées',
      'a;b\n;\n1;2\n;;',
      ';',
      [
        ['a', 'b'],
        ['1', '2'],
      ],
    ],
    [
      'dernière cellule vide gardée',
      'a;b\n1;',
      ';',
      [
        ['a', 'b'],
        ['1', ''],
      ],
    ],
    [
      'fin sans saut de ligne',
      'a;b\n1;2',
      ';',
      [
        ['a', 'b'],
        ['1', '2'],
      ],
    ],
    ['rien', '', ',', []],
  ])('%s', (_cas, texte, separateur, lignes) => {
    expect(lireCsv(texte)).toEqual({ separateur, lignes });
  });
});

describe('décodage du fichier', () => {
  it('retire la marque d’ordre des octets et garde les accents', () => {
    expect(decoderCsv(new TextEncoder().encode('\uFEFFDurée;Théâtre'))).toBe('Durée;Théâtre');
  });

  it('refuse un fichier qui n’est pas en UTF-8 (export Windows-1252 d’un tableur)', () => {
    // "Durée;Théâtre" in Windows-1252: é = 0xE9, â = 0xE2.
    const octets = new Uint8Array([0x44, 0x75, 0x72, 0xe9, 0x65, 0x3b, 0x54, 0x68, 0xe9, 0xe2, 0x74, 0x72, 0x65]);
    expect(decoderCsv(octets)).toBeUndefined();
  });
});
