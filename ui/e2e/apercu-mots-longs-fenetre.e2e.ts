// The A4 preview in the real window, with long unbroken words among ordinary ones in a list: a word
// breaks only when it is wider than its cell and nothing is drawn past its cell, at a phone's, a
// tablet's and a desktop's width.
import { describe, expect, it } from 'vitest';
import { garderCapture } from './outils/captures';
import { ouvrirModuleFenetre } from './outils/coquille';
import { preparerFenetreProprietaire, type FenetreProprietaire } from './outils/fenetre-proprietaire';
import { fichesMotsLongs } from './outils/fiches-mots-longs';
import { cliquerParTexte } from './outils/gestes-fenetre';
import { BASE_APPLICATION, SCRIPT_ECRITURE_BASE } from './outils/lecture-base';
import { motsHorsDeLeurCellule } from './outils/mots-coupes';

const TABLE = 'creations_pieces_theatre';
const MESURE = `return (${motsHorsDeLeurCellule.toString()})('.korvel-a4-tableau th, .korvel-a4-tableau td');`;

let proprietaire: FenetreProprietaire;
preparerFenetreProprietaire('korvel-apercu-mots-longs-', (ouverte) => {
  proprietaire = ouverte;
});

const cliquerTexte = (selecteur: string, texte: string) => cliquerParTexte(proprietaire.fenetre, selecteur, texte);

describe('aperçu A4 et mots longs dans la fenêtre', () => {
  it('à 390, 1024 et 1280 px, en paysage et en portrait, aucun mot coupé qui tiendrait dans sa cellule, rien hors de la sienne', async () => {
    const { fenetre } = proprietaire;
    await ouvrirModuleFenetre(fenetre, 'module1');
    await fenetre.attendre("document.body.textContent.includes('Aucun élément enregistré')", 30_000);
    expect(
      await fenetre.executerAsync(SCRIPT_ECRITURE_BASE, {
        base: BASE_APPLICATION,
        table: TABLE,
        fiches: fichesMotsLongs(),
      }),
    ).toBe(true);
    await fenetre.executer('location.reload(); return true;');
    await ouvrirModuleFenetre(fenetre, 'module1');
    await fenetre.attendre("document.body.textContent.includes('ML-4')", 30_000);
    expect(await cliquerTexte('button', 'PDF / Imprimer la liste')).toBe(true);
    await fenetre.attendre("document.querySelector('.korvel-a4-tableau')", 30_000);
    for (const orientation of ['Paysage', 'Portrait']) {
      expect(await cliquerTexte('.korvel-visionneuse button', orientation)).toBe(true);
      for (const largeur of [390, 1024, 1280]) {
        await fenetre.redimensionner(largeur, 900);
        expect(await cliquerTexte('.korvel-visionneuse button', 'Largeur')).toBe(true);
        await fenetre.attendre("document.querySelectorAll('.korvel-a4-tableau tbody tr').length >= 5");
        const mesure = await fenetre.executer<{ coupes: string[]; debordants: string[] }>(MESURE);
        await garderCapture(
          `apercu-mots-longs-fenetre-${orientation.toLowerCase()}-${String(largeur)}`,
          await fenetre.capture(),
        );
        expect(mesure, `${orientation} ${String(largeur)} px`).toEqual({ coupes: [], debordants: [] });
      }
    }
  }, 120_000);
});
