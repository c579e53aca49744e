// Documents in Chromium on the built interface, without the host (as on a secondary device):
// the A4 viewer on a 40-record list and on one record, real PDFs downloaded and read with
// poppler, printing through the hidden frame, and the WhatsApp link opened in a new window.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { BrowserContext, Page } from 'playwright-core';
import { lancerChromiumPersistant } from './outils/navigateur';
import { servirDossier, type ServeurStatique } from './outils/serveur-statique';
import { DOSSIER_DIST, RACINE_DEPOT } from './outils/chemins';
import { garderCapture, LARGEURS_ECRAN } from './outils/captures';
import { BASE_APPLICATION, ecrireFichesDansLaPage } from './outils/lecture-base';
import { lirePdf, rendrePages } from './outils/pdf';
import { entrerCommeProprietaire } from './outils/compte';

const TABLE = 'tresorerie_scenarel';
const MODULE = 'Billetterie, Cachets & Trésorerie';
const NOMBRE = 40;

let navigateur: { contexte: BrowserContext; fermer: () => Promise<void> };
let serveur: ServeurStatique;
let page: Page;
let dossier: string;
const erreurs: string[] = [];

// Forty contracts written straight into the table, as a restored backup would hold them.
function contrats(nombre: number): Record<string, unknown>[] {
  return Array.from({ length: nombre }, (_, rang) => {
    const i = rang + 1;
    return {
      id: `00000000-0000-4000-8000-${String(i).padStart(12, '0')}`,
      cree_le: '2026-12-01T10:00:00.000Z',
      modifie_le: '2026-12-01T10:00:00.000Z',
      version_enregistrement: 1,
      op_uuid: crypto.randomUUID(),
      est_exemple: false,
      est_formation: false,
      code_contrat: `CT-${String(i).padStart(3, '0')}`,
      date_operation: `${String((i % 28) + 1).padStart(2, '0')}/11/2026`,
      partenaire_artiste: i === 1 ? 'Théâtre <b>gras</b> & Cie' : `Centre culturel Éloïse ${i}`,
      nature_flux: 'Cachet de représentation',
      mode_reglement: 'Mobile Money',
      montant_attendu: 400000,
      montant_verse: i === 1 ? 0 : 100000,
      reste_a_payer: i === 1 ? 400000 : 300000,
      statut: 'Avance reçue',
      observations: '',
    };
  });
}

beforeAll(async () => {
  [navigateur, serveur] = await Promise.all([lancerChromiumPersistant(), servirDossier(DOSSIER_DIST)]);
  dossier = await mkdtemp(join(tmpdir(), 'korvel-documents-'));
  page = await navigateur.contexte.newPage();
  page.on('pageerror', (erreur) => erreurs.push(erreur.message));
  await page.setViewportSize({ width: 1280, height: 900 });
  await page.goto(serveur.adresse);
  await entrerCommeProprietaire(page);
  await page.getByText('Accès rapide aux cinq modules').waitFor();
  await page.evaluate(ecrireFichesDansLaPage, { base: BASE_APPLICATION, table: TABLE, fiches: contrats(NOMBRE) });
  await page.reload();
  await entrerCommeProprietaire(page);
  await page.getByRole('navigation').getByText(MODULE).first().click();
  await page.getByText('CT-040').waitFor();
});

afterAll(async () => {
  await navigateur.fermer();
  await serveur.arreter();
  await rm(dossier, { recursive: true, force: true });
});

const visionneuse = () => page.getByRole('dialog', { name: /^Visualiseur PDF A4 : / });
const statut = () => visionneuse().locator('.korvel-visionneuse-statut');

async function telechargerPdf(nom: string): Promise<string> {
  const [telechargement] = await Promise.all([
    page.waitForEvent('download'),
    visionneuse().getByRole('button', { name: 'Enregistrer PDF' }).click(),
  ]);
  const chemin = join(dossier, nom);
  await telechargement.saveAs(chemin);
  await expect
    .poll(() => statut().textContent())
    .toMatch(/téléchargé\. Format : (Portrait|Paysage) \(A4 (vertical|horizontal)\)\.$/u);
  return telechargement.suggestedFilename();
}

describe('documents dans Chromium', () => {
  it('aperçu d’un état de 40 fiches : pages, totaux sur la dernière, orientation mémorisée', async () => {
    await page.getByRole('button', { name: 'PDF / Imprimer la liste' }).click();
    await visionneuse().waitFor();
    // Lists open in landscape by default: 12 rows a sheet.
    await visionneuse().getByText('Page 1 sur 4', { exact: true }).waitFor();
    expect(await visionneuse().getByText('TOTAL (40)').count()).toBe(0);
    for (let i = 0; i < 3; i += 1) await visionneuse().getByRole('button', { name: 'Suiv.' }).click();
    await visionneuse().getByText('TOTAL (40)').waitFor();
    expect(await visionneuse().getByRole('button', { name: 'Suiv.' }).isDisabled()).toBe(true);
    await visionneuse().getByRole('button', { name: 'Portrait' }).click();
    await visionneuse().getByText('Page 1 sur 3', { exact: true }).waitFor();
    const memorise = await page.evaluate(() => localStorage.getItem('korvel-doc-orientation-v1'));
    expect(JSON.parse(memorise ?? '{}')).toMatchObject({ liste: 'portrait', derniere: 'portrait' });

    await visionneuse().getByRole('button', { name: 'Zoom avant' }).click();
    await visionneuse().getByRole('button', { name: 'Page', exact: true }).click();
    for (const largeur of LARGEURS_ECRAN) {
      await page.setViewportSize({ width: largeur, height: 860 });
      await garderCapture(`visionneuse-etat-${largeur}`, await page.screenshot());
    }
    await page.setViewportSize({ width: 1280, height: 900 });
  });

  it('le PDF de l’état : A4, tête répétée sur chaque page, pied numéroté, Roboto embarqué, accents et montants', async () => {
    const nom = await telechargerPdf('etat.pdf');
    expect(nom).toMatch(/^module5-portrait-\d{13}\.pdf$/u);
    const pdf = await lirePdf(join(dossier, 'etat.pdf'));
    expect(pdf.taillePage).toBe('595.28 x 841.89');
    expect(pdf.pages).toBeGreaterThanOrEqual(2);
    pdf.textes.forEach((texte, i) => {
      expect(texte).toContain(`A4 Portrait · Page ${i + 1} sur ${pdf.pages}`);
      expect(texte).toContain('Montant');
    });
    const tout = pdf.textes.join('\n');
    // Narrow columns wrap their cells over several lines: look for words, not whole values.
    expect(tout).toContain('Éloïse');
    expect(tout).toContain('Théâtre');
    expect(tout).toContain('<b>gras</b>');
    expect(pdf.textes.at(-1)).toContain('TOTAL (40)');
    expect(pdf.textes.at(-1)).toContain('16 000 000 FCFA');
    expect(pdf.polices).toMatch(/Roboto-Regular/u);
    expect(pdf.polices).toMatch(/Roboto-Medium/u);
    await rendrePages(join(dossier, 'etat.pdf'), join(RACINE_DEPOT, 'build/captures/pdf-etat-portrait'));

    await visionneuse().getByRole('button', { name: 'Paysage' }).click();
    await visionneuse().getByText('Page 1 sur 4', { exact: true }).waitFor();
    await telechargerPdf('etat-paysage.pdf');
    const paysage = await lirePdf(join(dossier, 'etat-paysage.pdf'));
    expect(paysage.taillePage).toBe('841.89 x 595.28');
    expect(paysage.textes[0]).toContain('A4 Paysage · Page 1 sur');
    await rendrePages(join(dossier, 'etat-paysage.pdf'), join(RACINE_DEPOT, 'build/captures/pdf-etat-paysage'));
  });

  it('imprime par un cadre caché qui reçoit la page, le texte « <b> » tel quel', async () => {
    await page.evaluate(() => {
      // The print dialog itself is the system's; the journey checks what reaches it.
      HTMLIFrameElement.prototype.focus = () => undefined;
    });
    await visionneuse().getByRole('button', { name: 'Imprimer' }).click();
    await expect
      .poll(() => statut().textContent())
      .toBe("Aperçu d'impression A4 envoyé vers l'imprimante. Format : Paysage (A4 horizontal).");
    const cadre = await page.evaluate(() => {
      const element = document.querySelector<HTMLIFrameElement>('iframe.korvel-cadre-impression');
      const contenu = element?.contentDocument;
      return {
        titre: contenu?.title,
        texte: contenu?.body.textContent ?? '',
        gras: contenu?.querySelectorAll('td b').length,
        regle: contenu?.querySelector('style')?.textContent.includes('@page{size:A4 landscape;margin:10mm}'),
      };
    });
    expect(cadre).toMatchObject({ gras: 0, regle: true });
    expect(cadre.titre).toMatch(/^État — /u);
    expect(cadre.texte).toContain('Théâtre <b>gras</b> & Cie');
    await visionneuse().getByRole('button', { name: 'Fermer' }).click();
    await expect.poll(() => visionneuse().count()).toBe(0);
  });

  it('une fiche de contrat : somme en lettres dans le PDF, Échap ferme le menu puis l’aperçu, WhatsApp', async () => {
    await page.getByRole('row').filter({ hasText: 'CT-001' }).getByRole('button', { name: 'Ouvrir' }).click();
    await page.getByRole('button', { name: 'Aperçu & PDF A4' }).click();
    await visionneuse().getByText('Quatre cent mille francs CFA', { exact: false }).waitFor();
    await garderCapture('visionneuse-fiche-1280', await page.screenshot());
    await telechargerPdf('fiche.pdf');
    const fiche = await lirePdf(join(dossier, 'fiche.pdf'));
    expect(fiche.pages).toBe(1);
    expect(fiche.textes[0]).toContain('Arrêté le présent document à la somme de : Quatre cent mille francs CFA.');
    expect(fiche.textes[0]).toContain('400 000 FCFA');
    expect(fiche.textes[0]).toContain('Signature et cachet');
    await rendrePages(join(dossier, 'fiche.pdf'), join(RACINE_DEPOT, 'build/captures/pdf-fiche'));

    await visionneuse().getByRole('button', { name: 'Autres options PDF' }).click();
    await visionneuse().getByRole('menuitem', { name: 'Ouvrir dans lecteur externe' }).waitFor();
    await page.keyboard.press('Escape');
    await expect.poll(() => visionneuse().getByRole('menuitem').count()).toBe(0);
    await page.keyboard.press('Escape');
    await expect.poll(() => visionneuse().count()).toBe(0);

    await page.evaluate(() => {
      const ouvertures: string[][] = [];
      Object.assign(window, { __ouvertures: ouvertures });
      window.open = (...args: unknown[]) => {
        ouvertures.push(args.map(String));
        return null;
      };
    });
    await page.getByRole('button', { name: 'WhatsApp' }).click();
    await page.getByText('WhatsApp ouvert avec le récapitulatif de la fiche.').waitFor();
    const [ouverture] = await page.evaluate(() => (window as unknown as { __ouvertures: string[][] }).__ouvertures);
    expect(ouverture?.[1]).toBe('_blank');
    expect(ouverture?.[2]).toBe('noopener,noreferrer');
    const lien = new URL(ouverture?.[0] ?? '');
    expect(`${lien.origin}${lien.pathname}`).toMatch(/^https:\/\/wa\.me\/\d*$/u);
    expect(lien.searchParams.get('text')).toContain('- Solde restant : 400 000 FCFA');
    expect(erreurs).toEqual([]);
  });
});
