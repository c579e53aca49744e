// The owner's first run in the program's own window, and a restart of the program asking for the PIN.
import { describe, expect, it } from 'vitest';
import { ouvrirProgramme, type SessionFenetre } from './outils/fenetre';
import { preparerPosteFenetre } from './outils/poste-fenetre';
import { garderCapture } from './outils/captures';
import {
  FENETRE_TABLEAU_DE_BORD,
  FENETRE_TITRE_TABLEAU_DE_BORD,
  PIN_PROPRIETAIRE,
  saisirDansFenetre,
} from './outils/compte';

const texteVisible = (texte: string) => `document.body.textContent.includes(${JSON.stringify(texte)})`;

const poste = preparerPosteFenetre('compte-fenetre');

async function avecProgramme(action: (fenetre: SessionFenetre) => Promise<void>): Promise<void> {
  const fenetre = await ouvrirProgramme(poste);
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
      await saisirDansFenetre(fenetre, 'korvel-assistant-identifiant', 'Awa');
      await saisirDansFenetre(fenetre, 'korvel-assistant-pin', PIN_PROPRIETAIRE);
      await fenetre.cliquer('form button[type=submit]');
      await fenetre.attendre(FENETRE_TABLEAU_DE_BORD, 30_000);
      expect(await fenetre.executer<string>(`return ${FENETRE_TITRE_TABLEAU_DE_BORD};`)).toBe(
        'Tableau de bord — Mon Entreprise',
      );
      await fenetre.executer('location.reload(); return true;');
      await fenetre.attendre(FENETRE_TABLEAU_DE_BORD);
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
      await saisirDansFenetre(fenetre, 'korvel-verrou-pin', PIN_PROPRIETAIRE);
      await fenetre.cliquer('form button[type=submit]');
      await fenetre.attendre(FENETRE_TABLEAU_DE_BORD, 30_000);
    });
  });
});
