// The owner's first run in the program's own window, and a restart of the program asking for the PIN.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { demarrerAffichage, ouvrirProgramme, type Affichage, type SessionFenetre } from './outils/fenetre';
import { garderCapture } from './outils/captures';
import { PIN_PROPRIETAIRE } from './outils/compte';

// Types into a field as a person would: the value, then the input event the screens listen to.
const SCRIPT_SAISIR = `
  const champ = document.getElementById(arguments[0]);
  if (!champ) return false;
  champ.focus();
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(champ, arguments[1]);
  champ.dispatchEvent(new Event('input', { bubbles: true }));
  return true;`;

const TABLEAU_DE_BORD = `document.querySelector('h1')?.textContent.startsWith('Tableau de bord — ')`;
const texteVisible = (texte: string) => `document.body.textContent.includes(${JSON.stringify(texte)})`;

let affichage: Affichage;
let dossier: string;

beforeAll(async () => {
  affichage = await demarrerAffichage();
  dossier = await mkdtemp(join(tmpdir(), 'korvel-compte-fenetre-'));
});

afterAll(async () => {
  await affichage.arreter();
  await rm(dossier, { recursive: true, force: true });
});

async function avecProgramme(action: (fenetre: SessionFenetre) => Promise<void>): Promise<void> {
  const fenetre = await ouvrirProgramme({
    affichage,
    environnement: { LOCALAPPDATA: join(dossier, 'local'), USERPROFILE: join(dossier, 'profil'), TMPDIR: dossier },
  });
  try {
    await action(fenetre);
  } finally {
    await fenetre.fermer();
  }
}

describe('compte du propriétaire dans la fenêtre du programme', () => {
  it('premier démarrage par l’assistant, rechargement, puis redémarrage sur l’écran de verrouillage', async () => {
    await avecProgramme(async (fenetre) => {
      await fenetre.attendre(texteVisible("Initialisation de l'appareil maître"));
      expect(await fenetre.executer<boolean>(SCRIPT_SAISIR, 'korvel-assistant-identifiant', 'Awa')).toBe(true);
      expect(await fenetre.executer<boolean>(SCRIPT_SAISIR, 'korvel-assistant-pin', PIN_PROPRIETAIRE)).toBe(true);
      await fenetre.cliquer('form button[type=submit]');
      await fenetre.attendre(TABLEAU_DE_BORD, 30_000);
      expect(await fenetre.executer<string>("return document.querySelector('h1').textContent;")).toBe(
        'Tableau de bord — Mon Entreprise',
      );
      await fenetre.executer('location.reload(); return true;');
      await fenetre.attendre(TABLEAU_DE_BORD);
    });

    await avecProgramme(async (fenetre) => {
      await fenetre.attendre(texteVisible('Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales.'));
      for (const largeur of [390, 1280]) {
        await fenetre.redimensionner(largeur, 800);
        await fenetre.attendre(`window.innerWidth === ${String(largeur)}`);
        await garderCapture(`fenetre-verrou-${String(largeur)}`, await fenetre.capture());
      }
      expect(await fenetre.executer<string>("return document.getElementById('korvel-verrou-compte').value;")).toBe(
        'Awa',
      );
      expect(await fenetre.executer<boolean>(SCRIPT_SAISIR, 'korvel-verrou-pin', PIN_PROPRIETAIRE)).toBe(true);
      await fenetre.cliquer('form button[type=submit]');
      await fenetre.attendre(TABLEAU_DE_BORD, 30_000);
    });
  });
});
