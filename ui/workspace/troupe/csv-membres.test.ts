import { describe, expect, it } from 'vitest';
import { MESSAGE_NOM_OBLIGATOIRE, MESSAGE_TELEPHONE } from '../../core/troupe/membres';
import { membresDuCsv, messageImportMembres, texteCsvMembres } from './csv-membres';

const awa = {
  id: 'm1',
  nom: 'Awa Mabiala',
  telephone: '+242 06 123 45 67',
  fonctions: ['comédien·ne', 'costumes'],
  actif: true,
  indisponibilites: [
    { debut: '01/03/2027', fin: '02/03/2027', raison: 'Hôpital; visite' },
    { debut: '10/03/2027', fin: '10/03/2027', raison: '' },
  ],
};

describe('CSV des membres', () => {
  it('writes one protected line per member that reads back as the same member, without the id', () => {
    const piege = { ...awa, id: 'm2', nom: '=HYPERLINK("x")', actif: false, indisponibilites: [] };
    const texte = texteCsvMembres([awa, piege]);
    expect(texte.split('\r\n')).toEqual([
      '\uFEFFNom;Téléphone;Fonctions;Actif;Indisponibilités',
      // A leading "+" or "=" would run as a formula in a spreadsheet.
      `Awa Mabiala;'+242 06 123 45 67;comédien·ne, costumes;true;"01/03/2027-02/03/2027 Hôpital; visite | 10/03/2027"`,
      `"'=HYPERLINK(""x"")";'+242 06 123 45 67;comédien·ne, costumes;false;`,
    ]);
    const relu = (membre: Record<string, unknown>) => {
      const copie: Record<string, unknown> = { ...membre, est_exemple: false };
      delete copie['id'];
      return copie;
    };
    expect(membresDuCsv(texte)).toEqual({
      lignes: [relu(awa), relu(piege)],
      refus: [],
    });
  });

  it('finds columns by key or heading in any order and leaves out the rows the form would refuse', () => {
    const texte = [
      'TELEPHONE,nom,Actif,fonctions',
      '06 11 22 33,Jean Okemba,non,régie',
      '06 11 22 34,,oui,',
      'abc,Marie,,',
      ',,,',
    ].join('\n');
    expect(membresDuCsv(texte)).toEqual({
      lignes: [
        {
          nom: 'Jean Okemba',
          telephone: '06 11 22 33',
          fonctions: ['régie'],
          actif: false,
          indisponibilites: [],
          est_exemple: false,
        },
      ],
      refus: [`Ligne 3 : ${MESSAGE_NOM_OBLIGATOIRE}`, `Ligne 4 : ${MESSAGE_TELEPHONE}`],
    });
  });

  it.each<[string, number, string[], string]>([
    ['sans ligne écartée', 3, [], '3 membre(s) importé(s) depuis le fichier CSV.'],
    [
      'les raisons des lignes écartées ne gardent pas leur point dans la liste',
      1,
      [`Ligne 3 : ${MESSAGE_NOM_OBLIGATOIRE}`, `Ligne 4 : ${MESSAGE_TELEPHONE}`],
      `1 membre(s) importé(s) depuis le fichier CSV. Lignes écartées : Ligne 3 : Le nom du membre est obligatoire ; Ligne 4 : ${MESSAGE_TELEPHONE.slice(0, -1)}.`,
    ],
  ])('dit ce que l’import a fait : %s', (_, n, refus, attendu) => {
    expect(messageImportMembres(n, refus)).toBe(attendu);
  });
});
