// The troupe in the real window: a member created in the Troupe screen, then the members' CSV
// saved by the host into the application's folder of the user's Documents and read back.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { saisirDansFenetre } from './outils/compte';
import type { SessionFenetre } from './outils/fenetre';
import { ouvrirFenetreProprietaire, type FenetreProprietaire } from './outils/fenetre-proprietaire';
import { garderCapture } from './outils/captures';

let ouverte: FenetreProprietaire;
let dossier: string;
let fenetre: SessionFenetre;

beforeAll(async () => {
  ouverte = await ouvrirFenetreProprietaire('korvel-troupe-fenetre-');
  ({ fenetre, dossier } = ouverte);
});

afterAll(async () => {
  await ouverte.fermer();
});

const cliquerTexte = (selecteur: string, texte: string) =>
  fenetre.executer<boolean>(
    `const e = [...document.querySelectorAll(arguments[0])].find((n) => n.textContent.trim().startsWith(arguments[1]));
     e?.click(); return Boolean(e);`,
    selecteur,
    texte,
  );
const MESSAGE = "(document.querySelector('.korvel-ligne-message-texte')?.textContent ?? '')";
const ENREGISTRE = '1 membre(s) exporté(s). Fichier enregistré dans : ';

describe('la troupe dans la fenêtre', () => {
  it('crée un membre et enregistre le CSV des membres dans Documents par l’hôte', async () => {
    await fenetre.attendre("document.body.textContent.includes('Accès rapide aux cinq modules')");
    expect(await cliquerTexte('nav button, nav a', 'Troupe')).toBe(true);
    await fenetre.attendre("Boolean(document.querySelector('section.korvel-troupe:not([aria-busy])'))", 30_000);
    await cliquerTexte('button', 'Nouveau membre');
    await fenetre.attendre("Boolean(document.getElementById('korvel-membre-nom'))");
    await saisirDansFenetre(fenetre, 'korvel-membre-nom', 'Awa Mabiala-Nkéri');
    await saisirDansFenetre(fenetre, 'korvel-membre-telephone', '+242 06 123 45 67');
    await fenetre.cliquer('form.korvel-troupe-formulaire button[type=submit]');
    await fenetre.attendre("Boolean(document.querySelector('article.korvel-troupe-fiche'))", 30_000);
    await garderCapture('fenetre-troupe-membre', await fenetre.capture());
    await cliquerTexte('button', 'Retour à la liste');
    await cliquerTexte('button', 'Exporter CSV');
    await fenetre.attendre(`${MESSAGE}.startsWith(${JSON.stringify(ENREGISTRE)})`, 30_000);
    const chemin = (await fenetre.executer<string>(`return ${MESSAGE};`)).replace(ENREGISTRE, '');
    expect(chemin.startsWith(join(dossier, 'profil', 'Documents', 'KORVEL Scenarel Pro'))).toBe(true);
    expect(chemin).toMatch(/troupe-\d{2}-\d{2}-\d{4}\.csv$/);
    expect((await readFile(chemin, 'utf8')).split('\r\n')).toEqual([
      '\uFEFFNom;Téléphone;Fonctions;Actif;Indisponibilités',
      "Awa Mabiala-Nkéri;'+242 06 123 45 67;;true;",
    ]);
  });
});
