// The record form's date fields in the real window (WebKitGTK, whose fonts are wider than
// Chromium's): at the widths where the sidebar leaves the form least room, a typed date shows
// whole, never "15/12/202".
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { demarrerAffichage, ouvrirProgramme, type Affichage, type SessionFenetre } from './outils/fenetre';
import { garderCapture } from './outils/captures';
import { ouvrirModuleFenetre } from './outils/coquille';

const LARGEURS = [1024, 1060, 1100, 1200] as const;
const HAUTEUR = 800;
const DATE = '15/12/2026';

let affichage: Affichage;
let dossier: string;
let fenetre: SessionFenetre;

beforeAll(async () => {
  affichage = await demarrerAffichage();
  dossier = await mkdtemp(join(tmpdir(), 'korvel-date-fenetre-'));
  fenetre = await ouvrirProgramme({
    affichage,
    environnement: { LOCALAPPDATA: join(dossier, 'local'), USERPROFILE: join(dossier, 'profil'), TMPDIR: dossier },
  });
});

afterAll(async () => {
  await fenetre.fermer();
  await affichage.arreter();
  await rm(dossier, { recursive: true, force: true });
});

// Each date input of the form whose typed text is wider than the room inside its borders.
const DATES_COUPEES = `
  const contexte = document.createElement('canvas').getContext('2d');
  return [...document.querySelectorAll('form.korvel-formulaire .korvel-champ-date input')].flatMap((champ) => {
    const style = getComputedStyle(champ);
    contexte.font = style.font;
    const texte = contexte.measureText(champ.value).width;
    const place = champ.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    return texte > place ? [champ.id + ' : ' + Math.round(texte) + ' > ' + Math.round(place)] : [];
  });`;

describe('champ date du formulaire dans la fenêtre', () => {
  it('montre la date entière dans le module 5 de 1024 à 1200 px', async () => {
    await ouvrirModuleFenetre(fenetre, 'module5');
    await fenetre.cliquer('button[aria-label="Ajouter Contrat ou cachet"]');
    await fenetre.attendre("document.querySelector('form.korvel-formulaire .korvel-champ-date input')");
    await fenetre.executer(
      `for (const champ of document.querySelectorAll('form.korvel-formulaire .korvel-champ-date input')) {
         champ.value = arguments[0]; champ.dispatchEvent(new Event('input', { bubbles: true }));
       } return true;`,
      DATE,
    );
    const coupees: string[] = [];
    for (const largeur of LARGEURS) {
      await fenetre.redimensionner(largeur, HAUTEUR);
      await fenetre.attendre(`window.innerWidth === ${String(largeur)}`);
      coupees.push(...(await fenetre.executer<string[]>(DATES_COUPEES)).map((c) => `${String(largeur)} px ${c}`));
      await garderCapture(`date-fenetre-module5-${String(largeur)}`, await fenetre.capture());
    }
    expect(coupees).toEqual([]);
  });
});
