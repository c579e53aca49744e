import 'fake-indexeddb/auto';
import { describe, expect, it } from 'vitest';
import { baseLocale, TABLE_PARAMETRES } from '../donnees/base-locale';
import { lireJournal } from '../journal/stockage-journal';
import { libellePays, paysParCode } from './pays';
import { choisirPays, enregistrerStructure, lireStructure, structureParDefaut } from './structure';
import { baseNeuveAChaqueEssai } from '../donnees/base-neuve-essai';

baseNeuveAChaqueEssai();

describe('pays', () => {
  it.each([
    ['GA', 'Gabon (+241 — FCFA)'],
    ['CD', 'République démocratique du Congo (+243 — CDF)'],
    ['XX', 'République du Congo (+242 — FCFA)'],
    ['', 'République du Congo (+242 — FCFA)'],
  ])('le code %s s’affiche « %s »', (code, libelle) => {
    expect(libellePays(paysParCode(code))).toBe(libelle);
  });
});

describe('choisirPays', () => {
  it.each([
    ['GA', 'FCFA', 'Gabon\nDevise : FCFA (XAF)'],
    ['SN', 'FCFA', 'Sénégal\nDevise : FCFA (XOF)'],
    ['CD', 'CDF', 'République démocratique du Congo\nDevise : CDF (CDF)'],
  ])('%s fixe la devise et remplace les mentions saisies', (code, devise, mentions) => {
    const tapee = { ...structureParDefaut, mentionsDroite: 'Texte tapé à la main' };
    expect(choisirPays(tapee, code)).toMatchObject({ paysCode: code, devise, mentionsDroite: mentions });
  });
});

describe('lireStructure', () => {
  it('donne les valeurs par défaut sur une base vide', async () => {
    expect(await lireStructure()).toEqual({
      nomOrganisme: 'Mon Entreprise',
      niveaux: [],
      paysCode: 'CG',
      devise: 'FCFA',
      mentionsDroite: 'République du Congo\nDevise : FCFA (XAF)',
      villeSignature: 'Brazzaville',
      signataireTitre: '',
      signataireNom: '',
      signataireFonction: 'Le Responsable',
      afficherLogo: false,
      apposerSignature: false,
      apposerCachet: false,
      tamponDeplacementMinutes: 60,
    });
  });

  it.each([
    ['absent', undefined, 60],
    ['a word', '30', 60],
    ['not a number', Number.NaN, 60],
    ['negative', -15, 0],
    ['a fraction', 22.6, 23],
    ['beyond four hours', 600, 240],
  ])('keeps the travel buffer sound when the stored one is %s', async (_cas, stocke, lu) => {
    const base = await baseLocale();
    await base.put(TABLE_PARAMETRES, { cle: 'structure', valeur: { tamponDeplacementMinutes: stocke } });
    expect((await lireStructure()).tamponDeplacementMinutes).toBe(lu);
  });

  it('pose une fiche stockée partielle ou abîmée sur les valeurs par défaut', async () => {
    const base = await baseLocale();
    await base.put(TABLE_PARAMETRES, {
      cle: 'structure',
      valeur: { nomOrganisme: 'Théâtre Mwana', afficherLogo: 'oui', niveaux: ['Ministère', 3], logoDataUrl: '' },
    });
    const lue = await lireStructure();
    expect(lue).toMatchObject({ nomOrganisme: 'Théâtre Mwana', villeSignature: 'Brazzaville', afficherLogo: false });
    expect(lue.niveaux).toEqual(['Ministère']);
    expect(lue).not.toHaveProperty('logoDataUrl');
  });
});

describe('enregistrerStructure', () => {
  it('stocke la fiche et journalise MAJ_PARAMETRES avec le nom, même vide', async () => {
    const gabon = choisirPays({ ...structureParDefaut, nomOrganisme: 'Troupe Ngoma' }, 'GA');
    await enregistrerStructure(gabon, 'alice');
    await enregistrerStructure({ ...gabon, nomOrganisme: '' }, 'proprietaire');
    expect(await lireStructure()).toMatchObject({ nomOrganisme: '', mentionsDroite: 'Gabon\nDevise : FCFA (XAF)' });
    expect((await lireJournal()).map((e) => [e.utilisateur, e.action, e.cible, e.details])).toEqual([
      ['alice', 'MAJ_PARAMETRES', 'structure', 'Troupe Ngoma'],
      ['proprietaire', 'MAJ_PARAMETRES', 'structure', ''],
    ]);
  });
});
