// Training in Chromium on the built interface: practice in a module under the training banner,
// the practice count on the training screen, an evaluation passed, the certificate opened and
// its PDF read with poppler; the practice record stays out of the real list, the counts and the
// sync package.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { BrowserContext, Page } from 'playwright-core';
import { moduleParId } from '../core/modules/liste-modules';
import type { DefinitionModule } from '../core/modules/types';
import { questionsEvaluation } from '../workspace/formation/questions';
import { defautsDeCadre } from './outils/cadre';
import { garderCapture } from './outils/captures';
import { DOSSIER_DIST, RACINE_DEPOT } from './outils/chemins';
import { entrerCommeProprietaire } from './outils/compte';
import { selecteurAccesModule } from './outils/coquille';
import { lancerChromiumPersistant } from './outils/navigateur';
import { lirePdf, rendrePages } from './outils/pdf';
import { servirDossier, type ServeurStatique } from './outils/serveur-statique';

const MODULE = moduleParId('module3') as DefinitionModule;
const LIEU = 'Salle d’entraînement Poto-Poto';
const BANDEAU = 'Mode formation — Données fictives isolées';

let navigateur: { contexte: BrowserContext; fermer: () => Promise<void> };
let serveur: ServeurStatique;
let page: Page;
let dossier: string;
const erreurs: string[] = [];

beforeAll(async () => {
  [navigateur, serveur] = await Promise.all([lancerChromiumPersistant(), servirDossier(DOSSIER_DIST)]);
  dossier = await mkdtemp(join(tmpdir(), 'korvel-formation-'));
  page = await navigateur.contexte.newPage();
  page.on('pageerror', (erreur) => erreurs.push(erreur.message));
  await page.setViewportSize({ width: 1280, height: 900 });
  await page.goto(serveur.adresse);
  await entrerCommeProprietaire(page);
});

afterAll(async () => {
  await navigateur.fermer();
  await serveur.arreter();
  await rm(dossier, { recursive: true, force: true });
});

const carte = () => page.getByRole('region', { name: MODULE.nom });
const visionneuse = () => page.getByRole('dialog', { name: /^Visualiseur PDF A4 : / });
const ouvrirFormation = () => page.locator('.korvel-barre-laterale [data-cle="formation"]').click();

async function telecharger(declencher: () => Promise<void>): Promise<{ nom: string; chemin: string }> {
  const [telechargement] = await Promise.all([page.waitForEvent('download'), declencher()]);
  const chemin = join(dossier, telechargement.suggestedFilename());
  await telechargement.saveAs(chemin);
  return { nom: telechargement.suggestedFilename(), chemin };
}

describe('formation dans Chromium', () => {
  it('s’entraîne dans le module 3, réussit l’évaluation et ouvre le certificat', async () => {
    await ouvrirFormation();
    await page.getByRole('heading', { name: /^Formation officielle — / }).waitFor();
    await carte().getByText("Fiches d'entraînement créées : 0 · Note : À évaluer").waitFor();
    await garderCapture('formation-1280', await page.screenshot({ fullPage: true }));

    await carte().getByRole('button', { name: "S'entraîner en mode formation" }).click();
    await page.getByText(BANDEAU).waitFor();
    await page.getByRole('button', { name: `Ajouter ${MODULE.objetCentral}` }).click();
    await page.getByLabel('Pièce présentée', { exact: false }).first().fill('Exercice de tournée');
    await page.getByLabel('Centre culturel / Quartier', { exact: false }).first().fill(LIEU);
    await page.getByLabel('Spectateurs', { exact: false }).first().fill('40');
    await page.getByLabel('Billetterie / Cachet', { exact: false }).first().fill('1000');
    await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
    await page.getByRole('row').filter({ hasText: LIEU }).first().waitFor();
    for (const largeur of [390, 1280]) {
      await page.setViewportSize({ width: largeur, height: 844 });
      await garderCapture(`formation-bandeau-${largeur}`, await page.screenshot());
    }

    // Back to real work: the practice record is in no list and no count.
    await page.getByRole('button', { name: 'Revenir au mode opérationnel' }).click();
    await page.getByText(BANDEAU).waitFor({ state: 'detached' });
    await page.locator('.korvel-ecran-module').waitFor();
    expect(await page.getByText(LIEU).count()).toBe(0);
    await page.locator('.korvel-barre-laterale [data-cle="accueil"]').click();
    await expect
      .poll(() => page.locator(`${selecteurAccesModule('module3')} .korvel-badge-compte`).textContent())
      .toBe('0');

    await ouvrirFormation();
    await carte().getByText("Fiches d'entraînement créées : 1 · Note : À évaluer").waitFor();
    await carte().getByRole('button', { name: "Passer l'évaluation (/20)" }).click();
    const formulaire = page.getByRole('form', { name: `Évaluation ${MODULE.nom}` });
    await formulaire.getByRole('button', { name: 'Corriger et noter (/20)' }).click();
    await page.getByText("Répondez à l'ensemble des 5 questions avant de valider votre évaluation.").waitFor();
    for (const [i, question] of questionsEvaluation(MODULE).entries()) {
      await formulaire
        .getByRole('group', { name: `Question ${i + 1}/5 — ${question.enonce}` })
        .getByLabel(question.options[question.bonneIndex], { exact: true })
        .check();
    }
    await garderCapture('formation-evaluation-1280', await page.screenshot({ fullPage: true }));
    await formulaire.getByRole('button', { name: 'Corriger et noter (/20)' }).click();
    await page
      .getByText(`Évaluation réussie pour « ${MODULE.nom} » : 20/20 (5/5 bonnes réponses).`, { exact: false })
      .waitFor();
    await carte().getByText('Réussi', { exact: true }).waitFor();
    await carte().getByText('Note : 20/20', { exact: false }).waitFor();
    const apprenant = (await page.locator('.korvel-ecran-formation > div > p').textContent())?.match(
      /^Apprenant : (.+?) · /u,
    )?.[1];
    expect(apprenant).toBeTruthy();
    await page.setViewportSize({ width: 390, height: 844 });
    await garderCapture('formation-390', await page.screenshot({ fullPage: true }));
    await page.setViewportSize({ width: 1280, height: 900 });

    await carte().getByRole('button', { name: 'Certificat officiel' }).click();
    await visionneuse().getByText('Décerné à').waitFor();
    await visionneuse()
      .getByText(apprenant ?? '', { exact: true })
      .waitFor();
    await garderCapture('formation-certificat-1280', await page.screenshot());
    const pdf = await telecharger(() => visionneuse().getByRole('button', { name: 'Enregistrer PDF' }).click());
    expect(pdf.nom).toMatch(/^Certificat-KORVEL-CERT-THE-MODULE3-\d{4}\.pdf$/u);
    const lu = await lirePdf(pdf.chemin);
    expect(lu.pages).toBe(1);
    expect(lu.taillePage).toBe('595.28 x 841.89');
    const texte = lu.textes.join('\n').replace(/\s+/gu, ' ');
    expect(texte).toContain(apprenant);
    expect(texte).toContain('avec la note vérifiée de 20/20 (seuil requis : 14/20)');
    expect(texte).toContain('CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE');
    await rendrePages(pdf.chemin, join(RACINE_DEPOT, 'build/captures/pdf-certificat'));
    await visionneuse().getByRole('button', { name: 'Fermer le visualiseur documentaire' }).click();
  });

  it('laisse la fiche d’entraînement hors du paquet de synchronisation', async () => {
    await page.locator('.korvel-barre-laterale [data-cle="equipe"]').click();
    const paquet = await telecharger(() => page.getByRole('button', { name: 'Exporter paquet sync (.json)' }).click());
    const contenu = await readFile(paquet.chemin, 'utf8');
    expect(JSON.parse(contenu)).toHaveProperty(['tables', MODULE.table]);
    expect(contenu).not.toContain(LIEU);
    expect(erreurs).toEqual([]);
  });

  it('garde le brouillon réel à part quand on s’entraîne depuis un formulaire neuf', async () => {
    const piece = () => page.getByLabel('Pièce présentée', { exact: false }).first();
    const ajouter = () => page.getByRole('button', { name: `Ajouter ${MODULE.objetCentral}` }).click();
    await page.locator('.korvel-barre-laterale [data-cle="accueil"]').click();
    await page.locator(selecteurAccesModule('module3')).click();
    await ajouter();
    await piece().fill('Brouillon réel');
    await page.getByRole('button', { name: "S'entraîner sur ce formulaire" }).click();
    await page.getByText(BANDEAU).waitFor();
    await ajouter();
    expect(await piece().inputValue()).toBe('');
    expect(await page.getByRole('button', { name: "S'entraîner sur ce formulaire" }).count()).toBe(0);
    await piece().fill('Brouillon d’entraînement');
    await page.getByRole('button', { name: 'Revenir au mode opérationnel' }).click();
    await page.getByText(BANDEAU).waitFor({ state: 'detached' });
    await ajouter();
    expect(await piece().inputValue()).toBe('Brouillon réel');
  });

  it('garde chaque action des cartes sur une ligne sur un téléphone', async () => {
    const telephone = await navigateur.contexte.newPage();
    await telephone.setViewportSize({ width: 360, height: 800 });
    await telephone.goto(serveur.adresse);
    await entrerCommeProprietaire(telephone);
    await telephone.getByRole('button', { name: 'Modules', exact: true }).click();
    await telephone.locator('.korvel-tiroir [data-cle="formation"]').click();
    await telephone.locator('.korvel-formation-carte').first().waitFor();
    for (const largeur of [360, 390]) {
      await telephone.setViewportSize({ width: largeur, height: 800 });
      const surPlusieursLignes = await telephone.evaluate(() =>
        [...document.querySelectorAll('.korvel-formation-carte .korvel-bouton')]
          .filter((bouton) => {
            // The label's own lines, the icon beside it left out.
            const hauts = [...bouton.childNodes]
              .filter((noeud) => noeud.nodeType === Node.TEXT_NODE && (noeud.textContent ?? '').trim() !== '')
              .flatMap((noeud) => {
                const plage = document.createRange();
                plage.selectNodeContents(noeud);
                return [...plage.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top));
              });
            return new Set(hauts).size > 1;
          })
          .map((bouton) => bouton.textContent.trim()),
      );
      expect(surPlusieursLignes, `à ${String(largeur)} px`).toEqual([]);
      expect(await telephone.evaluate(defautsDeCadre, { racine: '.korvel-page', montantSurUneLigne: false })).toEqual(
        [],
      );
      await garderCapture(`formation-cartes-${String(largeur)}`, await telephone.screenshot({ fullPage: true }));
    }
    await telephone.close();
  });
});
