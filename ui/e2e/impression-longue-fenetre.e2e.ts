// Printing a list of 5,000 records from the real window: its PDF is written away from the window
// with "Page N sur M" and "Annuler" in the viewer, which keeps answering clicks, then goes to the
// printer as it is. Under automation the host prints to a PDF file instead of asking for a
// printer; that file is read back with poppler as a person would check the sheets. A stopped print
// leaves nothing; a printer that cannot read PDF gets the same pages drawn one by one.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { access, mkdir, readdir, rm } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { garderCapture } from './outils/captures';
import { MESSAGE_FENETRE } from './outils/gestes-fenetre';
import { RACINE_DEPOT } from './outils/chemins';
import { ouvrirModuleFenetre } from './outils/coquille';
import { executerCommande, type SessionFenetre } from './outils/fenetre';
import { ouvrirFenetreProprietaire, type FenetreProprietaire } from './outils/fenetre-proprietaire';
import { fichePiece } from './outils/fiche-piece';
import { BASE_APPLICATION, SCRIPT_ECRITURE_BASE } from './outils/lecture-base';
import { lirePdf, rendrePages } from './outils/pdf';

const TABLE = 'creations_pieces_theatre';
const NOMBRE = 5000;
// Just past the rows that still print their page: the drawn route needs only a few sheets.
const NOMBRE_DESSINE = 160;
const MESSAGE_ENVOYE = "Aperçu d'impression A4 envoyé vers l'imprimante.";
const MESSAGE_ANNULE = "Impression annulée : rien n'a été envoyé à l'imprimante.";
const STATUT = "(document.querySelector('.korvel-visionneuse-statut')?.textContent ?? '')";
const BARRE = "document.querySelector('.korvel-visionneuse-travail')";
const TEXTE_BARRE =
  "(document.querySelector('.korvel-visionneuse-travail .korvel-barre-travail-texte')?.textContent ?? '')";
const textePage = /^Page (\d+) sur (\d+)$/u;
const TEXTE_IMPRESSION =
  "(document.querySelector('.korvel-impressions-en-cours .korvel-barre-travail-texte')?.textContent ?? '')";
// WebDriver's Enter and Tab keys.
const ENTREE = '\uE007';
const TABULATION = '\uE004';

const cliquerTexte = (fenetre: SessionFenetre, selecteur: string, texte: string) =>
  fenetre.executer<boolean>(
    `const e = [...document.querySelectorAll(arguments[0])].find((n) => n.textContent.trim().startsWith(arguments[1]));
     e?.click(); return Boolean(e);`,
    selecteur,
    texte,
  );

const existe = (chemin: string) =>
  access(chemin).then(
    () => true,
    () => false,
  );

/**
 * Opens the owner's window with `nombre` plays in module 1 and their list's viewer open. It prints
 * to `impression.pdf` in its folder, or with `dialogue` asks for a printer as for a user.
 */
async function ouvrirListe(
  prefixe: string,
  nombre: number,
  { environnement = {}, dialogue = false }: { environnement?: Record<string, string>; dialogue?: boolean } = {},
) {
  let sortie = '';
  const proprietaire = await ouvrirFenetreProprietaire(prefixe, {
    environnement: (dossier) => {
      sortie = join(dossier, 'impression.pdf');
      return { ...(dialogue ? {} : { KORVEL_ESSAI_IMPRESSION: sortie }), ...environnement };
    },
  });
  const { fenetre } = proprietaire;
  await ouvrirModuleFenetre(fenetre, 'module1');
  await fenetre.attendre("document.body.textContent.includes('Aucun élément enregistré')", 30_000);
  const fiches = Array.from({ length: nombre }, (_, rang) =>
    fichePiece({
      id: `long-${String(rang)}`,
      code_piece: `IL-${String(rang).padStart(4, '0')}`,
      date_creation: '12/03/2026',
      titre_spectacle: `Les Griots du Fleuve, acte ${String(rang)}`,
      cree_le: '2026-03-12T10:00:00.000Z',
      modifie_le: '2026-03-12T10:00:00.000Z',
    }),
  );
  expect(await fenetre.executerAsync(SCRIPT_ECRITURE_BASE, { base: BASE_APPLICATION, table: TABLE, fiches })).toBe(
    true,
  );
  await fenetre.executer('location.reload(); return true;');
  await ouvrirModuleFenetre(fenetre, 'module1');
  await fenetre.attendre(`document.body.textContent.includes('${String(nombre)} éléments')`, 60_000);
  expect(await cliquerTexte(fenetre, 'button', 'PDF / Imprimer la liste')).toBe(true);
  await fenetre.attendre("document.querySelector('.korvel-visionneuse')", 30_000);
  const entetes = await fenetre.executer<string[]>(
    "return [...document.querySelectorAll('.korvel-a4-tableau thead th')].map((t) => t.textContent.trim());",
  );
  return { proprietaire, sortie, entetes };
}

// Every word of every head, whole: a head crushed to a letter a line would not be found.
function attendreEntetes(texte: string, entetes: readonly string[]) {
  for (const mot of entetes.flatMap((entete) => entete.split(/\s+/u)).filter(Boolean)) {
    expect(texte).toMatch(new RegExp(`(^|\\s)${mot.replace(/[.*+?^${}()|[\]\\]/gu, '\\$&')}(\\s|$)`, 'u'));
  }
}

describe('impression d’une liste de 5 000 lignes dans la fenêtre', () => {
  let proprietaire: FenetreProprietaire;
  let sortie: string;
  let entetes: string[];

  // The bar moves all the time: the screen is taken as it is, not once it settles.
  const ecran = () => executerCommande('import', ['-window', 'root', 'png:-'], proprietaire.affichage);

  beforeAll(async () => {
    ({ proprietaire, sortie, entetes } = await ouvrirListe('korvel-impression-longue-', NOMBRE));
  }, 180_000);

  afterAll(async () => {
    await proprietaire.fermer();
  });

  it('montre « Page N sur M » et répond aux clics, puis imprime chaque page du PDF, têtes et total compris', async () => {
    const { fenetre } = proprietaire;
    expect(await cliquerTexte(fenetre, '.korvel-visionneuse button', 'Imprimer')).toBe(true);
    await fenetre.attendre(BARRE, 30_000);
    // The window answers while the PDF is written: a zoom served now changes the sheet at once.
    const zoom = () =>
      fenetre.executer<string>("return document.querySelector('.korvel-visionneuse-zoom').textContent;");
    const avant = await zoom();
    await fenetre.cliquer('.korvel-visionneuse button[aria-label="Zoom avant"]');
    expect(await zoom()).not.toBe(avant);
    expect(await fenetre.executer<boolean>(`return Boolean(${BARRE});`)).toBe(true);
    // Nothing else starts meanwhile.
    expect(
      await fenetre.executer<boolean[]>(
        "return ['Imprimer', 'Enregistrer PDF', 'Partager'].map((t) => [...document.querySelectorAll('.korvel-visionneuse button')].find((b) => b.textContent.trim() === t).disabled);",
      ),
    ).toEqual([true, true, true]);

    const vus = new Set<string>();
    let pagesAnnoncees = 0;
    await expect
      .poll(
        async () => {
          const texte = await fenetre.executer<string>(`return ${TEXTE_BARRE};`);
          const trouve = textePage.exec(texte);
          if (trouve) {
            vus.add(texte);
            pagesAnnoncees = Number(trouve[2]);
            if (vus.size === 2) await garderCapture('impression-longue-fenetre-progression', await ecran());
          }
          return existe(sortie);
        },
        { timeout: 240_000, interval: 200 },
      )
      .toBe(true);
    expect(vus.size).toBeGreaterThan(1);
    await fenetre.attendre(`${STATUT}.startsWith(${JSON.stringify(MESSAGE_ENVOYE)})`, 30_000);
    expect(await fenetre.executer<string>(`return ${STATUT};`)).toContain('Format : Paysage');
    await fenetre.attendre(`!${BARRE}`);

    const pdf = await lirePdf(sortie);
    expect(pdf.pages).toBe(pagesAnnoncees);
    expect(pdf.pages).toBeGreaterThan(250);
    expect(pdf.taillePage).toBe('841.89 x 595.28');
    attendreEntetes(pdf.textes[0] ?? '', entetes);
    attendreEntetes(pdf.textes.at(-1) ?? '', entetes);
    expect(pdf.textes[0]).toContain(`A4 Paysage · Page 1 sur ${String(pdf.pages)}`);
    expect(pdf.textes.at(-1)).toContain(`TOTAL (${String(NOMBRE)})`);
    // Every record once, none lost between sheets.
    expect(new Set(pdf.textes.join('\n').match(/IL-\d{4}/gu)).size).toBe(NOMBRE);
    expect(pdf.textes.at(-1)).toContain(`Page ${String(pdf.pages)} sur ${String(pdf.pages)}`);
    await rendrePages(sortie, join(RACINE_DEPOT, 'build/captures', 'impression-longue-fenetre'));
  }, 300_000);

  it('« Annuler » arrête l’impression : rien n’est imprimé, le message le dit, le focus reste dans la visionneuse', async () => {
    const { fenetre } = proprietaire;
    await rm(sortie, { force: true });
    expect(await cliquerTexte(fenetre, '.korvel-visionneuse button', 'Imprimer')).toBe(true);
    await fenetre.attendre(BARRE, 30_000);
    await garderCapture('impression-longue-fenetre-annuler', await ecran());
    expect(await cliquerTexte(fenetre, '.korvel-visionneuse-travail button', 'Annuler')).toBe(true);
    await fenetre.attendre(`${STATUT}.startsWith(${JSON.stringify(MESSAGE_ANNULE)})`, 30_000);
    expect(await fenetre.executer<boolean>(`return Boolean(${BARRE});`)).toBe(false);
    expect(
      await fenetre.executer<boolean>(
        "return document.querySelector('.korvel-visionneuse').contains(document.activeElement);",
      ),
    ).toBe(true);
    // Long enough for a print that was not really stopped to reach the file.
    await new Promise((resoudre) => setTimeout(resoudre, 3000));
    expect(await readdir(dirname(sortie))).not.toContain('impression.pdf');
    expect((await readdir(dirname(sortie))).filter((nom) => nom.startsWith('impression.pdf'))).toEqual([]);
  }, 120_000);

  it('la barre de sélection : « Page N sur M » et « Annuler » au bas de la fenêtre, rien n’est imprimé, la ligne de la liste le dit', async () => {
    const { fenetre } = proprietaire;
    await rm(sortie, { force: true });
    await fenetre.cliquer('.korvel-visionneuse button[aria-label="Fermer le visualiseur documentaire"]');
    await fenetre.attendre("!document.querySelector('.korvel-visionneuse')");
    await fenetre.cliquer('input[aria-label="Tout sélectionner"]');
    // Clicked as a person does, the focus on the button.
    await fenetre.cliquer('.korvel-barre-selection button:last-of-type');
    await fenetre.attendre(`${TEXTE_IMPRESSION}.includes(' sur ')`, 60_000);
    expect(await fenetre.executer<string>(`return ${TEXTE_IMPRESSION};`)).toMatch(textePage);
    expect(
      await fenetre.executer<string>(
        "return document.querySelector('.korvel-impression-suivie-titre')?.textContent ?? '';",
      ),
    ).toBe('Impression : Créations, Pièces & Distribution — Sélection (5000)');
    // The keyboard is where the work can be stopped: Enter on the focused "Annuler" stops it.
    expect(await fenetre.executer<string>('return document.activeElement?.textContent ?? "";')).toBe('Annuler');
    // At a phone's width the bar stands above the phone's own bottom bar.
    for (const largeur of [390, 768, 1200]) {
      await fenetre.redimensionner(largeur, 800);
      await fenetre.attendre(`window.innerWidth === ${String(largeur)}`);
      // The bar moves all the time: the screen is taken once the new width is drawn.
      await fenetre.executerAsync('requestAnimationFrame(() => requestAnimationFrame(() => arguments[0](true)));');
      await garderCapture(`impression-longue-fenetre-selection-${String(largeur)}`, await ecran());
    }
    await fenetre.actions([
      {
        type: 'key',
        id: 'clavier',
        actions: [
          { type: 'keyDown', value: ENTREE },
          { type: 'keyUp', value: ENTREE },
        ],
      },
    ]);
    await fenetre.attendre(`${MESSAGE_FENETRE}.startsWith(${JSON.stringify(MESSAGE_ANNULE)})`, 30_000);
    expect(
      await fenetre.executer<boolean>("return Boolean(document.querySelector('.korvel-impressions-en-cours'));"),
    ).toBe(false);
    await new Promise((resoudre) => setTimeout(resoudre, 3000));
    expect((await readdir(dirname(sortie))).filter((nom) => nom.startsWith('impression.pdf'))).toEqual([]);
  }, 120_000);

  it('la visionneuse ouverte pendant l’impression de la sélection la montre, « Annuler » compris, sans cacher ses boutons', async () => {
    const { fenetre } = proprietaire;
    await rm(sortie, { force: true });
    await fenetre.redimensionner(1280, 800);
    await fenetre.cliquer('.korvel-barre-selection button:last-of-type');
    await fenetre.attendre(`${TEXTE_IMPRESSION}.includes(' sur ')`, 60_000);
    expect(await cliquerTexte(fenetre, 'button', 'PDF / Imprimer la liste')).toBe(true);
    await fenetre.attendre("document.querySelector('.korvel-visionneuse .korvel-impression-suivie')", 30_000);
    expect(
      await fenetre.executer<boolean>("return Boolean(document.querySelector('.korvel-impressions-en-cours'));"),
    ).toBe(false);
    // The print's block stands whole in the window, clear of every button of the viewer's own.
    const placement = `const bloc = document.querySelector('.korvel-visionneuse-impressions').getBoundingClientRect();
      const dedans = bloc.top >= 0 && bloc.bottom <= innerHeight && bloc.left >= 0 && bloc.right <= innerWidth;
      const boutons = [...document.querySelectorAll('.korvel-visionneuse button')]
        .filter((b) => !b.closest('.korvel-visionneuse-impressions'))
        .map((b) => b.getBoundingClientRect())
        .filter((r) => r.width > 0);
      const chevauche = boutons.some((r) => r.left < bloc.right && r.right > bloc.left && r.top < bloc.bottom && r.bottom > bloc.top);
      return { dedans, chevauche };`;
    for (const largeur of [390, 768, 1280]) {
      await fenetre.redimensionner(largeur, 800);
      await fenetre.attendre(`window.innerWidth === ${String(largeur)}`);
      await fenetre.executerAsync('requestAnimationFrame(() => requestAnimationFrame(() => arguments[0](true)));');
      expect(await fenetre.executer(placement)).toEqual({ dedans: true, chevauche: false });
      await garderCapture(`impression-longue-fenetre-visionneuse-${String(largeur)}`, await ecran());
    }
    // Reached by the keyboard from the viewer's first button, where it puts the focus as it opens,
    // then stopped with Enter.
    await fenetre.executer("document.querySelector('.korvel-visionneuse-retour').focus(); return true;");
    const surAnnuler =
      "return document.activeElement?.closest('.korvel-visionneuse-impressions') !== null && document.activeElement?.textContent === 'Annuler';";
    let tabulations = 0;
    while (!(await fenetre.executer<boolean>(surAnnuler)) && tabulations < 40) {
      await fenetre.actions([
        {
          type: 'key',
          id: 'clavier',
          actions: [
            { type: 'keyDown', value: TABULATION },
            { type: 'keyUp', value: TABULATION },
          ],
        },
      ]);
      tabulations += 1;
    }
    expect(await fenetre.executer<boolean>(surAnnuler)).toBe(true);
    await fenetre.actions([
      {
        type: 'key',
        id: 'clavier',
        actions: [
          { type: 'keyDown', value: ENTREE },
          { type: 'keyUp', value: ENTREE },
        ],
      },
    ]);
    await fenetre.attendre("!document.querySelector('.korvel-visionneuse-impressions')", 30_000);
    expect(
      await fenetre.executer<boolean>(
        "return document.querySelector('.korvel-visionneuse').contains(document.activeElement);",
      ),
    ).toBe(true);
    await fenetre.cliquer('.korvel-visionneuse button[aria-label="Fermer le visualiseur documentaire"]');
    await fenetre.attendre(`${MESSAGE_FENETRE}.startsWith(${JSON.stringify(MESSAGE_ANNULE)})`, 30_000);
    await new Promise((resoudre) => setTimeout(resoudre, 3000));
    expect((await readdir(dirname(sortie))).filter((nom) => nom.startsWith('impression.pdf'))).toEqual([]);
  }, 180_000);
});

describe('impression d’une longue liste vers une imprimante qui ne lit pas le PDF', () => {
  let proprietaire: FenetreProprietaire;
  let sortie: string;
  let entetes: string[];

  beforeAll(async () => {
    ({ proprietaire, sortie, entetes } = await ouvrirListe('korvel-impression-dessinee-', NOMBRE_DESSINE, {
      environnement: { KORVEL_ESSAI_IMPRESSION_PDF_DESSINE: '1' },
    }));
  }, 180_000);

  afterAll(async () => {
    await proprietaire.fermer();
  });

  it('reçoit chaque page du PDF dessinée, au même format, avec son texte', async () => {
    const { fenetre } = proprietaire;
    expect(await cliquerTexte(fenetre, '.korvel-visionneuse button', 'Imprimer')).toBe(true);
    await expect.poll(() => existe(sortie), { timeout: 120_000, interval: 200 }).toBe(true);
    await fenetre.attendre(`${STATUT}.startsWith(${JSON.stringify(MESSAGE_ENVOYE)})`, 30_000);
    const pdf = await lirePdf(sortie);
    expect(pdf.taillePage).toBe('841.89 x 595.28');
    expect(pdf.pages).toBeGreaterThan(1);
    attendreEntetes(pdf.textes[0] ?? '', entetes);
    expect(pdf.textes.at(-1)).toContain(`TOTAL (${String(NOMBRE_DESSINE)})`);
    expect(pdf.textes.at(-1)).toContain(`Page ${String(pdf.pages)} sur ${String(pdf.pages)}`);
    await rendrePages(sortie, join(RACINE_DEPOT, 'build/captures', 'impression-dessinee-fenetre'));
  }, 180_000);
});

// The way a user prints: the system's dialog opens once the PDF is written, and its printer to a
// file (the one printer of this machine, which reads PDF) writes the document where it offers.
describe('impression d’une longue liste par le dialogue du système', () => {
  let proprietaire: FenetreProprietaire;
  let entetes: string[];

  beforeAll(async () => {
    ({ proprietaire, entetes } = await ouvrirListe('korvel-impression-dialogue-pdf-', NOMBRE_DESSINE, {
      dialogue: true,
    }));
  }, 180_000);

  afterAll(async () => {
    await proprietaire.fermer();
  });

  it('ouvre le dialogue après le PDF : fermé, rien n’est imprimé ; « Imprimer » y écrit les pages demandées du PDF', async () => {
    const { fenetre, affichage, dossier } = proprietaire;
    // The user's documents, where the printer to a file offers to write.
    const documents = join(dossier, 'profil', 'Documents');
    await mkdir(documents, { recursive: true });
    const chercherDialogue = () =>
      executerCommande('xdotool', ['search', '--onlyvisible', '--name', '^Imprimer$'], affichage).then(
        (trouve) => trouve.toString().trim().split('\n')[0] ?? '',
        () => '',
      );
    // Keys sent to a window are ignored by GTK: the dialog is brought forward and the keys typed.
    const repondre = async (...touches: string[]) => {
      expect(await cliquerTexte(fenetre, '.korvel-visionneuse button', 'Imprimer')).toBe(true);
      await expect.poll(chercherDialogue, { timeout: 60_000 }).not.toBe('');
      await executerCommande(
        'xdotool',
        ['windowactivate', '--sync', await chercherDialogue(), 'key', '--delay', '300', ...touches],
        affichage,
      );
    };

    await repondre('Escape');
    await fenetre.attendre(`${STATUT}.startsWith('Impression annulée.')`, 30_000);
    expect(await chercherDialogue()).toBe('');
    expect(await readdir(documents)).toEqual([]);

    // No printer is the default here: the one printer is chosen, then the dialog answered. Two
    // sheets only are asked for: the printer gets exactly those.
    await repondre('Down', 'alt+e', '2', 'minus', '3');
    await garderCapture(
      'impression-longue-fenetre-dialogue',
      await executerCommande('import', ['-window', 'root', 'png:-'], affichage),
    );
    await executerCommande(
      'xdotool',
      ['windowactivate', '--sync', await chercherDialogue(), 'key', 'Return'],
      affichage,
    );
    await fenetre.attendre(`${STATUT}.startsWith(${JSON.stringify(MESSAGE_ENVOYE)})`, 60_000);
    const sortie = join(documents, 'impression.pdf');
    await expect.poll(() => existe(sortie), { timeout: 30_000 }).toBe(true);
    const pdf = await lirePdf(sortie);
    expect(pdf.taillePage).toBe('841.89 x 595.28');
    expect(pdf.pages).toBe(2);
    attendreEntetes(pdf.textes[0] ?? '', entetes);
    expect(pdf.textes[0]).toMatch(/A4 Paysage · Page 2 sur \d+/u);
    expect(pdf.textes[1]).toMatch(/A4 Paysage · Page 3 sur \d+/u);
  }, 180_000);
});
