// The narrowest phones: every settings tab within the screen, and the context bar's screen name
// whole (on two lines if need be), never cut with an ellipsis.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { servirInterface, type InterfaceServie } from './outils/interface-chromium';
import { entrerCommeProprietaire } from './outils/compte';
import { garderCapture } from './outils/captures';

let interfaceServie: InterfaceServie;

beforeAll(async () => {
  interfaceServie = await servirInterface();
});

afterAll(async () => {
  await interfaceServie.fermer();
});

// The buttons whose labels wrapped on a 360 px phone.
const BOUTONS_SUR_UNE_LIGNE =
  /^(Activer le partage Wi-Fi local|Aperçu & PDF A4|Imprimer|Exporter sauvegarde AES-256-GCM)$/u;
// Room the closed choice keeps for its arrow.
const LARGEUR_FLECHE_PX = 20;

async function aller(page: Page, cle: string): Promise<void> {
  await page.getByRole('button', { name: 'Modules', exact: true }).click();
  await page.locator(`.korvel-tiroir [data-cle="${cle}"]`).click();
  await page.locator('.korvel-barre-contextuelle-titre').waitFor();
}

describe('petits écrans', () => {
  it.each([360, 390])('à %i px, onglets des paramètres et titres de la barre de contexte entiers', async (largeur) => {
    const page = await interfaceServie.navigateur.newPage({ viewport: { width: largeur, height: 800 } });
    await page.goto(interfaceServie.serveur.adresse);
    await entrerCommeProprietaire(page);
    await page.getByText('Accès rapide aux cinq modules').waitFor();

    for (const cle of ['equipe', 'journal', 'mises_a_jour', 'parametres']) {
      await aller(page, cle);
      // A button's label on one line: the lines its text boxes sit on, counted.
      const boutonsSurDeuxLignes = () =>
        page.locator('.korvel-page .korvel-bouton:visible', { hasText: BOUTONS_SUR_UNE_LIGNE }).evaluateAll((boutons) =>
          boutons
            .filter((bouton) => {
              // Laid out for real: parts of a page far below the fold may be drawn only once near.
              bouton.scrollIntoView({ block: 'center' });
              const lignes = new Set<number>();
              const parcours = document.createTreeWalker(bouton, NodeFilter.SHOW_TEXT);
              for (let noeud = parcours.nextNode(); noeud; noeud = parcours.nextNode()) {
                const plage = document.createRange();
                plage.selectNodeContents(noeud);
                for (const boite of plage.getClientRects()) if (boite.width > 0) lignes.add(Math.round(boite.bottom));
              }
              return lignes.size > 1;
            })
            .map((bouton) => bouton.textContent),
        );
      // Polled: a screen's own styles arrive just after its first drawing.
      await expect.poll(boutonsSurDeuxLignes, { message: cle }).toEqual([]);
      const titre = page.locator('.korvel-barre-contextuelle-titre');
      const coupe = await titre.evaluate(
        (element) => element.scrollHeight > element.clientHeight + 1 || element.scrollWidth > element.clientWidth + 1,
      );
      expect(coupe, `${cle} : ${String(await titre.textContent())}`).toBe(false);
      await garderCapture(`petit-ecran-${cle}-${String(largeur)}`, await page.screenshot());
    }
    await aller(page, 'parametres');
    await page.getByRole('tab', { name: 'Affichage' }).waitFor();
    const bordsOnglets = await page
      .getByRole('tab')
      .evaluateAll((onglets) => onglets.map((onglet) => onglet.getBoundingClientRect().right));
    expect(Math.max(...bordsOnglets)).toBeLessThanOrEqual(largeur);
    await garderCapture(`petit-ecran-parametres-${String(largeur)}`, await page.screenshot());

    await page.close();
  });

  it.each([360, 390])(
    'à %i px, l’assistant garde « * » avec son libellé et montre le pays choisi entier',
    async (largeur) => {
      const page = await interfaceServie.navigateur.newPage({ viewport: { width: largeur, height: 800 } });
      await page.goto(interfaceServie.serveur.adresse);
      await page.getByText("Initialisation de l'appareil maître").waitFor();
      const mesure = await page.evaluate((fleche) => {
        const libelle = document.querySelector('label[for="korvel-assistant-pays"]');
        const texte = libelle?.textContent ?? '';
        // The last character ("*") and the one before its space, on the same line or not.
        const hauts: number[] = [];
        const parcours = document.createTreeWalker(libelle ?? document.body, NodeFilter.SHOW_TEXT);
        const noeuds: Text[] = [];
        for (let noeud = parcours.nextNode(); noeud; noeud = parcours.nextNode()) noeuds.push(noeud as Text);
        const dernier = noeuds.at(-1);
        if (dernier) {
          const fin = dernier.data.lastIndexOf('*');
          for (const debut of [fin, fin - 2]) {
            const plage = document.createRange();
            plage.setStart(dernier, debut);
            plage.setEnd(dernier, debut + 1);
            hauts.push(plage.getBoundingClientRect().top);
          }
        }
        const choix = document.getElementById('korvel-assistant-pays') as HTMLSelectElement;
        const style = getComputedStyle(choix);
        const contexte = document.createElement('canvas').getContext('2d');
        if (contexte) contexte.font = `${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
        const largeurTexte = contexte?.measureText(choix.selectedOptions[0]?.textContent ?? '').width ?? 0;
        const place = choix.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight) - fleche;
        return { texte, hauts, largeurTexte, place };
      }, LARGEUR_FLECHE_PX);
      expect(mesure.texte).toBe('Pays et devise (CFA / RDC hors ligne) *');
      expect(mesure.hauts[0]).toBe(mesure.hauts[1]);
      expect(mesure.largeurTexte).toBeLessThanOrEqual(mesure.place);
      await garderCapture(`petit-ecran-assistant-${String(largeur)}`, await page.screenshot());
      await page.close();
    },
  );
});
