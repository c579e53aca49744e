// Figures of the troupe's agenda in Chromium on a real IndexedDB, with 5,000 records in each of
// modules 2, 3 and 5 spread over November, December and January (about 5,000 entries a month):
// opening the agenda from the sidebar (click to the month on screen, target 150 ms) and changing
// month (click to the other month on screen, target 50 ms), each as a ratio to a bare page of the
// same origin doing the same work in plain DOM (target 2 ×): for the opening, the month's indexed
// reads and its drawing; for a change to a month already read ahead, the drawing; for the first
// change right after the opening, whose month is still being read ahead, the read and the drawing,
// toward the next month and toward the previous one.
// The former anchor of the opening, a bare page reading the three tables whole, is printed for
// comparison. Build first (npm run build). Run: cd ui && npm run bench -- agenda
import { lancerChromiumPersistant } from '../../ui/e2e/outils/navigateur';
import { servirDossier } from '../../ui/e2e/outils/serveur-statique';
import { DOSSIER_DIST } from '../../ui/e2e/outils/chemins';
import { entrerCommeProprietaire } from '../../ui/e2e/outils/compte';
import { plagesDatesDuMois } from '../../ui/core/donnees/plages-dates';
import { moduleParId } from '../../ui/core/modules/liste-modules';
import { mediane } from '../outils/statistiques';
import { comparer } from '../outils/verdict';
import { pageAgendaNue, type LectureNue } from './agenda-nue';

const PAR_MODULE = 5000;
const ESSAIS = 10;
const BASE = 'korvel_com_korvel_scenarel';
const pageNue = (lecture: LectureNue) => `agenda-nue-${lecture}.html`;
const MOIS_LUS = [
  [2026, 11],
  [2026, 12],
  [2027, 1],
] as const;
const PLAGES = Object.fromEntries(
  MOIS_LUS.map(([annee, mois]) => [`${String(annee)}-${String(mois)}`, plagesDatesDuMois(annee, mois)]),
);
const table = (id: string) => moduleParId(id)?.table ?? '';
const TABLES = [
  [table('module2'), 'date_seance'],
  [table('module3'), 'date_spectacle'],
  [table('module5'), 'date_operation'],
] as const;

test('agenda de 3 × 5 000 enregistrements : ouverture et changement de mois', async () => {
  const { contexte, fermer } = await lancerChromiumPersistant();
  const serveur = await servirDossier(DOSSIER_DIST);
  try {
    const page = await contexte.newPage();
    await page.clock.setFixedTime(new Date('2026-12-14T10:00:00'));
    await page.setViewportSize({ width: 1280, height: 900 });
    // Marks the first click of the page and the moment a month grid first shows, once painted.
    await page.addInitScript(() => {
      const fenetre = window as unknown as { __moisAffiche?: number; __clic?: number };
      document.addEventListener('click', () => (fenetre.__clic ??= performance.now()), { capture: true });
      new MutationObserver((_m, observateur) => {
        if (document.querySelector('td[data-jour], td[data-jour-nu]')) {
          observateur.disconnect();
          requestAnimationFrame(() => (fenetre.__moisAffiche = performance.now()));
        }
      }).observe(document, { childList: true, subtree: true });
    });
    await page.goto(serveur.adresse);
    await entrerCommeProprietaire(page);
    await page.evaluate(
      async ([base, tables, n]) => {
        const mois = ['11/2026', '12/2026', '01/2027'];
        const ouverture = indexedDB.open(base);
        await new Promise((resolve) => (ouverture.onsuccess = resolve));
        const db = ouverture.result;
        const transaction = db.transaction(
          tables.map(([t]) => t),
          'readwrite',
        );
        for (const [t, cleDate] of tables) {
          for (let i = 0; i < n; i += 1) {
            const date = new Date(Date.UTC(2026, 10, 1) + i * 60_000).toISOString();
            transaction.objectStore(t).put({
              id: `${t}-${String(i)}`,
              [cleDate]: `${String((i % 28) + 1).padStart(2, '0')}/${mois[i % 3] ?? ''}`,
              piece_travaillee: `Pièce ${String(i % 40)}`,
              spectacle_joue: `Spectacle ${String(i % 40)}`,
              partenaire_artiste: `Partenaire ${String(i % 40)}`,
              lieu_plateau: `Salle ${String(i % 7)}`,
              lieu_diffusion: `Centre ${String(i % 9)}`,
              etape_travail: 'Filage intégral costumes',
              montant_attendu: 100_000,
              montant_verse: 40_000,
              reste_a_payer: 60_000,
              statut: i % 10 === 0 ? 'Reportée' : 'Programmée',
              cree_le: date,
              modifie_le: date,
              version_enregistrement: 1,
              op_uuid: `op-${t}-${String(i)}`,
              est_exemple: false,
              est_formation: false,
            });
          }
        }
        await new Promise((resolve) => (transaction.oncomplete = resolve));
        db.close();
      },
      [BASE, TABLES, PAR_MODULE] as const,
    );

    const moisAffiche = async () => {
      await page.waitForFunction(() => (window as unknown as { __moisAffiche?: number }).__moisAffiche !== undefined);
      return page.evaluate(() => {
        const fenetre = window as unknown as { __moisAffiche: number; __clic?: number };
        return fenetre.__moisAffiche - (fenetre.__clic ?? 0);
      });
    };
    // A reload keeps the window's session: the application opens on the dashboard. Like the bare
    // page waiting for its title, the wait runs in the page's own world, so that the driver's
    // script for that world is compiled before the click, not during the measured time.
    const ouvrirAgenda = async () => {
      await page.goto(serveur.adresse);
      await page.waitForFunction(() => document.querySelector('.korvel-barre-laterale [data-cle="agenda"]') !== null);
      await page.locator('.korvel-barre-laterale [data-cle="agenda"]').click();
      const duree = await moisAffiche();
      await page.locator('.korvel-agenda-mois', { hasText: 'Décembre 2026' }).waitFor();
      return duree;
    };
    const ouvrirPageNue = async (lecture: LectureNue) => {
      await page.goto(`${serveur.adresse}/${pageNue(lecture)}`);
      await page.waitForFunction(() => document.title === 'Agenda nu prêt');
      await page.locator('#ouvrir').click();
      return moisAffiche();
    };
    for (const lecture of ['mois', 'tout'] as const) {
      await page.route(`**/${pageNue(lecture)}`, (route) =>
        route.fulfill({ contentType: 'text/html', body: pageAgendaNue(BASE, TABLES, lecture, PLAGES) }),
      );
    }
    await ouvrirAgenda();
    const entrees = await page.locator('.korvel-agenda-entree').count();
    const jours = await page.locator('td[data-jour]').count();
    console.log(`Agenda de décembre : ${String(jours)} jours, ${String(entrees)} entrées dessinées`);

    const ouvertures: number[] = [];
    const ouverturesNues: number[] = [];
    const ouverturesToutes: number[] = [];
    for (let essai = 0; essai < ESSAIS; essai += 1) {
      ouvertures.push(await ouvrirAgenda());
      ouverturesNues.push(await ouvrirPageNue('mois'));
      ouverturesToutes.push(await ouvrirPageNue('tout'));
    }

    // From the click to just after the frame that shows the other month's grid.
    const mesurerClic = (selecteur: string, moisAttendu: string) =>
      page.evaluate(
        ([s, attendu]) =>
          new Promise<number>((resolve) => {
            const cible = document.querySelector(s) as HTMLElement;
            const grilleAttendue = `.korvel-agenda[data-mois="${attendu}"]:not([aria-busy]) td[data-jour]`;
            const debut = performance.now();
            new MutationObserver((_m, observateur) => {
              if (!document.querySelector(grilleAttendue)) return;
              observateur.disconnect();
              requestAnimationFrame(() => {
                setTimeout(() => {
                  resolve(performance.now() - debut);
                }, 0);
              });
            }).observe(document.body, { childList: true, attributes: true, subtree: true });
            cible.click();
          }),
        [selecteur, moisAttendu] as const,
      );
    const suivant = 'button[aria-label="Mois suivant"]';
    const precedent = 'button[aria-label="Mois précédent"]';
    // The first change right after the opening: January is still being read ahead.
    const premiersChangements: number[] = [];
    for (let essai = 0; essai < ESSAIS; essai += 1) {
      await ouvrirAgenda();
      premiersChangements.push(await mesurerClic(suivant, '2027-01'));
    }
    // The same toward the month before: the reading ahead serves both neighbours.
    const premiersRetours: number[] = [];
    for (let essai = 0; essai < ESSAIS; essai += 1) {
      await ouvrirAgenda();
      premiersRetours.push(await mesurerClic(precedent, '2026-11'));
    }
    await ouvrirAgenda();
    const changements: number[] = [];
    for (let essai = 0; essai < ESSAIS; essai += 1) {
      const avant = essai % 2 === 0;
      changements.push(await mesurerClic(avant ? suivant : precedent, avant ? '2027-01' : '2026-12'));
    }
    const changerNu = async (lecture: LectureNue) => {
      await ouvrirPageNue(lecture);
      const durees: number[] = [];
      for (let essai = 0; essai < ESSAIS; essai += 1) {
        durees.push(
          await page.evaluate(
            ([annee, mois]) =>
              new Promise<number>((resolve) => {
                const debut = performance.now();
                void (window as unknown as { changerNu: (a: number, m: number) => Promise<void> })
                  .changerNu(annee, mois)
                  .then(() => {
                    requestAnimationFrame(() => {
                      setTimeout(() => {
                        resolve(performance.now() - debut);
                      }, 0);
                    });
                  });
              }),
            essai % 2 === 0 ? ([2027, 1] as const) : ([2026, 12] as const),
          ),
        );
      }
      return durees;
    };
    const changementsDessin = await changerNu('tout');
    const changementsLecture = await changerNu('mois');

    const arrondies = (valeurs: number[]) => valeurs.map(Math.round).join(', ');
    console.log(`Ouverture (clic → mois affiché), agenda : ${arrondies(ouvertures)} ms (cible 150 ms)`);
    console.log(`Ouverture, page nue lisant le mois par les index : ${arrondies(ouverturesNues)} ms`);
    console.log(`Ouverture, page nue lisant les tables entières : ${arrondies(ouverturesToutes)} ms`);
    console.log(`Changement de mois lu d’avance, agenda : ${arrondies(changements)} ms (cible 50 ms)`);
    console.log(`Premier changement après l’ouverture, agenda : ${arrondies(premiersChangements)} ms`);
    console.log(`Premier retour au mois précédent après l’ouverture, agenda : ${arrondies(premiersRetours)} ms`);
    console.log(`Changement de mois, page nue (dessin seul) : ${arrondies(changementsDessin)} ms`);
    console.log(`Changement de mois, page nue (lecture et dessin) : ${arrondies(changementsLecture)} ms`);
    console.log(
      `Pour mémoire, ouverture / page nue lisant les tables entières : ` +
        `${(mediane(ouvertures) / mediane(ouverturesToutes)).toFixed(2)} ×`,
    );
    comparer('agenda 3 × 5 000 : ouverture / mois lu par index + DOM nu', ouvertures, ouverturesNues, 2);
    comparer('agenda 3 × 5 000 : changement de mois lu d’avance / DOM nu', changements, changementsDessin, 2);
    comparer(
      'agenda 3 × 5 000 : premier changement / mois lu par index + DOM nu',
      premiersChangements,
      changementsLecture,
      2,
    );
    comparer(
      'agenda 3 × 5 000 : premier retour au mois précédent / mois lu par index + DOM nu',
      premiersRetours,
      changementsLecture,
      2,
    );
  } finally {
    await fermer();
    await serveur.arreter();
  }
});
