// Encrypted backup in the real window: saved by the host into the application's folder of the
// user's Documents, then picked again and restored, the example records coming back.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { readFile } from 'node:fs/promises';
import { basename, join } from 'node:path';
import type { SessionFenetre } from './outils/fenetre';
import { ouvrirFenetreProprietaire, type FenetreProprietaire } from './outils/fenetre-proprietaire';
import { garderCapture } from './outils/captures';
import { temoinSauvegarde } from './outils/temoin-sauvegarde';

const PHRASE = 'rideau-rouge-2026';
let ouverte: FenetreProprietaire;
let dossier: string;
let fenetre: SessionFenetre;

beforeAll(async () => {
  ouverte = await ouvrirFenetreProprietaire('korvel-sauvegardes-fenetre-');
  ({ fenetre, dossier } = ouverte);
});

afterAll(async () => {
  await ouverte.fermer();
});

// Screens load their code on first opening: the button is waited for, then clicked.
async function cliquerTexte(selecteur: string, texte: string): Promise<void> {
  const element = `[...document.querySelectorAll(${JSON.stringify(selecteur)})].find((n) => n.textContent.trim().startsWith(${JSON.stringify(texte)}))`;
  await fenetre.attendre(element);
  await fenetre.executer(`${element}.click();`);
}
const MESSAGE = "(document.querySelector('.korvel-ecran-reglages .korvel-ligne-message-texte')?.textContent ?? '')";
const DIALOGUE = "document.querySelector('[role=alertdialog]')";
const TOTAL = "Number(document.querySelector('[data-chiffre=total]')?.textContent ?? 0)";
const SELECTEUR_LATERAL = '.korvel-barre-laterale';

async function saisirPhrase(): Promise<void> {
  await fenetre.attendre(`Boolean(${DIALOGUE}?.querySelector('input[type=password]'))`);
  await fenetre.executer(
    `const champ = ${DIALOGUE}.querySelector('input[type=password]');
     Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(champ, arguments[0]);
     champ.dispatchEvent(new Event('input', { bubbles: true }));`,
    PHRASE,
  );
}

// The window's file picker is the system's; the journey hands the chosen file to the input the way
// the picker would, through its file list and change event.
async function choisirFichier(libelle: string, nom: string, texte: string): Promise<void> {
  const pose = await fenetre.executer<boolean>(
    `const champ = document.querySelector('input[aria-label="' + arguments[0] + '"]');
     if (!champ) return false;
     const liste = new DataTransfer();
     liste.items.add(new File([arguments[2]], arguments[1], { type: 'application/json' }));
     champ.files = liste.files;
     champ.dispatchEvent(new Event('change', { bubbles: true }));
     return true;`,
    libelle,
    nom,
    texte,
  );
  expect(pose).toBe(true);
}

describe('sauvegarde chiffrée dans la fenêtre', () => {
  it('enregistre la sauvegarde dans Documents/KORVEL Scenarel Pro puis la restaure', async () => {
    await fenetre.attendre("document.body.textContent.includes('Accès rapide aux cinq modules')");
    await cliquerTexte('button', 'Charger des exemples');
    await fenetre.attendre(`${TOTAL} > 0`, 30_000);
    await fenetre.cliquer('button[aria-label="Paramètres"]');
    await fenetre.attendre("document.querySelector('.korvel-application')?.dataset.ecran === 'parametres'");

    await cliquerTexte('button', 'Exporter sauvegarde AES-256-GCM');
    await saisirPhrase();
    await cliquerTexte('[role=alertdialog] button', 'Chiffrer et enregistrer');
    await fenetre.attendre(`${MESSAGE}.startsWith('Sauvegarde chiffrée AES-256-GCM créée. ')`, 60_000);
    const chemin = (await fenetre.executer<string>(`return ${MESSAGE};`)).replace(/^.*Fichier enregistré dans : /, '');
    expect(chemin.startsWith(join(dossier, 'profil', 'Documents', 'KORVEL Scenarel Pro'))).toBe(true);
    expect(basename(chemin)).toMatch(/-sauvegarde-\d+\.korvel\.json$/);
    const texte = await readFile(chemin, 'utf8');
    expect(texte).not.toContain('Les Tambours du Carrefour');
    // The file the host wrote, read by an independent reader: Python's own JSON writes it again
    // byte for byte, and its decryption holds the example records.
    expect(temoinSauvegarde('reecrire', chemin)).toBe(texte);
    expect(temoinSauvegarde('dechiffrer', chemin, PHRASE)).toContain('Les Tambours du Carrefour');

    await choisirFichier('Fichier de sauvegarde à restaurer', basename(chemin), texte);
    await saisirPhrase();
    await garderCapture('fenetre-restauration-1600', await fenetre.capture());
    await cliquerTexte('[role=alertdialog] button', 'Déchiffrer et restaurer');
    await fenetre.attendre(`${MESSAGE}.startsWith('Sauvegarde restaurée : 5 module(s), ')`, 60_000);
    expect(await fenetre.executer<string>(`return ${MESSAGE};`)).not.toContain(', 0 fiche(s)');
    await fenetre.cliquer(`${SELECTEUR_LATERAL} [data-cle="module1"]`);
    await fenetre.attendre("document.body.textContent.includes('Les Tambours du Carrefour')", 30_000);
    await garderCapture('fenetre-sauvegarde-restauree-1600', await fenetre.capture());
  });
});
