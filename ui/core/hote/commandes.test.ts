// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { appelHote } from './commandes';
import type { InvoquerCommande, ValeurJson } from './pont';

const STATUT = {
  actif: true,
  ip: '192.168.1.20',
  port: 47820,
  url_base: 'http://192.168.1.20:47820',
  sessions: [],
  revision: 0,
};

function hote(invoke: InvoquerCommande) {
  const espion = vi.fn<InvoquerCommande>(invoke);
  window.__KORVEL__ = { core: { invoke: espion } };
  const appeler = appelHote();
  if (!appeler) throw new Error('hôte absent');
  return { espion, appeler };
}

describe('appelHote', () => {
  afterEach(() => {
    delete window.__KORVEL__;
  });

  it('n’existe pas dans un navigateur sans hôte', () => {
    expect(appelHote()).toBeUndefined();
  });

  it('envoie nom et arguments, et lit le JSON que la commande répond dans un texte', async () => {
    const { espion, appeler } = hote(() => Promise.resolve(JSON.stringify({ ...STATUT, revision: 4 })));
    const statut = await appeler('demarrer_serveur_wifi', { port: 47820, snapshotJson: '{}' });
    expect(espion).toHaveBeenCalledExactlyOnceWith('demarrer_serveur_wifi', { port: 47820, snapshotJson: '{}' });
    expect(statut.url_base).toBe('http://192.168.1.20:47820');
    expect(statut['revision']).toBe(4);
  });

  it.each<[string, ValeurJson]>([
    ['un objet au lieu du texte', STATUT],
    ['un texte qui n’est pas du JSON', '{actif:true'],
    ['une liste', '[]'],
    ['une clé absente', JSON.stringify({ ...STATUT, port: undefined })],
    ['une clé d’un autre type', JSON.stringify({ ...STATUT, actif: 'oui' })],
    ['un port non entier', JSON.stringify({ ...STATUT, port: 47820.5 })],
  ])('refuse %s', async (_cas, reponse) => {
    const { appeler } = hote(() => Promise.resolve(reponse));
    await expect(appeler('etat_serveur_wifi', {})).rejects.toThrow(/^Réponse inattendue de l’hôte natif : /);
  });

  it('transmet le refus de l’hôte tel quel', async () => {
    const { appeler } = hote(() => Promise.reject(new Error('Argument manquant : url')));
    await expect(appeler('ouvrir_url_externe', { url: 'x' })).rejects.toThrow('Argument manquant : url');
  });

  it('attend une réponse qui arrive tard sans bloquer les autres appels', async () => {
    let repondreTard: (texte: string) => void = () => undefined;
    const { appeler } = hote((commande) =>
      commande === 'tirer_mutations_wifi'
        ? new Promise((resoudre) => (repondreTard = resoudre))
        : Promise.resolve(JSON.stringify(STATUT)),
    );
    const tirage = appeler('tirer_mutations_wifi', {});
    expect((await appeler('etat_serveur_wifi', {})).actif).toBe(true);
    repondreTard(
      JSON.stringify({
        mutations: [{ op_uuid: 'o1' }],
        comptes_maj: null,
        invitations_maj: [],
        sessions: [],
        revision: 9,
      }),
    );
    expect(await tirage).toMatchObject({ mutations: [{ op_uuid: 'o1' }], comptes_maj: null, revision: 9 });
  });
});
