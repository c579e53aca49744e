import { describe, expect, it } from 'vitest';
import { stockageMemoire } from '../donnees/stockage-memoire';
import { appliquerReglagesFormulaire, lireReglagesFormulaire, type Profil } from './reglages-formulaire';

function memoire(initial: Record<string, unknown> = {}) {
  const stockage = stockageMemoire();
  for (const [cle, valeur] of Object.entries(initial)) stockage.setItem(cle, JSON.stringify(valeur));
  const lu = (cle: string): unknown => JSON.parse(stockage.getItem(cle) ?? 'null');
  return { stockage, lu };
}

const BUREAU = 'korvel-form-affichage';
const TELEPHONE = 'korvel-form-affichage-android';

describe('lireReglagesFormulaire', () => {
  it.each<[string, Profil, unknown, [number, number]]>([
    ['rien de stocké donne les valeurs par défaut du bureau', 'bureau', undefined, [44, 8]],
    ['rien de stocké donne les valeurs par défaut du téléphone', 'telephone', undefined, [40, 2]],
    ['une hauteur de 70 est ramenée à 56', 'bureau', { hauteurChampPx: 70, espacementLibellePx: 9 }, [56, 9]],
    ['des valeurs sous la plage sont remontées', 'bureau', { hauteurChampPx: 12, espacementLibellePx: -3 }, [40, 2]],
    [
      'des valeurs non numériques prennent les valeurs par défaut',
      'bureau',
      { hauteurChampPx: 'grand', espacementLibellePx: null },
      [44, 8],
    ],
    [
      'des textes numériques sont lus comme des nombres',
      'bureau',
      { hauteurChampPx: '50', espacementLibellePx: '4.4' },
      [50, 4],
    ],
    ['une valeur illisible donne les valeurs par défaut', 'telephone', 'pas un objet', [40, 2]],
    [
      'un 44 / 8 sans marque sur téléphone se lit 40 / 2',
      'telephone',
      { hauteurChampPx: 44, espacementLibellePx: 8 },
      [40, 2],
    ],
    [
      'un 44 / 8 marqué sur téléphone reste',
      'telephone',
      { hauteurChampPx: 44, espacementLibellePx: 8, personnaliseParUtilisateur: true },
      [44, 8],
    ],
  ])('%s', (_cas, profil, stocke, [hauteur, espacement]) => {
    const cle = profil === 'telephone' ? TELEPHONE : BUREAU;
    const lus = lireReglagesFormulaire(
      profil,
      undefined,
      memoire(stocke === undefined ? {} : { [cle]: stocke }).stockage,
    );
    expect(lus).toEqual({ hauteurChampPx: hauteur, espacementLibellePx: espacement });
  });

  it('préfère la clé du compte, se rabat sur celle du profil, et réécrit une paire téléphone corrigée sous les deux', () => {
    const m = memoire({
      [BUREAU]: { hauteurChampPx: 48, espacementLibellePx: 10 },
      [`${BUREAU}-u1`]: { hauteurChampPx: 52, espacementLibellePx: 12 },
      [`${TELEPHONE}-u1`]: { hauteurChampPx: 44, espacementLibellePx: 8 },
    });
    expect(lireReglagesFormulaire('bureau', 'u1', m.stockage)).toEqual({ hauteurChampPx: 52, espacementLibellePx: 12 });
    expect(lireReglagesFormulaire('bureau', 'u2', m.stockage)).toEqual({ hauteurChampPx: 48, espacementLibellePx: 10 });
    expect(lireReglagesFormulaire('telephone', 'u1', m.stockage)).toEqual({
      hauteurChampPx: 40,
      espacementLibellePx: 2,
    });
    expect(m.lu(TELEPHONE)).toMatchObject({ hauteurChampPx: 40, espacementLibellePx: 2, versionSchema: 2 });
    expect(m.lu(`${TELEPHONE}-u1`)).toMatchObject({ hauteurChampPx: 40, espacementLibellePx: 2 });
  });
});

describe('appliquerReglagesFormulaire', () => {
  it('borne, pose les variables CSS et stocke sous les deux clés', () => {
    const m = memoire();
    const proprietes = new Map<string, string>();
    const cible = { style: { setProperty: (nom: string, valeur: string | null) => proprietes.set(nom, valeur ?? '') } };
    const appliques = appliquerReglagesFormulaire(
      { hauteurChampPx: 90, espacementLibellePx: 1 },
      'bureau',
      'u1',
      'lecture',
      m.stockage,
      cible,
    );
    expect(appliques).toEqual({ hauteurChampPx: 56, espacementLibellePx: 2 });
    expect(Object.fromEntries(proprietes)).toEqual({ '--korvel-field-height': '56px', '--korvel-label-gap': '2px' });
    const attendu = { hauteurChampPx: 56, espacementLibellePx: 2, personnaliseParUtilisateur: false, versionSchema: 2 };
    expect(m.lu(BUREAU)).toEqual(attendu);
    expect(m.lu(`${BUREAU}-u1`)).toEqual(attendu);
  });

  it('garde le 44 / 8 choisi sur téléphone d’une lecture à l’autre, et une remise à zéro efface la marque', () => {
    const m = memoire();
    const cible = { style: { setProperty: () => undefined } };
    appliquerReglagesFormulaire(
      { hauteurChampPx: 44, espacementLibellePx: 8 },
      'telephone',
      'u1',
      'utilisateur',
      m.stockage,
      cible,
    );
    appliquerReglagesFormulaire(
      lireReglagesFormulaire('telephone', 'u1', m.stockage),
      'telephone',
      'u1',
      'lecture',
      m.stockage,
      cible,
    );
    expect(lireReglagesFormulaire('telephone', 'u1', m.stockage)).toEqual({
      hauteurChampPx: 44,
      espacementLibellePx: 8,
    });
    appliquerReglagesFormulaire(
      { hauteurChampPx: 44, espacementLibellePx: 8 },
      'telephone',
      'u1',
      'defauts',
      m.stockage,
      cible,
    );
    expect(lireReglagesFormulaire('telephone', 'u1', m.stockage)).toEqual({
      hauteurChampPx: 40,
      espacementLibellePx: 2,
    });
  });
});
