import { describe, expect, it, vi } from 'vitest';
import { stockageMemoire } from '../core/donnees/stockage-memoire';
import type { AppelHote } from '../core/hote/commandes';
import { MESSAGE_NON_CERTIFIEE, MESSAGE_SIGNATURE_REFUSEE, type ManifesteMaj } from './manifeste';
import { manifesteSigne, nouvelleCleDeTest } from './manifeste-essai';
import { adressesManifeste, MESSAGE_HORS_CONNEXION, rechercherMiseAJour, type ReponseManifeste } from './recherche';

const cle = nouvelleCleDeTest();
const MAINTENANT = 1_780_000_000_000;
const [PREMIERE = '', SECONDE = ''] = adressesManifeste('2.1.0');

// A host that answers each address from a table; an address it does not know gets status 0.
function hoteQui(reponses: Record<string, ReponseManifeste | string>) {
  const appels: string[] = [];
  const hote = ((_nom: string, { url }: { url: string }) => {
    appels.push(url);
    const reponse = reponses[url] ?? { status: 0, body: '', error: 'curl: (6) Could not resolve host' };
    return typeof reponse === 'string' ? Promise.reject(new Error(reponse)) : Promise.resolve(reponse);
  }) as unknown as AppelHote;
  return { hote, appels };
}

function pageQui(reponses: Record<string, ReponseManifeste>) {
  const appels: string[] = [];
  const demander = vi.fn((adresse: string) => {
    appels.push(adresse);
    const reponse = reponses[adresse];
    if (!reponse) return Promise.reject(new TypeError('Failed to fetch'));
    return Promise.resolve(new Response(reponse.body, { status: reponse.status }));
  });
  return { demander: demander as unknown as typeof fetch, appels };
}

const json = (manifeste: ManifesteMaj): ReponseManifeste => ({
  status: 200,
  body: JSON.stringify(manifeste),
  error: '',
});

async function rechercher(hote: AppelHote | undefined, page = pageQui({})) {
  const stockage = stockageMemoire();
  const resultat = await rechercherMiseAJour({
    hote,
    demander: page.demander,
    maintenant: () => MAINTENANT,
    stockage,
    versionInstallee: '2.1.0',
    cles: [cle.publique],
  });
  return { resultat, derniereVerification: stockage.valeurs.get('korvel-last-update-check-ms'), page };
}

describe('rechercherMiseAJour', () => {
  it('interroge les deux adresses du site, avec la requête de cette installation', () => {
    expect([PREMIERE, SECONDE]).toEqual([
      'https://www.korvel.cg/wp-json/korvel/v2/update/manifest?app=scenarel&current=2.1.0&platform=windows',
      'https://www.korvel.cg/index.php?rest_route=/korvel/v2/update/manifest&app=scenarel&current=2.1.0&platform=windows',
    ]);
  });

  it.each([
    ['2.1.0', 'Votre application est à jour (version 2.1.0). Vos données restent 100 % hors ligne.'],
    ['v2.0.9', 'Votre application est à jour (version 2.1.0). Vos données restent 100 % hors ligne.'],
  ])('publiée %s : à jour, rien n’est offert', async (publiee, message) => {
    const { hote } = hoteQui({ [PREMIERE]: json(manifesteSigne(cle, { latest_version: publiee })) });
    const { resultat, derniereVerification } = await rechercher(hote);
    expect(resultat).toMatchObject({ ok: true, miseAJourDisponible: false, derniereVersion: publiee, message });
    expect(derniereVerification).toBe(String(MAINTENANT));
  });

  it('publiée 2.1.1, signée : vérifiée et offerte', async () => {
    const manifeste = manifesteSigne(cle);
    const { hote } = hoteQui({ [PREMIERE]: json(manifeste) });
    const { resultat } = await rechercher(hote);
    expect(resultat).toMatchObject({ ok: true, miseAJourDisponible: true, derniereVersion: '2.1.1', manifeste });
    expect(resultat.message).toMatch(/^Nouvelle version 2\.1\.1 disponible et vérifiée\. ./);
  });

  it.each([
    ['non certifiée', { statut_certification: 'CERTIFIEE' }, MESSAGE_NON_CERTIFIEE],
    [
      'signée par une clé inconnue',
      { signature_ed25519_v2: nouvelleCleDeTest().signer(manifesteSigne(cle)) },
      MESSAGE_SIGNATURE_REFUSEE,
    ],
  ])('publiée 2.1.1 %s : refusée avec sa raison, la vérification compte quand même', async (_, champs, raison) => {
    const { hote } = hoteQui({ [PREMIERE]: json(manifesteSigne(cle, champs)) });
    const { resultat, derniereVerification } = await rechercher(hote);
    expect(resultat).toMatchObject({ ok: false, miseAJourDisponible: false, message: raison });
    expect(derniereVerification).toBe(String(MAINTENANT));
  });

  it('ok false avec un message : ce message, rien d’offert, heure de vérification enregistrée', async () => {
    const { hote } = hoteQui({ [PREMIERE]: json({ ok: false, message: 'Maintenance du serveur KORVEL.' }) });
    const { resultat, derniereVerification } = await rechercher(hote);
    expect(resultat).toEqual({
      ok: true,
      miseAJourDisponible: false,
      versionActuelle: '2.1.0',
      derniereVersion: '2.1.0',
      message: 'Maintenance du serveur KORVEL.',
    });
    expect(derniereVerification).toBe(String(MAINTENANT));
  });

  it('sans latest_version ni message : le texte « dernière version certifiée »', async () => {
    const { hote } = hoteQui({ [PREMIERE]: json({ ok: true }) });
    expect((await rechercher(hote)).resultat.message).toBe('Vous utilisez déjà la dernière version certifiée (2.1.0).');
  });

  it('hôte sans curl (status 0) : la page demande la même adresse avant la seconde', async () => {
    const { hote, appels } = hoteQui({});
    const page = pageQui({ [SECONDE]: json(manifesteSigne(cle)) });
    const { resultat } = await rechercher(hote, page);
    expect(appels).toEqual([PREMIERE, SECONDE]);
    expect(page.appels).toEqual([PREMIERE, SECONDE]);
    expect(resultat.miseAJourDisponible).toBe(true);
  });

  it('adresse refusée par l’hôte : la page prend le relais ; page sans hôte : la page seule', async () => {
    const refus = hoteQui({ [PREMIERE]: 'Destination manifeste non autorisée (UNI-33).' });
    const page = pageQui({ [PREMIERE]: json(manifesteSigne(cle)) });
    expect((await rechercher(refus.hote, page)).resultat.miseAJourDisponible).toBe(true);
    const seule = pageQui({ [PREMIERE]: json(manifesteSigne(cle)) });
    expect((await rechercher(undefined, seule)).resultat.miseAJourDisponible).toBe(true);
  });

  it('un 404 passé par l’hôte n’est pas redemandé par la page ; 404, corps vide et HTML : hors connexion', async () => {
    const { hote } = hoteQui({
      [PREMIERE]: { status: 404, body: '{"ok":true,"latest_version":"9.0.0"}', error: '' },
      [SECONDE]: { status: 200, body: '<html>Erreur</html>', error: '' },
    });
    const page = pageQui({});
    const { resultat, derniereVerification } = await rechercher(hote, page);
    expect(page.appels).toEqual([]);
    expect(resultat).toMatchObject({ ok: false, miseAJourDisponible: false, message: MESSAGE_HORS_CONNEXION });
    expect(derniereVerification).toBeUndefined();
  });

  it('réseau coupé partout : hors connexion', async () => {
    const { resultat } = await rechercher(hoteQui({}).hote);
    expect(resultat.message).toBe(MESSAGE_HORS_CONNEXION);
  });
});
