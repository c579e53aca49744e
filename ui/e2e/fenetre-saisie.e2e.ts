// Number fields in the real window (WebKitGTK): typing after Tab, after select-all and after a
// double click replaces the number, as it does in Chromium.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { ouvrirProgramme, type SessionFenetre } from './outils/fenetre';
import { preparerPosteFenetre } from './outils/poste-fenetre';
import { BASE_APPLICATION, SCRIPT_LECTURE_BASE, type ContenuBase } from './outils/lecture-base';
import { ouvrirModuleFenetre } from './outils/coquille';

const TABLE = 'creations_pieces_theatre';
const TAB = '\uE004';
const CONTROLE = '\uE009';

const poste = preparerPosteFenetre('fenetre-saisie');
let fenetre: SessionFenetre;

beforeAll(async () => {
  fenetre = await ouvrirProgramme(poste);
});

afterAll(async () => {
  await fenetre.fermer();
});

const touches = (...valeurs: string[]) => ({
  type: 'key',
  id: 'clavier',
  actions: valeurs.flatMap((value) => [
    { type: 'keyDown', value },
    { type: 'keyUp', value },
  ]),
});
const taper = (chiffres: string) => fenetre.actions([touches(...chiffres.split(''))]);
const toutSelectionner = () =>
  fenetre.actions([
    {
      type: 'key',
      id: 'clavier',
      actions: [
        { type: 'keyDown', value: CONTROLE },
        { type: 'keyDown', value: 'a' },
        { type: 'keyUp', value: 'a' },
        { type: 'keyUp', value: CONTROLE },
      ],
    },
  ]);

async function doubleCliquer(id: string): Promise<void> {
  const element = await fenetre.executer<Record<string, string>>(`return document.getElementById('${id}');`);
  const clic = [
    { type: 'pointerDown', button: 0 },
    { type: 'pointerUp', button: 0 },
  ];
  await fenetre.actions([
    {
      type: 'pointer',
      id: 'souris',
      parameters: { pointerType: 'mouse' },
      actions: [{ type: 'pointerMove', origin: element, x: 0, y: 0 }, ...clic, ...clic],
    },
  ]);
}

const valeurDe = (id: string) => fenetre.executer<string>(`return document.getElementById('${id}').value;`);
const remplir = (id: string, texte: string) =>
  fenetre.executer(
    `const e = document.getElementById('${id}'); e.focus(); e.value = arguments[0];
     e.dispatchEvent(new Event('input', { bubbles: true })); e.blur(); return true;`,
    texte,
  );

describe('champs numériques dans la fenêtre', () => {
  it('remplace le nombre après Tab, tout sélectionner et double-clic', async () => {
    await ouvrirModuleFenetre(fenetre);
    await fenetre.attendre(`document.querySelector('[aria-label="Ajouter Création théâtrale"]')`);
    await fenetre.cliquer('[aria-label="Ajouter Création théâtrale"]');
    await fenetre.attendre(`document.getElementById('korvel-champ-duree_minutes')`);
    await remplir('korvel-champ-titre_spectacle', 'Dans la fenêtre');
    await remplir('korvel-champ-auteur_dramaturge', 'Compagnie des Essais');
    await remplir('korvel-champ-duree_minutes', '1500');
    await remplir('korvel-champ-nb_artistes', '1500');
    await remplir('korvel-champ-budget_montage', '400000');
    expect(await valeurDe('korvel-champ-duree_minutes')).toBe('1 500');

    await fenetre.executer(`document.getElementById('korvel-champ-genre_dramatique').focus(); return true;`);
    await fenetre.actions([touches(TAB)]);
    await taper('90');
    expect(await valeurDe('korvel-champ-duree_minutes')).toBe('90');

    await fenetre.cliquer('#korvel-champ-budget_montage');
    await toutSelectionner();
    await taper('250000');
    expect(await valeurDe('korvel-champ-budget_montage')).toBe('250000');

    await doubleCliquer('korvel-champ-nb_artistes');
    await taper('7');
    expect(await valeurDe('korvel-champ-nb_artistes')).toBe('7');

    await fenetre.cliquer('form.korvel-formulaire button[type="submit"]');
    await fenetre.attendre(`document.querySelector('[role="status"]')?.textContent.includes('créé')`);
    const contenu = await fenetre.executerAsync<ContenuBase>(SCRIPT_LECTURE_BASE, {
      base: BASE_APPLICATION,
      table: TABLE,
    });
    expect(contenu.fiches.find((f) => f['titre_spectacle'] === 'Dans la fenêtre')).toMatchObject({
      duree_minutes: 90,
      budget_montage: 250000,
      nb_artistes: 7,
    });
  });
});
