// A collaborator deletes a record on a phone (Chromium, 360 px) through the real local network
// server; the owner restores a backup on the main device before its next pull. The main device's
// own cycle (its real code over a real database, the host's commands sent to the windowless server)
// keeps the restored record and tells its owner; the phone must tell its user too, naming the record.
import 'fake-indexeddb/auto';
import { IDBFactory } from 'fake-indexeddb';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { fermerBaseLocale, baseLocale, TABLE_COMPTES } from '../core/donnees/base-locale';
import { tableDuModule } from '../core/contrats/tables-modules';
import { enregistrer } from '../core/donnees/enregistrer';
import { lireParCle } from '../core/donnees/lectures';
import type { InvoquerCommande } from '../core/hote/pont';
import { statutParDefaut } from '../core/hote/serveur-wifi';
import { chiffrer } from '../core/sauvegarde/enveloppe';
import { octetsEnveloppe } from '../core/sauvegarde/octets-enveloppe';
import { contenuSauvegarde, restaurerSauvegarde } from '../core/sauvegarde/sauvegarde';
import { changerStatut, ecouterPartage } from '../team/etat-partage';
import { synchroniserServeurWifi } from '../team/synchronisation';
import { garderCapture } from './outils/captures';
import { compteStocke, connecterDirectement, ouvrirAppareil, type Collaborateur } from './outils/equipe-lan';
import { preparerPosteEquipe } from './outils/poste-equipe';

const PIECES = tableDuModule('module1');
const PHRASE = 'phrase de la régie';
// A reference typed without a single space: the phone's notice must still fit its width.
const REFERENCE = 'CRETHEATRE2026ANTIGONEDESQUARTIERSNORDDEPOTOPOTOBRAZZAVILLE';

const koffi: Collaborateur = {
  id: 'c-koffi',
  identifiant: 'koffi',
  nom_complet: 'Koffi Mabiala',
  role: 'gestionnaire',
  pin: '271828',
  motDePasse: 'fleuve-2026',
};

const poste = preparerPosteEquipe('suppression-avant-restauration', { comptes: [], tables: {} });
const avisProprietaire: string[] = [];

beforeAll(async () => {
  fermerBaseLocale();
  globalThis.indexedDB = new IDBFactory();
  // The main device: the host's commands go to the windowless server, as the window's bridge does.
  const invoke: InvoquerCommande = async (commande, args) =>
    JSON.stringify(await poste.equipe.serveur.commande(commande, args ?? {}));
  Object.assign(globalThis, { window: { __KORVEL__: { core: { invoke } } } });
  changerStatut({ ...statutParDefaut(), actif: true });
  ecouterPartage((evenement, etat) => {
    if (evenement === 'avis') avisProprietaire.push(etat.avis);
  });
  await (await baseLocale()).put(TABLE_COMPTES, compteStocke(koffi));
  await enregistrer(PIECES, { id: 'p-antigone', code_piece: REFERENCE, titre_spectacle: 'Antigone' }, 'proprietaire');
  await enregistrer(PIECES, { id: 'p-griots', code_piece: 'CRE-2', titre_spectacle: 'Les Griots' }, 'proprietaire');
  await synchroniserServeurWifi();
});

afterAll(() => {
  Reflect.deleteProperty(globalThis, 'window');
});

describe('une suppression faite sur un téléphone avant une restauration du poste principal', () => {
  it('garde la fiche restaurée et le dit au téléphone de son auteur, en la nommant', async () => {
    // The backup file as the main device writes it.
    const enveloppe = await chiffrer(JSON.stringify(await contenuSauvegarde(new Date())), PHRASE);
    const sauvegarde = new TextDecoder().decode(octetsEnveloppe(enveloppe));
    const { page, erreurs, fermer } = await ouvrirAppareil(poste.navigateur, poste.equipe.adressePages, {
      telephone: true,
    });
    try {
      await connecterDirectement(page, koffi);
      await page.locator('.korvel-acces-module[data-module="module1"]').click();
      const ligne = page.getByRole('row').filter({ hasText: 'Antigone' });
      await ligne.getByRole('button', { name: /^Actions pour / }).click();
      await page.getByRole('button', { name: 'Supprimer', exact: true }).click();
      await page
        .getByRole('alertdialog', { name: 'Confirmer la suppression' })
        .getByRole('button', { name: 'Confirmer la suppression' })
        .click();
      await ligne.waitFor({ state: 'detached' });

      // The owner restores the backup taken before; the next cycle pulls the deletion read before it.
      await restaurerSauvegarde(sauvegarde, PHRASE, 'proprietaire');
      await synchroniserServeurWifi();
      expect(await lireParCle(PIECES, 'p-antigone')).toMatchObject({ titre_spectacle: 'Antigone' });
      expect(avisProprietaire.at(-1)).toContain('Suppression non appliquée : koffi avait supprimé');

      const bandeau = page.locator('.korvel-bandeau-wifi');
      await expect
        .poll(() => bandeau.textContent(), { timeout: 10_000 })
        .toContain(
          `Suppression non appliquée : une sauvegarde a été restaurée sur l'appareil principal après votre suppression de la fiche « ${REFERENCE} » (Créations, Pièces & Distribution) ; la fiche restaurée est conservée. Supprimez-la de nouveau si besoin.`,
        );
      await ligne.waitFor();
      // The notice wraps inside the strip at a phone's widths, the long reference too.
      for (const largeur of [360, 390]) {
        await page.setViewportSize({ width: largeur, height: 640 });
        const debordement = await bandeau.evaluate(
          (strip) =>
            strip.scrollWidth - strip.clientWidth + Math.max(0, strip.getBoundingClientRect().right - innerWidth),
        );
        expect(debordement, String(largeur)).toBeLessThanOrEqual(0);
        await garderCapture(`suppression-ecartee-${String(largeur)}`, await page.screenshot());
      }
      // Read, the notice is closed and gives the screen back; the next refreshes do not bring it again.
      const hauteurAvecAvis = (await bandeau.boundingBox())?.height ?? 0;
      await bandeau.getByRole('button', { name: 'Fermer' }).click();
      await expect.poll(() => bandeau.textContent()).not.toContain('Suppression non appliquée');
      expect((await bandeau.boundingBox())?.height ?? 0).toBeLessThan(hauteurAvecAvis);
      await page.getByRole('button', { name: 'Synchroniser' }).click();
      await expect.poll(() => bandeau.textContent()).toMatch(/dernier échange/);
      expect(await bandeau.textContent()).not.toContain('Suppression non appliquée');
      expect(erreurs).toEqual([]);
    } finally {
      await fermer();
    }
  });
});
