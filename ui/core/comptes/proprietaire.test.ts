import 'fake-indexeddb/auto';
import { describe, expect, it } from 'vitest';
import { TABLE_PARAMETRES } from '../donnees/base-locale';
import { CLE_BROUILLON_ASSISTANT } from '../donnees/cles-stockage';
import { lireParCle } from '../donnees/lectures';
import { lireJournal } from '../journal/stockage-journal';
import { verifierJournal } from '../journal/verifier-journal';
import { stockageMemoire } from '../donnees/stockage-memoire';
import {
  brouillonInitial,
  ecrireBrouillonAssistant,
  lireBrouillonAssistant,
  MESSAGE_IDENTIFIANT_OBLIGATOIRE,
  MESSAGE_PIN_SIX_CHIFFRES,
  refusAssistant,
  structureDepuisAssistant,
} from './assistant';
import { deriverCle } from './derivation';
import { lireComptes } from './lecture-comptes';
import { creerProprietaire, MESSAGE_COMPTE_EXISTANT } from './proprietaire';
import { baseNeuveAChaqueEssai } from '../donnees/base-neuve-essai';

// Fewer iterations keep the test fast; the derivation itself is tested on its own.
const deriverVite = (secret: string, sel: string) => deriverCle(secret, sel, 1000);

baseNeuveAChaqueEssai();

describe("l'assistant de premier démarrage", () => {
  it('refuse un identifiant vide avant un PIN invalide, puis un PIN qui n’a pas six chiffres', () => {
    const vide = { ...brouillonInitial(), identifiant: '   ' };
    expect(refusAssistant(vide, '12')).toBe(MESSAGE_IDENTIFIANT_OBLIGATOIRE);
    for (const pin of ['', '12345', '1234567', '12345a']) {
      expect(refusAssistant(brouillonInitial(), pin)).toBe(MESSAGE_PIN_SIX_CHIFFRES);
    }
    expect(refusAssistant(brouillonInitial(), '123456')).toBeUndefined();
  });

  it('construit la structure du pays choisi, les champs vides prenant leurs valeurs par défaut', () => {
    const rdc = structureDepuisAssistant({
      ...brouillonInitial(),
      paysCode: 'CD',
      nomStructure: '  Troupe du Fleuve ',
      villeSignature: ' Kinshasa ',
      signataireNom: ' Awa Mabiala ',
      signataireFonction: ' ',
    });
    expect(rdc).toMatchObject({
      nomOrganisme: 'Troupe du Fleuve',
      paysCode: 'CD',
      devise: 'CDF',
      mentionsDroite: 'République démocratique du Congo\nDevise : CDF (CDF)',
      villeSignature: 'Kinshasa',
      signataireNom: 'Awa Mabiala',
      signataireFonction: 'Le Responsable',
      signataireTitre: '',
      niveaux: [],
      afficherLogo: false,
      apposerSignature: false,
      apposerCachet: false,
    });
  });

  it('garde son brouillon sans jamais le PIN et ignore un brouillon illisible', () => {
    const stockage = stockageMemoire();
    ecrireBrouillonAssistant({ ...brouillonInitial(), etape: 2, nomStructure: 'Troupe', paysCode: 'GA' }, stockage);
    expect(stockage.valeurs.get(CLE_BROUILLON_ASSISTANT)).not.toMatch(/pin/i);
    expect(lireBrouillonAssistant(stockage)).toMatchObject({ etape: 2, nomStructure: 'Troupe', paysCode: 'GA' });

    stockage.valeurs.set(CLE_BROUILLON_ASSISTANT, '{pas du json');
    expect(lireBrouillonAssistant(stockage)).toEqual(brouillonInitial());
    stockage.valeurs.set(
      CLE_BROUILLON_ASSISTANT,
      JSON.stringify({ etape: 7, identifiant: 42, villeSignature: 'Pointe-Noire' }),
    );
    expect(lireBrouillonAssistant(stockage)).toEqual({ ...brouillonInitial(), villeSignature: 'Pointe-Noire' });
  });
});

describe('creerProprietaire', () => {
  it("avec l'étape 2 laissée vide : compte, structure par défaut et première entrée INITIALISATION", async () => {
    const structure = structureDepuisAssistant({
      ...brouillonInitial(),
      identifiant: ' Awa.Directrice ',
      villeSignature: '',
      signataireFonction: '',
    });
    const compte = await creerProprietaire(' Awa.Directrice ', '123456', structure, deriverVite);

    expect(compte).toMatchObject({
      identifiant: 'Awa.Directrice',
      nom_affiche: 'Awa.Directrice',
      nom_complet: 'Awa.Directrice',
      role: 'proprietaire',
      actif: true,
    });
    expect(compte.id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    expect(compte.sel_hex).toMatch(/^[0-9a-f]{32}$/);
    expect(compte.pin_hash_hex).toBe(await deriverVite('123456', compte.sel_hex));
    expect(compte).not.toHaveProperty('mot_de_passe_hash_hex');
    expect(await lireComptes()).toEqual([compte]);

    const stockee = await lireParCle<{ valeur: unknown }>(TABLE_PARAMETRES, 'structure');
    expect(stockee?.valeur).toMatchObject({
      nomOrganisme: 'Mon Entreprise',
      villeSignature: 'Brazzaville',
      signataireFonction: 'Le Responsable',
      devise: 'FCFA',
      mentionsDroite: 'République du Congo\nDevise : FCFA (XAF)',
    });

    const journal = await lireJournal();
    expect(journal).toHaveLength(1);
    expect(journal[0]).toMatchObject({
      action: 'INITIALISATION',
      cible: 'appareil_maitre',
      details: 'Mon Entreprise',
      utilisateur: 'Awa.Directrice',
      hash_precedent: '0'.repeat(64),
    });
    expect(await verifierJournal()).toEqual({ intact: true, total: 1 });
  });

  it('le nom du signataire devient le nom complet du propriétaire', async () => {
    const structure = structureDepuisAssistant({ ...brouillonInitial(), signataireNom: 'Awa Mabiala' });
    expect((await creerProprietaire('proprietaire', '123456', structure, deriverVite)).nom_complet).toBe('Awa Mabiala');
  });

  it('refuse un second propriétaire sans rien écrire', async () => {
    const structure = structureDepuisAssistant(brouillonInitial());
    await creerProprietaire('premier', '123456', structure, deriverVite);
    await expect(creerProprietaire('second', '654321', structure, deriverVite)).rejects.toThrow(
      MESSAGE_COMPTE_EXISTANT,
    );
    expect((await lireComptes()).map((c) => c.identifiant)).toEqual(['premier']);
    expect(await lireJournal()).toHaveLength(1);
  });
});
