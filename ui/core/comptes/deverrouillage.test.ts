import { describe, expect, it } from 'vitest';
import { comptesActifsOrdonnes, libelleCompte } from './compte';
import { compteEssai, deriverEssai } from './compte-essai';
import {
  MESSAGE_COMPTE_REVOQUE,
  MESSAGE_IDENTIFIANT_INCONNU,
  MESSAGE_IDENTIFIANT_VIDE,
  MESSAGE_PIN_INCOMPLET,
  MESSAGE_PIN_INCORRECT,
  verifierDeverrouillage,
} from './deverrouillage';

const deriver = deriverEssai;
const compte = compteEssai;

const PROPRIETAIRE = compte('Awa.Directrice', 'proprietaire', '123456', true, 'Awa Mabiala');
const REVOQUE = compte('jules', 'operateur', '654321', false);
const COMPTES = [compte('zoe', 'lecteur', '111111'), REVOQUE, PROPRIETAIRE, compte('binta', 'gestionnaire', '222222')];

describe('verifierDeverrouillage', () => {
  it.each([
    ['  ', '123456', MESSAGE_IDENTIFIANT_VIDE],
    ['', '12', MESSAGE_IDENTIFIANT_VIDE],
    ['awa.directrice', '12345', MESSAGE_PIN_INCOMPLET],
    ['awa.directrice', '12345a', MESSAGE_PIN_INCOMPLET],
    ['inconnu', '123456', MESSAGE_IDENTIFIANT_INCONNU],
    ['inconnu', '', MESSAGE_PIN_INCOMPLET],
    ['Jules', '654321', MESSAGE_COMPTE_REVOQUE],
    ['jules', '000000', MESSAGE_COMPTE_REVOQUE],
    ['awa.directrice', '000000', MESSAGE_PIN_INCORRECT],
  ])('« %s » / « %s » : %s', async (identifiant, pin, message) => {
    const resultat = await verifierDeverrouillage(COMPTES, identifiant, pin, deriver);
    expect(resultat).toEqual({ ok: false, message, pinErrone: message === MESSAGE_PIN_INCORRECT });
  });

  it("accepte l'identifiant du propriétaire dans toute casse, espaces autour compris", async () => {
    for (const saisie of ['Awa.Directrice', 'AWA.DIRECTRICE', '  awa.directrice ']) {
      expect(await verifierDeverrouillage(COMPTES, saisie, '123456', deriver)).toEqual({
        ok: true,
        compte: PROPRIETAIRE,
      });
    }
  });

  it('refuse cinq codes faux de suite puis accepte le bon au sixième essai', async () => {
    for (const faux of ['000000', '123457', '654321', '111111', '999999']) {
      const resultat = await verifierDeverrouillage(COMPTES, 'awa.directrice', faux, deriver);
      expect(resultat).toMatchObject({ ok: false, message: MESSAGE_PIN_INCORRECT });
    }
    expect(await verifierDeverrouillage(COMPTES, 'awa.directrice', '123456', deriver)).toMatchObject({ ok: true });
  });

  it('ne calcule aucune clé pour un compte révoqué', async () => {
    let appels = 0;
    const compteur = (secret: string, sel: string) => {
      appels++;
      return deriver(secret, sel);
    };
    await verifierDeverrouillage(COMPTES, 'jules', '654321', compteur);
    expect(appels).toBe(0);
  });
});

describe('comptes proposés sur l’écran de verrouillage', () => {
  it('le propriétaire d’abord, puis les actifs par identifiant, sans les révoqués', () => {
    expect(comptesActifsOrdonnes(COMPTES).map(libelleCompte)).toEqual([
      'Awa Mabiala (Awa.Directrice)',
      'binta (binta)',
      'zoe (zoe)',
    ]);
  });
});
