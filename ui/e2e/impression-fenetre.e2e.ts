// Printing from the real window: the viewer's "Imprimer" reaches the host, which prints the page
// in its own hidden view on A4 in the document's orientation. Under automation the host prints to
// a PDF file instead of asking for a printer; the file is read as a person would check a print.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { rm, stat } from 'node:fs/promises';
import { join } from 'node:path';
import { garderCapture } from './outils/captures';
import { RACINE_DEPOT } from './outils/chemins';
import { ouvrirModuleFenetre } from './outils/coquille';
import { executerCommande } from './outils/fenetre';
import { ouvrirFenetreProprietaire, type FenetreProprietaire } from './outils/fenetre-proprietaire';
import { lirePdf, rendrePages } from './outils/pdf';

let proprietaire: FenetreProprietaire;
let sortie: string;

beforeAll(async () => {
  proprietaire = await ouvrirFenetreProprietaire('korvel-impression-fenetre-', {
    environnement: (dossier) => {
      sortie = join(dossier, 'impression.pdf');
      return { KORVEL_ESSAI_IMPRESSION: sortie };
    },
  });
});

afterAll(async () => {
  await proprietaire.fermer();
});

const cliquerTexte = (selecteur: string, texte: string) =>
  proprietaire.fenetre.executer<boolean>(
    `const e = [...document.querySelectorAll(arguments[0])].find((n) => n.textContent.trim().startsWith(arguments[1]));
     e?.click(); return Boolean(e);`,
    selecteur,
    texte,
  );
const STATUT = "(document.querySelector('.korvel-visionneuse-statut')?.textContent ?? '')";
const TITRE = "(document.querySelector('.korvel-a4-titre')?.textContent ?? '')";

const pointsArrondis = (taille: string) => taille.split(' x ').map((n) => Math.round(Number(n)));
// Words of a cell as pdftotext lays them out: spacing and case may differ from the screen.
const normaliser = (texte: string) => texte.replace(/\s+/gu, ' ').trim().toLocaleUpperCase('fr');

/** Prints the open viewer's document and answers the PDF read back, its title and the orientation the status named. */
async function imprimerDepuisLaVisionneuse(nom: string) {
  const { fenetre } = proprietaire;
  await fenetre.attendre("document.querySelector('.korvel-visionneuse')");
  const titre = await fenetre.executer<string>(`return ${TITRE};`);
  await rm(sortie, { force: true });
  expect(await cliquerTexte('.korvel-visionneuse button', 'Imprimer')).toBe(true);
  await fenetre.attendre(`${STATUT}.startsWith("Aperçu d'impression A4 envoyé vers l'imprimante.")`, 60_000);
  const statut = await fenetre.executer<string>(`return ${STATUT};`);
  await expect
    .poll(
      () =>
        stat(sortie).then(
          () => true,
          () => false,
        ),
      { timeout: 30_000 },
    )
    .toBe(true);
  const pdf = await lirePdf(sortie);
  await garderCapture(`${nom}-fenetre`, await fenetre.capture());
  await rendrePages(sortie, join(RACINE_DEPOT, 'build/captures', nom));
  await cliquerTexte('.korvel-visionneuse button', 'Fermer');
  await fenetre.attendre("!document.querySelector('.korvel-visionneuse')");
  return { pdf, titre, statut };
}

describe('impression dans la fenêtre', () => {
  it('imprime une liste en paysage et une fiche en portrait, texte compris', async () => {
    const { fenetre } = proprietaire;
    await fenetre.attendre("document.body.textContent.includes('Accès rapide aux cinq modules')");
    await cliquerTexte('button', 'Charger des exemples');
    await fenetre.attendre("!document.body.textContent.includes('Total enregistrements0')", 30_000);
    await ouvrirModuleFenetre(fenetre, 'module5');
    await fenetre.attendre("document.querySelector('tr[data-ligne]')", 30_000);
    // The last piece of the first lettered cell: a cell may start with a badge of its own.
    const cellule = await fenetre.executer<string>(
      `const pieces = (c) => [...c.childNodes].map((n) => n.textContent.trim()).filter(Boolean);
       const cellules = [...document.querySelector('tr[data-ligne]').querySelectorAll('td')];
       return cellules.map((c) => pieces(c).at(-1) ?? '').find((t) => /[A-Za-z]{3}/u.test(t)) ?? '';`,
    );
    expect(cellule).not.toBe('');

    await cliquerTexte('button', 'PDF / Imprimer la liste');
    const liste = await imprimerDepuisLaVisionneuse('impression-fenetre-liste');
    expect(liste.statut).toContain('Format : Paysage');
    expect(pointsArrondis(liste.pdf.taillePage)).toEqual([842, 595]);
    expect(liste.pdf.pages).toBeGreaterThanOrEqual(1);
    // The route through WebKit's own dialog printed a landscape sheet blank: its text must be there.
    expect(normaliser(liste.pdf.textes[0] ?? '')).toContain(normaliser(liste.titre));
    expect(normaliser(liste.pdf.textes.join('\n'))).toContain(normaliser(cellule));

    await fenetre.executer(
      "[...document.querySelector('tr[data-ligne]').querySelectorAll('button')].find((b) => b.textContent.trim() === 'Ouvrir').click(); return true;",
    );
    await fenetre.attendre("[...document.querySelectorAll('button')].some((b) => b.textContent.startsWith('Aperçu'))");
    await cliquerTexte('button', 'Aperçu');
    const fiche = await imprimerDepuisLaVisionneuse('impression-fenetre-fiche');
    expect(fiche.statut).toContain('Format : Portrait');
    expect(pointsArrondis(fiche.pdf.taillePage)).toEqual([595, 842]);
    expect(fiche.pdf.pages).toBe(1);
    expect(normaliser(fiche.pdf.textes.join('\n'))).toContain(normaliser(fiche.titre));
    expect(normaliser(fiche.pdf.textes.join('\n'))).toContain(normaliser(cellule));
  });
});

// Without the test's file the user chooses a printer in the system's dialog; closing it prints
// nothing and the viewer says so quietly.
describe('dialogue d’impression de la fenêtre', () => {
  let sansFichier: FenetreProprietaire;

  beforeAll(async () => {
    sansFichier = await ouvrirFenetreProprietaire('korvel-impression-dialogue-');
  });

  afterAll(async () => {
    await sansFichier.fermer();
  });

  it('ouvre le dialogue du système par-dessus la fenêtre, et une annulation ne laisse rien en suspens', async () => {
    const { fenetre, affichage } = sansFichier;
    const cliquer = (selecteur: string, texte: string) =>
      fenetre.executer<boolean>(
        `const e = [...document.querySelectorAll(arguments[0])].find((n) => n.textContent.trim().startsWith(arguments[1]));
         e?.click(); return Boolean(e);`,
        selecteur,
        texte,
      );
    await ouvrirModuleFenetre(fenetre, 'module5');
    await cliquer('button', 'Fiche vierge papier');
    await fenetre.attendre("document.querySelector('.korvel-visionneuse')");
    await cliquer('.korvel-visionneuse button', 'Imprimer');
    const chercherDialogue = () =>
      executerCommande('xdotool', ['search', '--onlyvisible', '--name', '^Imprimer$'], affichage).then(
        (sortie) => sortie.toString().trim().split('\n')[0] ?? '',
        () => '',
      );
    await expect.poll(chercherDialogue, { timeout: 30_000 }).not.toBe('');
    await garderCapture(
      'impression-fenetre-dialogue',
      await executerCommande('import', ['-window', 'root', 'png:-'], affichage),
    );
    // Keys sent to a window are ignored by GTK: the dialog is brought forward and the key typed.
    await executerCommande(
      'xdotool',
      ['windowactivate', '--sync', await chercherDialogue(), 'key', 'Escape'],
      affichage,
    );
    await fenetre.attendre(`${STATUT}.startsWith('Impression annulée.')`, 30_000);
    expect(await chercherDialogue()).toBe('');
  });
});
