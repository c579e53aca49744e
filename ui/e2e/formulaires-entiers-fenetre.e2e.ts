// The five modules' record forms in the real window (WebKitGTK, whose fonts are wider than
// Chromium's), at the widths where a wide form's rows give each field least room: every
// placeholder, every choice of a list and every typed date shows whole inside its field. The
// engine itself says how wide each text is (a hidden copy laid out in the field's own font, and a
// list sized to its longest choice), not the form's own measures.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { listeModules } from '../core/modules/liste-modules';
import { garderCapture } from './outils/captures';
import { ouvrirModuleFenetre } from './outils/coquille';
import { ouvrirProgramme, type SessionFenetre } from './outils/fenetre';
import { cliquerParTexte } from './outils/gestes-fenetre';
import { preparerPosteFenetre } from './outils/poste-fenetre';

const LARGEURS = [1280, 1200, 1024, 768] as const;
const HAUTEUR = 900;
const DATE = '28/12/2026';
const FORMULAIRE = "document.querySelector('form.korvel-formulaire')";
const DEMANDE_ABANDON_SELECTEUR = '[role="alertdialog"]';
const DEMANDE_ABANDON = `document.querySelector('${DEMANDE_ABANDON_SELECTEUR}')`;

const poste = preparerPosteFenetre('formulaires-entiers');
let fenetre: SessionFenetre;

beforeAll(async () => {
  fenetre = await ouvrirProgramme(poste);
});

afterAll(async () => {
  await fenetre.fermer();
});

// Every empty date of the form gets a date typed in, as a person fills the form.
const SCRIPT_DATES = `
  const saisir = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
  for (const champ of document.querySelectorAll('form.korvel-formulaire .korvel-champ-date input')) {
    if (champ.value !== '') continue;
    saisir.call(champ, arguments[0]);
    champ.dispatchEvent(new Event('input', { bubbles: true }));
  }
  return true;`;

// Each text of the form wider than the room its field gives it: an input's placeholder and value
// against the room inside its padding, a list against the width it takes when sized to its choices.
const SCRIPT_TEXTES_COUPES = `
  const formulaire = document.querySelector('form.korvel-formulaire');
  const sonde = document.createElement('span');
  sonde.style.cssText = 'position: absolute; left: -10000px; top: 0; visibility: hidden; white-space: pre';
  document.body.appendChild(sonde);
  const POLICE = ['fontFamily', 'fontSize', 'fontWeight', 'fontStyle', 'fontStretch', 'fontVariantNumeric',
    'fontFeatureSettings', 'letterSpacing', 'wordSpacing', 'textTransform'];
  const largeurTexte = (champ, texte) => {
    const style = getComputedStyle(champ);
    for (const propriete of POLICE) sonde.style[propriete] = style[propriete];
    sonde.textContent = texte;
    return sonde.getBoundingClientRect().width;
  };
  const coupes = [];
  for (const champ of formulaire.querySelectorAll('input:not([type="checkbox"]):not([type="radio"]):not([type="date"])')) {
    const style = getComputedStyle(champ);
    const place = champ.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    for (const texte of [champ.placeholder, champ.value]) {
      const largeur = largeurTexte(champ, texte);
      if (texte !== '' && largeur > place + 0.5)
        coupes.push(champ.id + ' « ' + texte + ' » ' + Math.ceil(largeur) + ' > ' + Math.floor(place));
    }
  }
  for (const liste of formulaire.querySelectorAll('select')) {
    const entiere = liste.cloneNode(true);
    entiere.removeAttribute('id');
    entiere.style.cssText = 'position: absolute; left: -10000px; visibility: hidden; width: auto; min-width: 0; max-width: none';
    liste.parentElement.appendChild(entiere);
    const besoin = entiere.getBoundingClientRect().width;
    entiere.remove();
    const largeur = liste.getBoundingClientRect().width;
    if (besoin > largeur + 0.5) coupes.push(liste.id + ' (liste) ' + Math.ceil(besoin) + ' > ' + Math.floor(largeur));
  }
  sonde.remove();
  return coupes;`;

describe('formulaires des cinq modules dans la fenêtre', () => {
  it('montre entiers chaque texte indicatif, chaque choix et chaque date, de 1280 à 768 px', async () => {
    await ouvrirModuleFenetre(fenetre);
    const coupes: string[] = [];
    for (const module of listeModules) {
      await fenetre.redimensionner(LARGEURS[0], HAUTEUR);
      await fenetre.attendre(`window.innerWidth === ${String(LARGEURS[0])}`);
      await fenetre.cliquer(`.korvel-barre-laterale [data-cle="${module.id}"]`);
      const ajouter = `[aria-label="Ajouter ${module.objetCentral}"]`;
      await fenetre.attendre(`document.querySelector('${ajouter}')`, 30_000);
      await fenetre.cliquer(ajouter);
      await fenetre.attendre(FORMULAIRE);
      await fenetre.executer(SCRIPT_DATES, DATE);
      for (const largeur of LARGEURS) {
        await fenetre.redimensionner(largeur, HAUTEUR);
        await fenetre.attendre(`window.innerWidth === ${String(largeur)}`);
        // The rows are laid out again on the frame after a resize.
        await fenetre.executerAsync('requestAnimationFrame(() => requestAnimationFrame(() => arguments[0](true)));');
        const lieu = `${module.id} ${String(largeur)} px`;
        coupes.push(...(await fenetre.executer<string[]>(SCRIPT_TEXTES_COUPES)).map((coupe) => `${lieu} ${coupe}`));
        await garderCapture(`formulaires-entiers-fenetre-${module.id}-${String(largeur)}`, await fenetre.capture());
      }
      expect(await cliquerParTexte(fenetre, 'form.korvel-formulaire button', 'Annuler')).toBe(true);
      // A form with a date typed in asks first whether to drop it.
      await fenetre.attendre(`${DEMANDE_ABANDON} || !${FORMULAIRE}`);
      await cliquerParTexte(fenetre, `${DEMANDE_ABANDON_SELECTEUR} button`, 'Abandonner');
      await fenetre.attendre(`!${FORMULAIRE}`);
    }
    expect(coupes).toEqual([]);
  });
});
