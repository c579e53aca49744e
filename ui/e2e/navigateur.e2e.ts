// The built interface in a plain browser, as a team member's phone gets it: no native host.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser } from 'playwright-core';
import { servirInterface, type InterfaceServie } from './outils/interface-chromium';
import { lancerServeurLan } from './outils/serveur-lan';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { garderCapture, LARGEURS_ECRAN } from './outils/captures';
import { ouvrirAPropos } from './outils/coquille';

let interfaceServie: InterfaceServie;
let navigateur: Browser;
let serveur: InterfaceServie['serveur'];

beforeAll(async () => {
  interfaceServie = await servirInterface();
  ({ navigateur, serveur } = interfaceServie);
});

afterAll(async () => {
  await interfaceServie.fermer();
});

describe("l'interface dans Chromium", () => {
  it('se charge depuis un serveur statique, sans hôte natif', async () => {
    for (const largeur of LARGEURS_ECRAN) {
      const page = await navigateur.newPage({ viewport: { width: largeur, height: 800 } });
      const erreurs: string[] = [];
      page.on('pageerror', (e) => erreurs.push(e.message));
      await page.goto(serveur.adresse);
      await ouvrirAPropos(page);
      await expect.poll(() => page.locator('#korvel-etat-pont').textContent()).toBe('Navigateur (aucun hôte natif)');
      await expect.poll(() => page.locator('#korvel-etat-stockage').textContent()).toMatch(/^Ouverture n° \d+$/);
      await expect.poll(() => page.locator('#korvel-etat-chiffrement').textContent()).toMatch(/^SHA-256 disponible/);
      expect(await page.getAttribute('html', 'lang')).toBe('fr');
      expect(await page.getAttribute('html', 'data-theme')).toBe('clair');
      expect(erreurs).toEqual([]);
      await garderCapture(`chromium-demarrage-${largeur}`, await page.screenshot({ fullPage: true }));
      await page.close();
    }
  });

  it('télécharge le fichier que le programme enregistrerait dans Documents', async () => {
    const page = await navigateur.newPage();
    await page.goto(serveur.adresse);
    await ouvrirAPropos(page);
    await expect.poll(() => page.locator('#korvel-etat-stockage').textContent()).toMatch(/^Ouverture/);
    const [telechargement] = await Promise.all([
      page.waitForEvent('download'),
      page.click('#korvel-enregistrer-diagnostic'),
    ]);
    expect(telechargement.suggestedFilename()).toBe('diagnostic-korvel.txt');
    const flux = await telechargement.createReadStream();
    let contenu = '';
    for await (const morceau of flux) contenu += String(morceau);
    expect(contenu).toContain('Plateforme : web\n');
    await expect
      .poll(() => page.locator('#korvel-message-diagnostic span').textContent())
      .toBe('Fichier « diagnostic-korvel.txt » téléchargé.');
    await page.close();
  });

  it('se charge depuis le serveur du réseau local, marquée comme appareil secondaire', async () => {
    const dossier = await mkdtemp(join(tmpdir(), 'korvel-lan-'));
    const serveurLan = lancerServeurLan({ LOCALAPPDATA: dossier });
    try {
      const statut = await serveurLan.commande<{ actif: boolean; port: number }>('demarrer_serveur_wifi', {
        port: 47820,
        snapshotJson: '{}',
      });
      expect(statut.actif).toBe(true);
      // The invitation link opens the join screen with its code, never the owner's screens.
      const page = await navigateur.newPage({ viewport: { width: 390, height: 800 } });
      await page.goto(`http://127.0.0.1:${statut.port}/rejoindre-equipe?invite=123456`);
      await page.getByRole('heading', { name: "Rejoindre l'équipe" }).waitFor();
      expect(await page.getByLabel("Code d'invitation à 6 chiffres *").inputValue()).toBe('123456');
      expect(await page.locator('meta[name="korvel-wifi-host"]').getAttribute('content')).toBe('1');
      await page.close();

      // The page's own calls, as a phone makes them (same origin, JSON bodies), pass the server's
      // checks of Host, Origin and content type, under both names a browser may use.
      for (const hote of ['127.0.0.1', 'localhost']) {
        const appareil = await navigateur.newPage({ viewport: { width: 390, height: 800 } });
        await appareil.goto(`http://${hote}:${statut.port}/`);
        const reponses = await appareil.evaluate(async () => {
          const appeler = async (chemin: string, corps?: unknown) => {
            const reponse = await fetch(
              chemin,
              corps === undefined
                ? {}
                : { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(corps) },
            );
            return { statut: reponse.status, corps: (await reponse.json()) as Record<string, unknown> };
          };
          return [
            await appeler('/api/wifi/info'),
            await appeler('/api/wifi/rejoindre', { code: '000000', device_label: 'Téléphone' }),
            await appeler('/api/wifi/login', { identifiant: 'personne', pin_hash_hex: 'ab' }),
          ];
        });
        expect(reponses).toEqual([
          { statut: 200, corps: expect.objectContaining({ ok: true, mode_principal: true }) as unknown },
          { statut: 404, corps: { ok: false, erreur: "Code d'invitation introuvable sur l'appareil maître." } },
          { statut: 401, corps: { ok: false, erreur: "Identifiant introuvable sur l'appareil maître." } },
        ]);
        await appareil.close();
      }
    } finally {
      await serveurLan.arreter();
      await rm(dossier, { recursive: true, force: true });
    }
  });

  it('garde sa connexion au serveur du réseau local entre deux appels et en rouvre une après un silence', async () => {
    const dossier = await mkdtemp(join(tmpdir(), 'korvel-lan-'));
    const serveurLan = lancerServeurLan({ LOCALAPPDATA: dossier });
    try {
      const { port } = await serveurLan.commande<{ port: number }>('demarrer_serveur_wifi', {
        port: 47820,
        snapshotJson: '{}',
      });
      const appareil = await navigateur.newPage({ viewport: { width: 390, height: 800 } });
      // The connection Chromium sent each call on, as its network log names it.
      const connexions = new Map<string, number>();
      const journal = await appareil.context().newCDPSession(appareil);
      journal.on('Network.responseReceived', ({ response }) => {
        const sonde = new URL(response.url).searchParams.get('sonde');
        if (sonde !== null) connexions.set(sonde, response.connectionId);
      });
      await journal.send('Network.enable');
      // An image of the interface: a page of the server's origin that makes no calls of its own.
      await appareil.goto(`http://127.0.0.1:${port}/icones/menu.svg`);
      const appeler = (sondes: string[]) =>
        appareil.evaluate(async (liste) => {
          const statuts: number[] = [];
          for (const sonde of liste) statuts.push((await fetch(`/api/wifi/info?sonde=${sonde}`)).status);
          return statuts;
        }, sondes);
      expect(await appeler(['a1', 'a2', 'a3', 'a4', 'a5'])).toEqual([200, 200, 200, 200, 200]);
      // Past the server's idle deadline (5 s): it has closed the connection, and the phone's next
      // call goes on a new one without an error.
      await appareil.waitForTimeout(6500);
      expect(await appeler(['b1', 'b2'])).toEqual([200, 200]);
      await expect.poll(() => connexions.size).toBe(7);
      const avant = connexions.get('a1');
      expect(['a2', 'a3', 'a4', 'a5'].map((sonde) => connexions.get(sonde))).toEqual([avant, avant, avant, avant]);
      expect(connexions.get('b1')).not.toBe(avant);
      expect(connexions.get('b2')).toBe(connexions.get('b1'));
      await appareil.close();
    } finally {
      await serveurLan.arreter();
      await rm(dossier, { recursive: true, force: true });
    }
  });
});
