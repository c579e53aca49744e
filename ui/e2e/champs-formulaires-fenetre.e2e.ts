// The fields of the owner's forms in the real window (WebKitGTK, whose fonts are wider than
// Chromium's). In the five modules' record forms, at the widths where a wide form's rows give each
// field least room, every placeholder, every choice of a list and every date (today's, which a new
// record proposes) shows whole inside its field, and no label is broken inside a word: the engine
// itself says how wide each text is (a hidden copy laid out in the field's own font, and a list
// sized to its longest choice), not the form's own measures. The troupe's forms (a member and an
// unavailability, a series of rehearsals) give their inputs, dates and lists the one height of the
// record forms' fields.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { listeModules } from '../core/modules/liste-modules';
import { garderCapture } from './outils/captures';
import { entrerCommeProprietaireFenetre } from './outils/compte';
import type { DefinitionModule } from '../core/modules/types';
import { ouvrirProgramme, type SessionFenetre } from './outils/fenetre';
import { cliquerParTexte } from './outils/gestes-fenetre';
import { preparerPosteFenetre } from './outils/poste-fenetre';

const LARGEURS = [1280, 1200, 1024, 768] as const;
const HAUTEUR = 900;
const FORMULAIRE = "document.querySelector('form.korvel-formulaire')";
const DEMANDE_ABANDON_SELECTEUR = '[role="alertdialog"]';
const DEMANDE_ABANDON = `document.querySelector('${DEMANDE_ABANDON_SELECTEUR}')`;

const poste = preparerPosteFenetre('champs-formulaires');
let fenetre: SessionFenetre;

beforeAll(async () => {
  fenetre = await ouvrirProgramme(poste);
  await entrerCommeProprietaireFenetre(fenetre);
});

afterAll(async () => {
  await fenetre.fermer();
});

// Each text of the form wider than the room its field gives it: an input's placeholder and value
// against the room inside its padding, a list against the width it takes when sized to its choices,
// a label's word against the label's own width.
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
  // A label may wrap between its words, never inside one (the star is bound to the last word).
  for (const libelle of formulaire.querySelectorAll('.korvel-champ-libelle-texte')) {
    const place = libelle.getBoundingClientRect().width;
    for (const mot of libelle.textContent.split(/[ \\t\\n]+/u)) {
      const largeur = largeurTexte(libelle, mot);
      if (largeur > place + 0.5) coupes.push('libellé « ' + mot + ' » ' + Math.ceil(largeur) + ' > ' + Math.floor(place));
    }
  }
  sonde.remove();
  return coupes;`;

// The height of each input and list inside `racine`, keyed by the field's id or label.
const SCRIPT_HAUTEURS = `
  const champs = document.querySelector(arguments[0]).querySelectorAll('input, select');
  return [...champs]
    .filter((champ) => champ.type !== 'checkbox' && champ.offsetWidth > 1)
    .map((champ) => [champ.id || champ.closest('label')?.querySelector('span')?.textContent, champ.getBoundingClientRect().height]);`;

async function hauteursDans(racine: string): Promise<[string, number][]> {
  await fenetre.attendre(`document.querySelector('${racine}')`);
  return fenetre.executer<[string, number][]>(SCRIPT_HAUTEURS, racine);
}

async function afficherLargeur(largeur: number): Promise<void> {
  await fenetre.redimensionner(largeur, HAUTEUR);
  await fenetre.attendre(`window.innerWidth === ${String(largeur)}`);
  // The rows are laid out again on the frame after a resize.
  await fenetre.executerAsync('requestAnimationFrame(() => requestAnimationFrame(() => arguments[0](true)));');
}

async function ouvrirFormulaire(module: DefinitionModule): Promise<void> {
  await fenetre.cliquer(`.korvel-barre-laterale [data-cle="${module.id}"]`);
  const ajouter = `[aria-label="Ajouter ${module.objetCentral}"]`;
  await fenetre.attendre(`document.querySelector('${ajouter}')`, 30_000);
  await fenetre.cliquer(ajouter);
  await fenetre.attendre(FORMULAIRE);
}

async function fermerFormulaire(): Promise<void> {
  expect(await cliquerParTexte(fenetre, 'form.korvel-formulaire button', 'Annuler')).toBe(true);
  // A form changed since it opened asks first whether to drop it.
  await fenetre.attendre(`${DEMANDE_ABANDON} || !${FORMULAIRE}`);
  await cliquerParTexte(fenetre, `${DEMANDE_ABANDON_SELECTEUR} button`, 'Abandonner');
  await fenetre.attendre(`!${FORMULAIRE}`);
}

describe('champs des formulaires dans la fenêtre', () => {
  it('montre entiers chaque texte indicatif, chaque choix, chaque date et chaque mot des libellés, de 1280 à 768 px', async () => {
    const coupes: string[] = [];
    for (const module of listeModules) {
      await afficherLargeur(LARGEURS[0]);
      await ouvrirFormulaire(module);
      for (const largeur of LARGEURS) {
        await afficherLargeur(largeur);
        const lieu = `${module.id} ${String(largeur)} px`;
        coupes.push(...(await fenetre.executer<string[]>(SCRIPT_TEXTES_COUPES)).map((coupe) => `${lieu} ${coupe}`));
        await garderCapture(`champs-formulaires-fenetre-${module.id}-${String(largeur)}`, await fenetre.capture());
      }
      await fermerFormulaire();
    }
    expect(coupes).toEqual([]);
  });

  it('donne une seule hauteur aux champs, dates et listes des fiches et des formulaires de la troupe', async () => {
    await afficherLargeur(LARGEURS[0]);
    const champs: [string, number][] = [];
    for (const module of listeModules) {
      await ouvrirFormulaire(module);
      champs.push(...(await hauteursDans('form.korvel-formulaire')));
      await fermerFormulaire();
    }

    await fenetre.cliquer('.korvel-barre-laterale [data-cle="module2"]');
    await fenetre.attendre('document.querySelector(\'.korvel-ecran-module[data-vue="liste"]\')', 30_000);
    expect(await cliquerParTexte(fenetre, '.korvel-ecran-module button', 'Créer une série')).toBe(true);
    champs.push(...(await hauteursDans('.korvel-troupe-serie')));
    await garderCapture('champs-formulaires-fenetre-serie', await fenetre.capture());
    await cliquerParTexte(fenetre, `${DEMANDE_ABANDON_SELECTEUR} button`, 'Annuler');

    await fenetre.cliquer('.korvel-barre-laterale [data-cle="troupe"]');
    await fenetre.attendre("document.querySelector('section.korvel-troupe:not([aria-busy])')", 30_000);
    await cliquerParTexte(fenetre, 'button', 'Nouveau membre');
    await fenetre.attendre("document.querySelector('form.korvel-troupe-formulaire')");
    await cliquerParTexte(fenetre, 'form.korvel-troupe-formulaire button', 'Ajouter une indisponibilité');
    await fenetre.attendre("document.getElementById('korvel-troupe-debut-0')");
    champs.push(...(await hauteursDans('form.korvel-troupe-formulaire')));
    await garderCapture('champs-formulaires-fenetre-membre', await fenetre.capture());

    const [, hauteur] = champs[0] ?? [];
    // Five forms of eight fields or more, then the series' texts, list, dates, hours and figures,
    // and the member's name, number, other functions, dates and reason.
    expect(champs.length).toBeGreaterThanOrEqual(55);
    expect(
      champs.filter(([, h]) => h !== hauteur),
      `hauteur du premier champ : ${String(hauteur)} px`,
    ).toEqual([]);
  });
});
