import { describe, expect, it } from 'vitest';
import type { Requeteur } from './client-wifi';
import { detecterAppareilSecondaire, libelleAppareil, type EnvironnementPage } from './detection';

const INFO = '{"ok":true,"mode_principal":true,"app_nom":"Scenarel","structure_nom":"Troupe du Fleuve","revision":7}';

const repondre =
  (statut: number, corps: string, type = 'application/json'): Requeteur =>
  () =>
    Promise.resolve(new Response(corps, { status: statut, headers: { 'Content-Type': type } }));
const sansReseau: Requeteur = () => Promise.reject(new TypeError('Failed to fetch'));
const jamaisAppele: Requeteur = () => Promise.reject(new Error('appel inattendu'));

const page = (modifications: Partial<EnvironnementPage>): EnvironnementPage => ({
  chemin: '/',
  recherche: '',
  marqueurServeur: false,
  hotePresent: false,
  ...modifications,
});

describe('appareil principal ou secondaire', () => {
  it.each<[string, Partial<EnvironnementPage>, Requeteur, boolean]>([
    ['fenêtre du programme', { hotePresent: true, marqueurServeur: true }, jamaisAppele, false],
    ['navigateur sans marqueur ni invitation', {}, jamaisAppele, false],
    ['page du serveur local', { marqueurServeur: true }, repondre(200, INFO), true],
    ['page du serveur local, réponse non JSON', { marqueurServeur: true }, repondre(200, '<html>', 'text/html'), false],
    ['page du serveur local, autre réponse', { marqueurServeur: true }, repondre(200, '{"ok":true}'), false],
    ['chemin de jonction, serveur muet', { chemin: '/rejoindre-equipe/123456' }, sansReseau, true],
    ['invitation, statut en erreur', { recherche: '?invite=123456' }, repondre(404, '{}'), true],
    [
      'fenêtre du programme ouverte sur une invitation',
      { hotePresent: true, recherche: '?invite=1' },
      sansReseau,
      true,
    ],
    ['marqueur, statut en erreur, sans invitation', { marqueurServeur: true }, repondre(500, '{}'), false],
  ])('%s', async (_, modifications, requete, secondaire) => {
    expect((await detecterAppareilSecondaire(page(modifications), requete)).secondaire).toBe(secondaire);
  });

  it("garde l'invitation et ce que le serveur dit de lui", async () => {
    expect(
      await detecterAppareilSecondaire(
        page({ marqueurServeur: true, recherche: '?invite= 482913 ' }),
        repondre(200, INFO),
      ),
    ).toEqual({
      secondaire: true,
      invite: '482913',
      app_nom: 'Scenarel',
      structure_nom: 'Troupe du Fleuve',
      revision: 7,
    });
  });
});

describe("libellé de l'appareil", () => {
  it.each([
    ['Mozilla/5.0 (Linux; Android 10; TECNO KE5) AppleWebKit/537.36', 'Téléphone / Tablette Android'],
    ['Mozilla/5.0 (iPhone; CPU iPhone OS 16_0 like Mac OS X)', 'iPhone / iPad'],
    ['Mozilla/5.0 (Windows NT 10.0; Win64; x64)', 'Ordinateur Windows'],
    ['Mozilla/5.0 (Macintosh; Intel Mac OS X 13_0)', 'Ordinateur Mac'],
    ['Mozilla/5.0 (X11; Linux x86_64)', 'Navigateur collaborateur'],
  ])('%s', (agent, libelle) => {
    expect(libelleAppareil(agent)).toBe(libelle);
  });
});
