// Figures of the module screen with 5,000 records in Chromium on a real IndexedDB: opening the
// module (navigation to the list on screen) and one character typed in the search field (key
// press to the updated list on screen). Targets: 300 ms and 100 ms. Build first (npm run build).
// Run: cd ui && npm run bench -- workspace
import { lancerChromiumPersistant } from '../../ui/e2e/outils/navigateur';
import { servirDossier } from '../../ui/e2e/outils/serveur-statique';
import { DOSSIER_DIST } from '../../ui/e2e/outils/chemins';
import { mediane } from '../outils/statistiques';

const NOMBRE_ENREGISTREMENTS = 5000;
const ESSAIS = 10;
const BASE = 'korvel_com_korvel_scenarel';
const TABLE = 'creations_pieces_theatre';
// Single characters typed into an empty search field: from "e" (nearly every record) to "7".
const TOUCHES = ['e', 't', 'a', '7', 'g', 'r', 'o', '2', 'm', 's'];

test('module de 5 000 enregistrements : ouverture et recherche', async () => {
  const { contexte, fermer } = await lancerChromiumPersistant();
  const serveur = await servirDossier(DOSSIER_DIST);
  try {
    const page = await contexte.newPage();
    await page.setViewportSize({ width: 1280, height: 900 });
    // Marks the moment the list first shows rows, then waits for that frame to be painted.
    await page.addInitScript(() => {
      const fenetre = window as unknown as { __listeAffichee?: number };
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

    const ouvertures: number[] = [];
    for (let essai = 0; essai < ESSAIS; essai += 1) {
      await page.reload();
      await page.waitForFunction(
        () => (window as unknown as { __listeAffichee?: number }).__listeAffichee !== undefined,
      );
      await page.getByText(`${NOMBRE_ENREGISTREMENTS} éléments`).waitFor();
      ouvertures.push(await page.evaluate(() => (window as unknown as { __listeAffichee: number }).__listeAffichee));
    }

    const frappes: number[] = [];
    const recherche = page.getByRole('searchbox');
    for (const touche of TOUCHES) {
      await recherche.fill('');
      await page.getByText(`${NOMBRE_ENREGISTREMENTS} éléments`).waitFor();
      await recherche.focus();
      // From the key press to just after the frame that shows the list for the new search text
      // (the list is rendered in a microtask after the input event, before that frame). The
      // listeners are in place before the key is sent.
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
      frappes.push(await page.evaluate(() => (window as unknown as { __frappe: Promise<number> }).__frappe));
    }

    console.log(`Ouverture (navigation → liste affichée) : ${ouvertures.map(Math.round).join(', ')} ms`);
    console.log(`Médiane sur ${ESSAIS} : ${Math.round(mediane(ouvertures))} ms (cible < 300 ms)`);
    console.log(`Frappe dans la recherche (« ${TOUCHES.join(' ')} ») : ${frappes.map(Math.round).join(', ')} ms`);
    console.log(`Médiane sur ${TOUCHES.length} : ${Math.round(mediane(frappes))} ms (cible < 100 ms)`);
  } finally {
    await fermer();
    await serveur.arreter();
  }
});
