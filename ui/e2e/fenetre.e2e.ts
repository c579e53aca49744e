// The real program in its window, driven through WebKitWebDriver.
import { describe, expect, it } from 'vitest';
import { execFile } from 'node:child_process';
import { readFile, stat } from 'node:fs/promises';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { executerCommande, ouvrirProgramme, type SessionFenetre } from './outils/fenetre';
import { preparerPosteFenetre } from './outils/poste-fenetre';
import { garderCapture, LARGEURS_ECRAN } from './outils/captures';
import { PROGRAMME } from './outils/chemins';
import { ouvrirAProposFenetre } from './outils/coquille';

const executerFichier = promisify(execFile);

const poste = preparerPosteFenetre('fenetre');

async function avecProgramme(action: (fenetre: SessionFenetre) => Promise<void>): Promise<void> {
  const fenetre = await ouvrirProgramme(poste);
  try {
    // The plumbing checks live in the About screen's diagnostic section.
    await ouvrirAProposFenetre(fenetre);
    await action(fenetre);
  } finally {
    await fenetre.fermer();
  }
}

const TEXTE_PONT = "(document.getElementById('korvel-etat-pont')?.textContent ?? '')";

describe('la fenêtre du programme', () => {
  it('affiche la page, répond par le pont et refuse une commande inconnue', async () => {
    await avecProgramme(async (fenetre) => {
      await fenetre.attendre(`${TEXTE_PONT}.startsWith('Hôte natif joint')`);
      expect(await fenetre.executer<string>(`return ${TEXTE_PONT};`)).toBe(
        'Hôte natif joint · serveur local arrêté (port 47820)',
      );
      expect(await fenetre.executer<string>('return document.title;')).toBe('KORVEL Scenarel Pro');
      expect(await fenetre.executer<string>('return location.href;')).toBe('korvel://app/index.html');

      const statut = await fenetre.executerAsync<string>(
        'const fin = arguments[arguments.length - 1]; window.__KORVEL__.core.invoke("etat_serveur_wifi", {}).then(fin);',
      );
      expect(JSON.parse(statut)).toEqual({
        actif: false,
        ip: '127.0.0.1',
        port: 47820,
        revision: 1,
        sessions: [],
        url_base: '',
      });
      const refus = await fenetre.executerAsync<string>(
        'const fin = arguments[arguments.length - 1]; window.__KORVEL__.core.invoke("commande_inexistante", {}).then(() => fin("résolue"), (e) => fin(e.message));',
      );
      expect(refus).toBe('Commande inconnue : « commande_inexistante ».');

      for (const largeur of LARGEURS_ECRAN) {
        await fenetre.redimensionner(largeur, 800);
        await fenetre.attendre(`window.innerWidth === ${largeur}`);
        await garderCapture(`fenetre-demarrage-${largeur}`, await fenetre.capture());
        await fenetre.executer('window.scrollTo(0, document.body.scrollHeight); return true;');
        await garderCapture(`fenetre-module-${largeur}`, await fenetre.capture());
        await fenetre.executer('window.scrollTo(0, 0); return true;');
      }
    });
  });

  it('bloque un script en ligne : la politique de sécurité de l’en-tête s’applique', async () => {
    await avecProgramme(async (fenetre) => {
      await fenetre.attendre(`${TEXTE_PONT} !== ''`);
      const execute = await fenetre.executer<boolean>(
        "const s = document.createElement('script'); s.textContent = 'window.__enLigne = true;'; document.head.append(s); return window.__enLigne === true;",
      );
      expect(execute).toBe(false);
      expect(await fenetre.executer<boolean>('return window.isSecureContext && Boolean(crypto.subtle);')).toBe(true);
    });
  });

  it('garde IndexedDB et localStorage après un redémarrage', async () => {
    const jeton = crypto.randomUUID();
    const ecrire = `const fin = arguments[arguments.length - 1];
      localStorage.setItem('korvel-e2e', arguments[0]);
      const ouverture = indexedDB.open('korvel-e2e', 1);
      ouverture.onupgradeneeded = () => ouverture.result.createObjectStore('valeurs');
      ouverture.onsuccess = () => {
        const t = ouverture.result.transaction('valeurs', 'readwrite');
        t.objectStore('valeurs').put(arguments[0], 'jeton');
        t.oncomplete = () => fin('écrit');
      };`;
    const lire = `const fin = arguments[arguments.length - 1];
      const ouverture = indexedDB.open('korvel-e2e', 1);
      ouverture.onupgradeneeded = () => ouverture.result.createObjectStore('valeurs');
      ouverture.onsuccess = () => {
        const r = ouverture.result.transaction('valeurs').objectStore('valeurs').get('jeton');
        r.onsuccess = () => fin([r.result ?? null, localStorage.getItem('korvel-e2e')]);
      };`;
    const COMPTEUR =
      "Number(/\\d+/.exec(document.getElementById('korvel-etat-stockage')?.textContent ?? '')?.[0] ?? 0)";
    let ouvertures = 0;
    await avecProgramme(async (fenetre) => {
      await fenetre.attendre(`${COMPTEUR} > 0`);
      ouvertures = await fenetre.executer<number>(`return ${COMPTEUR};`);
      expect(await fenetre.executerAsync<string>(ecrire, jeton)).toBe('écrit');
    });
    await avecProgramme(async (fenetre) => {
      await fenetre.attendre(`${TEXTE_PONT} !== ''`);
      expect(await fenetre.executerAsync<unknown>(lire)).toEqual([jeton, jeton]);
      await fenetre.attendre(`${COMPTEUR} === ${ouvertures + 1}`);
    });
    const profil = await stat(join(poste.environnement.LOCALAPPDATA ?? '', 'com.korvel.scenarel', 'EBWebView'));
    expect(profil.isDirectory()).toBe(true);
  });

  it('enregistre un fichier dans Documents et le dit', async () => {
    await avecProgramme(async (fenetre) => {
      await fenetre.attendre(`${TEXTE_PONT}.startsWith('Hôte natif joint')`);
      await fenetre.cliquer('#korvel-enregistrer-diagnostic');
      await fenetre.attendre("document.getElementById('korvel-message-diagnostic')");
      const chemin = join(
        poste.environnement.USERPROFILE ?? '',
        'Documents',
        'KORVEL Scenarel Pro',
        'diagnostic-korvel.txt',
      );
      expect(
        await fenetre.executer<string>(
          "return document.getElementById('korvel-message-diagnostic').firstChild.textContent;",
        ),
      ).toBe(`Fichier enregistré dans : ${chemin}`);
      const contenu = await readFile(chemin, 'utf8');
      expect(contenu).toContain('KORVEL Scenarel Pro 2.1.0\nPlateforme : windows\n');
      expect(contenu).toContain('Pont natif : OK · Hôte natif joint');
    });
  });

  it('ouvre le serveur du réseau local depuis le pont, puis l’arrête', async () => {
    const invoquer = `const [commande, args] = arguments; const fin = arguments[arguments.length - 1];
      window.__KORVEL__.core.invoke(commande, args).then(fin, (e) => fin('refus : ' + e.message));`;
    await avecProgramme(async (fenetre) => {
      await fenetre.attendre(`${TEXTE_PONT}.startsWith('Hôte natif joint')`);
      const snapshot = JSON.stringify({ structure: { nomOrganisme: 'Troupe du Fleuve' }, tables: {} });
      const demarre = await fenetre.executerAsync<string>(invoquer, 'demarrer_serveur_wifi', {
        port: 47820,
        snapshotJson: snapshot,
      });
      const statut = JSON.parse(demarre) as { actif: boolean; port: number; url_base: string };
      expect(statut.actif).toBe(true);
      expect(statut.port).toBeGreaterThanOrEqual(47820);
      expect(statut.url_base).toMatch(new RegExp(`^http://[0-9.]+:${statut.port}$`));

      const base = `http://127.0.0.1:${statut.port}`;
      const info = (await (await fetch(`${base}/api/wifi/info`)).json()) as Record<string, unknown>;
      expect(info).toMatchObject({ mode_principal: true, structure_nom: 'Troupe du Fleuve' });
      const page = await (await fetch(`${base}/rejoindre-equipe?invite=123456`)).text();
      expect(page).toContain('<meta name="korvel-wifi-host" content="1" /></head>');

      expect(await fenetre.executerAsync<null>(invoquer, 'arreter_serveur_wifi', {})).toBeNull();
      const arrete = JSON.parse(await fenetre.executerAsync<string>(invoquer, 'etat_serveur_wifi', {})) as {
        actif: boolean;
      };
      expect(arrete.actif).toBe(false);
      expect(
        await fenetre.executerAsync<string>(invoquer, 'demarrer_serveur_wifi', { port: 70000, snapshotJson: '' }),
      ).toBe("refus : Commande « demarrer_serveur_wifi » : l'argument « port » doit être un entier de 0 à 65535.");
    });
  });

  it('garde la fenêtre vivante pendant une commande lente du pont', async () => {
    await avecProgramme(async (fenetre) => {
      await fenetre.attendre(`${TEXTE_PONT}.startsWith('Hôte natif joint')`);
      // The slow call stays pending in the page while the rest of the journey runs.
      await fenetre.executer(`window.__essaiLent = 'en cours';
        window.__KORVEL__.core.invoke('patienter_essai', { ms: 8000 }).then(
          (ms) => { window.__essaiLent = 'fini ' + ms; },
          (e) => { window.__essaiLent = 'refus : ' + e.message; });
        return true;`);

      // Another command answers, and the page gets painted frames, while the slow one is in flight.
      const pendant = await fenetre.executerAsync<{ statut: string; images: number; lent: string }>(
        `const fin = arguments[arguments.length - 1];
        window.__KORVEL__.core.invoke('etat_serveur_wifi', {}).then((statut) => {
          let images = 0;
          const compter = () => {
            images += 1;
            if (images < 3) requestAnimationFrame(compter);
            else fin({ statut, images, lent: window.__essaiLent });
          };
          requestAnimationFrame(compter);
        });`,
      );
      expect(JSON.parse(pendant.statut)).toMatchObject({ actif: false, port: 47820 });
      expect(pendant.images).toBe(3);
      expect(pendant.lent).toBe('en cours');

      await fenetre.attendre(`window.__essaiLent !== 'en cours'`, 20_000);
      expect(await fenetre.executer<string>('return window.__essaiLent;')).toBe('fini 8000');
    });
  });

  it('ne descend pas sous 360 × 560', async () => {
    await avecProgramme(async (fenetre) => {
      await fenetre.attendre(`${TEXTE_PONT} !== ''`);
      await fenetre.redimensionner(200, 300);
      const interieur = await fenetre.executer<number[]>('return [window.innerWidth, window.innerHeight];');
      expect(interieur[0]).toBeGreaterThanOrEqual(360);
      expect(interieur[1]).toBeGreaterThanOrEqual(560);

      // A resize asked from outside, as a user dragging the border, goes through the window manager.
      // It starts from a larger window so that the moment the manager has applied it can be seen.
      await fenetre.redimensionner(800, 800);
      await fenetre.attendre('window.innerWidth > 700 && window.innerHeight > 700');
      await executerCommande(
        'xdotool',
        ['search', '--name', 'KORVEL Scenarel Pro', 'windowsize', '%@', '150', '150'],
        poste.affichage,
      );
      await fenetre.attendre('window.innerWidth < 700 || window.innerHeight < 700');
      const apres = await fenetre.executer<number[]>('return [window.innerWidth, window.innerHeight];');
      expect(apres[0]).toBeGreaterThanOrEqual(360);
      expect(apres[1]).toBeGreaterThanOrEqual(560);
    });
  });

  it("s'arrête avec un message en français quand la fenêtre ne peut pas être créée", async () => {
    const sansAffichage = { ...process.env, ...poste.environnement };
    delete sansAffichage.DISPLAY;
    delete sansAffichage.WAYLAND_DISPLAY;
    const echec = await executerFichier(PROGRAMME, [], { env: sansAffichage, timeout: 20_000 }).then(
      () => ({ code: 0, stderr: '' }),
      (erreur: unknown) => erreur as { code: number; stderr: string },
    );
    expect(echec.code).not.toBe(0);
    expect(echec.stderr).toContain("Erreur au démarrage de l'application KORVEL: ");
  });
});
