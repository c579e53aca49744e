// Figures of the module screen with 5,000 records in Chromium on a real IndexedDB: opening the
// module (click on its access in the dashboard to the list on screen) and one character typed in the search field (key
// press to the updated list on screen), each as a ratio to a bare page of the same origin reading
// the table with one getAll and rendering the same rows in plain DOM (target: 2 ×). Build first
// (npm run build).
// Run: cd ui && npm run bench -- workspace
import { lancerChromiumPersistant } from '../../ui/e2e/outils/navigateur';
import { servirDossier } from '../../ui/e2e/outils/serveur-statique';
import { DOSSIER_DIST } from '../../ui/e2e/outils/chemins';
import { ouvrirModuleDepuisAccueil, selecteurAccesModule } from '../../ui/e2e/outils/coquille';
import { comparer } from '../outils/verdict';
import { pageListeNue } from './liste-nue';

const NOMBRE_ENREGISTREMENTS = 5000;
const ESSAIS = 10;
const BASE = 'korvel_com_korvel_scenarel';
const TABLE = 'creations_pieces_theatre';
const MODULE = 'module1';
const PAGE_NUE = 'liste-nue.html';
// Single characters typed into an empty search field: from "e" (nearly every record) to "7".
const TOUCHES = ['e', 't', 'a', '7', 'g', 'r', 'o', '2', 'm', 's'];

test('module de 5 000 enregistrements : ouverture et recherche', async () => {
  const { contexte, fermer } = await lancerChromiumPersistant();
  const serveur = await servirDossier(DOSSIER_DIST);
  try {
    const page = await contexte.newPage();
    await page.setViewportSize({ width: 1280, height: 900 });
    // Marks the first click of the page and the moment the list first shows rows, once that frame
    // is painted.
    await page.addInitScript(() => {
      const fenetre = window as unknown as { __listeAffichee?: number; __clic?: number };
      document.addEventListener(
        'click',
        () => {
          fenetre.__clic ??= performance.now();
        },
        { capture: true },
      );
      new MutationObserver((_m, observateur) => {
        if (document.querySelector('tr[data-ligne]')) {
          observateur.disconnect();
          requestAnimationFrame(() => {
            fenetre.__listeAffichee = performance.now();
          });
        }
      }).observe(document, { childList: true, subtree: true });
    });
    await page.goto(serveur.adresse);
    await ouvrirModuleDepuisAccueil(page, MODULE);
    await page.getByText('Aucun élément enregistré', { exact: false }).waitFor();
    await page.evaluate(
      async ([base, table, nombre]) => {
        const genres = ['Comédie satirique populaire', 'Drame contemporain africain', 'Conte théâtralisé & Griot'];
        const statuts = ['En tournée', 'En répétition', "À l'affiche", 'En écriture', 'Au répertoire'];
        const ouverture = indexedDB.open(base);
        await new Promise((resolve) => (ouverture.onsuccess = resolve));
        const db = ouverture.result;
        const transaction = db.transaction(table, 'readwrite');
        for (let i = 0; i < nombre; i += 1) {
          const date = new Date(Date.UTC(2026, 0, 1) + i * 60_000).toISOString();
          transaction.objectStore(table).put({
            id: `bench-${i}`,
            code_piece: `CAI-2026-${String(i).padStart(4, '0')}`,
            date_creation: `${String((i % 28) + 1).padStart(2, '0')}/${String((i % 12) + 1).padStart(2, '0')}/2026`,
            titre_spectacle: `Théâtre n° ${i} — ${['Les Tambours', 'Le Mariage', 'La Voix', 'Le Griot'][i % 4]}`,
            auteur_dramaturge: `Auteur ${i % 97}`,
            genre_dramatique: genres[i % genres.length],
            duree_minutes: 40 + (i % 60),
            nb_artistes: 2 + (i % 9),
            budget_montage: 10_000 * (i % 250),
            statut: statuts[i % statuts.length],
            observations: 'Notes de mise en scène.',
            cree_le: date,
            modifie_le: date,
            version_enregistrement: 1,
            op_uuid: `op-${i}`,
            est_exemple: false,
            est_formation: false,
          });
        }
        await new Promise((resolve) => (transaction.oncomplete = resolve));
        db.close();
      },
      [BASE, TABLE, NOMBRE_ENREGISTREMENTS] as const,
    );

    const listeAffichee = async () => {
      await page.waitForFunction(
        () => (window as unknown as { __listeAffichee?: number }).__listeAffichee !== undefined,
      );
      return page.evaluate(() => {
        const fenetre = window as unknown as { __listeAffichee: number; __clic?: number };
        return fenetre.__listeAffichee - (fenetre.__clic ?? 0);
      });
    };
    // A reload keeps the window's session: the application opens on the dashboard. Like the bare
    // page waiting for its title, the wait runs in the page's own world: the driver's helper script
    // for that world is then compiled before the click (14-22 ms of the page's thread), not while
    // the module reads its records.
    const ouvrirModule = async () => {
      await page.goto(serveur.adresse);
      await page.waitForFunction((acces) => document.querySelector(acces) !== null, selecteurAccesModule(MODULE));
      await page.locator(selecteurAccesModule(MODULE)).click();
      const duree = await listeAffichee();
      await page.getByText(`${NOMBRE_ENREGISTREMENTS} éléments`).waitFor();
      return duree;
    };
    const ouvrirPageNue = async () => {
      await page.goto(`${serveur.adresse}/${PAGE_NUE}`);
      await page.waitForFunction(() => document.title === 'Liste nue prête');
      await page.locator('#ouvrir').click();
      return listeAffichee();
    };
    await ouvrirModule();
    const lignes = await page.locator('tr[data-ligne]').count();
    await page.route(`**/${PAGE_NUE}`, (route) =>
      route.fulfill({ contentType: 'text/html', body: pageListeNue(BASE, TABLE, lignes) }),
    );
    console.log(`Lignes rendues par la liste du module (et par la page nue) : ${lignes}`);

    // Interleaved, so that a busy moment of the shared machine weighs on both alike.
    const ouvertures: number[] = [];
    const ouverturesNues: number[] = [];
    for (let essai = 0; essai < ESSAIS; essai += 1) {
      ouvertures.push(await ouvrirModule());
      ouverturesNues.push(await ouvrirPageNue());
    }
    await ouvrirModule();

    // From the key press to just after the frame that shows the list for the new search text, on
    // either page: the module renders in a microtask after the input event, the bare page in its
    // input listener. The listeners are in place before the key is sent.
    const mesurerFrappes = async (recherche: ReturnType<typeof page.locator>, vider: () => Promise<void>) => {
      const durees: number[] = [];
      for (const touche of TOUCHES) {
        await recherche.fill('');
        await vider();
        await recherche.focus();
        await page.evaluate(() => {
          const fenetre = window as unknown as { __frappe?: Promise<number> };
          fenetre.__frappe = new Promise<number>((resolve) => {
            let debut = 0;
            document.addEventListener('keydown', () => (debut = performance.now()), { once: true, capture: true });
            document.addEventListener(
              'input',
              () => {
                requestAnimationFrame(() => {
                  setTimeout(() => {
                    resolve(performance.now() - debut);
                  }, 0);
                });
              },
              { once: true, capture: true },
            );
          });
        });
        await page.keyboard.press(touche);
        durees.push(await page.evaluate(() => (window as unknown as { __frappe: Promise<number> }).__frappe));
      }
      return durees;
    };
    const frappes = await mesurerFrappes(page.getByRole('searchbox'), async () => {
      await page.getByText(`${NOMBRE_ENREGISTREMENTS} éléments`).waitFor();
    });
    await ouvrirPageNue();
    const frappesNues = await mesurerFrappes(page.locator('#recherche'), async () => {
      await page.waitForFunction((n) => document.querySelectorAll('tr[data-ligne]').length === n, lignes);
    });

    const arrondies = (valeurs: number[]) => valeurs.map(Math.round).join(', ');
    console.log(`Ouverture (clic → liste affichée), module : ${arrondies(ouvertures)} ms`);
    console.log(`Ouverture, page nue : ${arrondies(ouverturesNues)} ms`);
    console.log(`Frappe dans la recherche (« ${TOUCHES.join(' ')} ») : ${arrondies(frappes)} ms`);
    console.log(`Frappe, page nue : ${arrondies(frappesNues)} ms`);
    comparer('module 5 000 : ouverture / getAll + lignes en DOM nu', ouvertures, ouverturesNues, 2);
    comparer('module 5 000 : frappe de recherche / filtre + lignes en DOM nu', frappes, frappesNues, 2);
  } finally {
    await fermer();
    await serveur.arreter();
  }
});
