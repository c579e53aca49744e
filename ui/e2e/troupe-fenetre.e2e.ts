// The troupe in the real window: a member created in the Troupe screen, then the members' CSV
// saved by the host into the application's folder of the user's Documents and read back; then,
// over the examples, that member cast in a play, a person clash said in the form of a rehearsal
// elsewhere on a day the play rehearses, a series whose clashes are listed before anything is
// saved, and the day's call sheet opened from the agenda in the A4 viewer.
import { describe, expect, it } from 'vitest';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { saisirDansFenetre } from './outils/compte';
import type { SessionFenetre } from './outils/fenetre';
import { preparerFenetreProprietaire } from './outils/fenetre-proprietaire';
import { MESSAGE_FENETRE, cliquerParTexte } from './outils/gestes-fenetre';
import { garderCapture } from './outils/captures';

let dossier: string;
let fenetre: SessionFenetre;

preparerFenetreProprietaire('korvel-troupe-fenetre-', (ouverte) => ({ fenetre, dossier } = ouverte));

const cliquerTexte = (selecteur: string, texte: string) => cliquerParTexte(fenetre, selecteur, texte);
// Sets a field the way typing does (value, then input and change events), found by a selector or,
// inside `racine`, by the text its label starts with.
const SCRIPT_REMPLIR = `
  const [racine, selecteur, libelle, valeur] = arguments;
  const dans = document.querySelector(racine);
  const label = libelle ? [...dans.querySelectorAll('label')].find((l) => l.textContent.trim().startsWith(libelle)) : null;
  const champ = label ? label.querySelector('input, select') ?? document.getElementById(label.htmlFor) : dans.querySelector(selecteur);
  if (!champ) return false;
  const prototype = champ instanceof HTMLSelectElement ? HTMLSelectElement.prototype : HTMLInputElement.prototype;
  Object.getOwnPropertyDescriptor(prototype, 'value').set.call(champ, valeur);
  champ.dispatchEvent(new Event('input', { bubbles: true }));
  champ.dispatchEvent(new Event('change', { bubbles: true }));
  return true;`;
async function remplir(racine: string, cible: { selecteur?: string; libelle?: string }, valeur: string) {
  const fait = await fenetre.executer<boolean>(
    SCRIPT_REMPLIR,
    racine,
    cible.selecteur ?? '',
    cible.libelle ?? '',
    valeur,
  );
  if (!fait) throw new Error(`Champ absent : ${JSON.stringify(cible)}`);
}
const texteDe = (selecteur: string) =>
  fenetre.executer<string>("return document.querySelector(arguments[0])?.textContent ?? '';", selecteur);

async function ouvrirFiche(cle: string, recherche: string) {
  await fenetre.cliquer(`.korvel-barre-laterale [data-cle="${cle}"]`);
  await fenetre.attendre('Boolean(document.querySelector(\'.korvel-ecran-module[data-vue="liste"]\'))', 30_000);
  await remplir('.korvel-ecran-module', { selecteur: 'input[placeholder="Rechercher…"]' }, recherche);
  await fenetre.attendre("document.querySelectorAll('.korvel-ecran-module tr[data-ligne]').length === 1", 15_000);
  await fenetre.cliquer('.korvel-ecran-module tr[data-ligne] button');
  await fenetre.attendre('Boolean(document.querySelector(\'.korvel-ecran-module[data-vue="fiche"]\'))', 15_000);
}

const MOIS_RECUL_MAX = 36;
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
    await fenetre.attendre(`${MESSAGE_FENETRE}.startsWith(${JSON.stringify(ENREGISTRE)})`, 30_000);
    const chemin = (await fenetre.executer<string>(`return ${MESSAGE_FENETRE};`)).replace(ENREGISTRE, '');
    expect(chemin.startsWith(join(dossier, 'profil', 'Documents', 'KORVEL Scenarel Pro'))).toBe(true);
    expect(chemin).toMatch(/troupe-\d{2}-\d{2}-\d{4}\.csv$/);
    expect((await readFile(chemin, 'utf8')).split('\r\n')).toEqual([
      '\uFEFFNom;Téléphone;Fonctions;Actif;Indisponibilités',
      "Awa Mabiala-Nkéri;'+242 06 123 45 67;;true;",
    ]);
  });

  it('distribue, signale les conflits de personnes et ouvre la feuille de service du jour en A4', async () => {
    await cliquerTexte('.korvel-barre-laterale button, .korvel-barre-laterale a', 'Accueil');
    await cliquerTexte('button', 'Charger des exemples');
    await fenetre.attendre("!document.body.textContent.includes('Total enregistrements0')", 30_000);

    // Awa plays in the Tambours, which rehearses on 30/11/2026 at the Institut Français.
    await ouvrirFiche('module1', 'Les Tambours du Carrefour');
    const distribution = 'section[aria-label="Distribution"]';
    await fenetre.attendre(`Boolean(document.querySelector('${distribution} select'))`, 15_000);
    await remplir(
      distribution,
      { libelle: 'Membre' },
      await fenetre.executer<string>(
        `return [...document.querySelectorAll('${distribution} option')].find((o) => o.textContent === 'Awa Mabiala-Nkéri')?.value ?? '';`,
      ),
    );
    await remplir(distribution, { libelle: 'Rôle' }, 'Mama Nzinga');
    await cliquerTexte(`${distribution} button`, 'Ajouter à la distribution');
    await fenetre.attendre(`document.querySelector('${distribution}').textContent.includes('Mama Nzinga')`, 15_000);
    await garderCapture('fenetre-troupe-distribution', await fenetre.capture());
    await cliquerTexte('button', '← Retour');

    // Another rehearsal of the Tambours that day, elsewhere: the form says Awa is called twice.
    await fenetre.cliquer('.korvel-barre-laterale [data-cle="module2"]');
    await fenetre.attendre(
      'Boolean(document.querySelector(\'button[aria-label="Ajouter Séance de répétition"]\'))',
      15_000,
    );
    await fenetre.cliquer('button[aria-label="Ajouter Séance de répétition"]');
    await fenetre.attendre("Boolean(document.getElementById('korvel-champ-date_seance'))", 15_000);
    await saisirDansFenetre(fenetre, 'korvel-champ-date_seance', '30/11/2026');
    await saisirDansFenetre(fenetre, 'korvel-champ-piece_travaillee', 'LES TAMBOURS DU CARREFOUR');
    await saisirDansFenetre(fenetre, 'korvel-champ-lieu_plateau', 'Cour Espace Culturel Poto-Poto');
    await fenetre.attendre(
      "[...document.querySelectorAll('.korvel-champ-avertissement')].some((n) => n.textContent.includes('Awa Mabiala-Nkéri est aussi convoqué·e le 30/11/2026'))",
      15_000,
    );
    await garderCapture('fenetre-troupe-conflit-formulaire', await fenetre.capture());
    await saisirDansFenetre(fenetre, 'korvel-champ-comediens_presents', '5');
    await saisirDansFenetre(fenetre, 'korvel-champ-frais_collation_transport', '5000');
    await fenetre.executer(
      "[...document.querySelectorAll('button')].find((b) => b.textContent.trim() === 'Enregistrer').click(); return true;",
    );
    await fenetre.attendre(`${MESSAGE_FENETRE} === 'Enregistrement créé avec succès.'`, 15_000);

    // Three Mondays of the Tambours at the court: the one of 30/11 clashes before anything is saved.
    await fenetre.attendre('Boolean(document.querySelector(\'.korvel-ecran-module[data-vue="liste"]\'))', 15_000);
    await cliquerTexte('button', 'Créer une série');
    const serie = '[role="alertdialog"]';
    await fenetre.attendre(`Boolean(document.querySelector('${serie} .korvel-troupe-serie'))`, 15_000);
    await remplir(serie, { libelle: 'Spectacle répété' }, 'Les Tambours du Carrefour');
    await remplir(serie, { libelle: 'Lieu / Espace' }, 'Cour Espace Culturel Poto-Poto');
    await fenetre.executer(
      `[...document.querySelectorAll('${serie} label.korvel-troupe-case')].find((l) => l.textContent.trim() === 'lundi').querySelector('input').click(); return true;`,
    );
    await saisirDansFenetre(fenetre, 'korvel-serie-du', '23/11/2026');
    await saisirDansFenetre(fenetre, 'korvel-serie-au', '07/12/2026');
    await fenetre.attendre(`document.querySelector('${serie}').textContent.includes('3 répétition(s) seront créées.')`);
    await cliquerTexte(`${serie} button`, 'Vérifier les conflits');
    await fenetre.attendre(`Boolean(document.querySelector('${serie} ul[aria-label="Conflits de la série"]'))`, 15_000);
    expect(await texteDe(`${serie} ul[aria-label="Conflits de la série"]`)).toMatch(
      /^30\/11\/2026 : .*Grande Salle Institut Français.*Awa Mabiala-Nkéri/,
    );
    await fenetre.executer(
      `document.querySelector('${serie} ul[aria-label="Conflits de la série"]').scrollIntoView(); return true;`,
    );
    await garderCapture('fenetre-troupe-serie', await fenetre.capture());
    await cliquerTexte(`${serie} button`, 'Annuler');

    // The agenda of November 2026, its 30th's call sheet, then the A4 viewer.
    await fenetre.cliquer('.korvel-barre-laterale [data-cle="agenda"]');
    await fenetre.attendre("Boolean(document.querySelector('.korvel-agenda'))", 15_000);
    // The window runs on today's clock: back month by month to the examples' November 2026.
    const novembre = "document.querySelector('.korvel-agenda-mois')?.textContent.toLowerCase() === 'novembre 2026'";
    for (let n = 0; n < MOIS_RECUL_MAX && !(await fenetre.executer<boolean>(`return ${novembre};`)); n++) {
      await fenetre.cliquer('button[aria-label="Mois précédent"]');
    }
    const feuille = 'button[aria-label="Feuille de service du 30/11/2026"]';
    await fenetre.attendre(`Boolean(document.querySelector('${feuille}'))`, 15_000);
    await fenetre.attendre('document.querySelector(\'[data-jour="2026-11-30"][data-conflit-personnes="oui"]\')');
    await fenetre.cliquer(feuille);
    await fenetre.attendre('Boolean(document.querySelector(\'[role="alertdialog"]\'))', 15_000);
    await cliquerTexte('[role="alertdialog"] button', 'Aperçu & PDF A4');
    const visionneuse = '[role="dialog"][aria-label^="Visualiseur PDF A4 : Feuille de service"]';
    await fenetre.attendre(
      `document.querySelector('${visionneuse}')?.textContent.includes('Sous réserve de modification')`,
      30_000,
    );
    const texte = await texteDe(visionneuse);
    for (const attendu of [
      'Grande Salle Institut Français',
      'Awa Mabiala-Nkéri (Mama Nzinga)',
      'Sous réserve de modification',
    ]) {
      expect(texte).toContain(attendu);
    }
    await garderCapture('fenetre-troupe-feuille-a4', await fenetre.capture());
  });
});
