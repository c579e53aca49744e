// A collaborator's phone against the real local network server on loopback: the Troupe screen
// opens with their own calls, and an unavailability declared there reaches the main device's
// next pull with its reason, as the owner's device will store it. Its clashes use the main
// device's travel time between places, never the phone's own default.
import { describe, expect, it } from 'vitest';
import { preparerPosteEquipe } from './outils/poste-equipe';
import { garderCapture } from './outils/captures';
import {
  compteStocke,
  connecterDirectement,
  metaEnregistrement,
  ouvrirAppareil,
  snapshotEquipe,
  type Collaborateur,
} from './outils/equipe-lan';

const mbemba: Collaborateur = {
  id: 'c-mbemba',
  identifiant: 'mbemba',
  nom_complet: 'Mbemba Loukou',
  role: 'operateur',
  pin: '222222',
  motDePasse: 'coulisses',
};

// Today and a few days ahead, as the phone's clock reads them.
const dans = (jours: number) => {
  const date = new Date(Date.now() + jours * 86_400_000);
  return `${String(date.getDate()).padStart(2, '0')}/${String(date.getMonth() + 1).padStart(2, '0')}/${String(date.getFullYear())}`;
};

// A place typed without a single space: it must wrap inside the phone's width, not widen the page.
const LIEU_SANS_ESPACE = 'SalleMunicipaleDesArtsDuSpectacleEtDesCulturesUrbainesDePotoPotoBrazzaville';

// A rehearsal of the play Mbemba is cast in, called at its place and hours.
function repetition(numero: number, date: string, lieu: string, debut: string, fin: string) {
  return {
    ...metaEnregistrement(`r${String(numero)}`),
    code_repetition: `REP-${String(numero)}`,
    date_seance: date,
    piece_travaillee: 'les tambours du carrefour',
    lieu_plateau: lieu,
    statut: 'Programmée',
    convocation: { heure_debut: debut, heure_fin: fin },
  };
}

const tables = {
  membres_troupe: [
    {
      ...metaEnregistrement('m-mbemba'),
      nom: 'Mbemba Loukou',
      telephone: '',
      fonctions: ['régie'],
      actif: true,
      indisponibilites: [],
    },
  ],
  creations_pieces_theatre: [
    {
      ...metaEnregistrement('p1'),
      titre_spectacle: 'Les Tambours du Carrefour',
      distribution: [{ membre_id: 'm-mbemba', nom: 'Mbemba Loukou', role: 'Régie lumière' }],
    },
  ],
  repetitions_troupe_theatre: [
    repetition(1, dans(3), 'Grande Salle Institut Français', '18:00', '21:00'),
    repetition(2, dans(5), LIEU_SANS_ESPACE, '09:00', '12:00'),
    // Half an hour between two places the same evening: a clash only if the travel time exceeds it.
    repetition(3, dans(7), 'Grande Salle Institut Français', '18:00', '21:00'),
    repetition(4, dans(7), 'Théâtre de Verdure', '21:30', '23:00'),
  ],
};
// Shorter than the phone's own default (60), so that a phone reading its own settings sees a clash.
const TRAJET_MAITRE_MINUTES = 15;
const TRAJET_MAITRE_ALLONGE = 45;

const poste = preparerPosteEquipe('troupe-telephone', {
  comptes: [compteStocke(mbemba)],
  tables,
  reglages: { tamponDeplacementMinutes: TRAJET_MAITRE_MINUTES },
});

describe('la troupe sur le téléphone d’un collaborateur', () => {
  it('montre ses convocations d’abord et déclare une indisponibilité que l’appareil maître reçoit', async () => {
    const { page, erreurs, fermer } = await ouvrirAppareil(poste.navigateur, poste.equipe.adressePages, {
      telephone: true,
    });
    try {
      await connecterDirectement(page, mbemba);
      await page.locator('.korvel-barre-inferieure [data-cle="plus"]').click();
      await page.locator('.korvel-tiroir [data-cle="troupe"]').click();
      const mes = page.getByRole('region', { name: 'Mes convocations' });
      await mes.waitFor();
      const appels = mes.getByRole('list', { name: 'Mes prochaines convocations' });
      expect(await appels.textContent()).toContain(
        `${dans(3)} · 18:00–21:00Répétition « les tambours du carrefour » · Grande Salle Institut Français · rôle : Régie lumière`,
      );
      // The member's own calls are what the screen opens on: their first call is in sight without
      // scrolling, above the screen's buttons, and nothing is wider than the phone.
      for (const largeur of [360, 390]) {
        await page.setViewportSize({ width: largeur, height: 640 });
        await page.evaluate(() => {
          window.scrollTo(0, 0);
        });
        const premierAppel = await appels.getByRole('listitem').first().boundingBox();
        const boutons = await page.getByRole('button', { name: 'Exporter CSV' }).boundingBox();
        expect(premierAppel, String(largeur)).not.toBeNull();
        expect((premierAppel?.y ?? 0) + (premierAppel?.height ?? 0), String(largeur)).toBeLessThanOrEqual(640);
        expect(premierAppel?.y ?? 0, String(largeur)).toBeLessThan(boutons?.y ?? 0);
        expect(await page.evaluate(() => document.documentElement.scrollWidth), String(largeur)).toBeLessThanOrEqual(
          largeur,
        );
        await garderCapture(`troupe-telephone-convocations-${String(largeur)}`, await page.screenshot());
      }
      await page.setViewportSize({ width: 360, height: 640 });
      await page.locator('#korvel-mon-indisponibilite-debut').fill(dans(10));
      await page.locator('#korvel-mon-indisponibilite-fin').fill(dans(11));
      await mes.getByLabel('Raison (vue de la direction seulement)').fill('Examen de fin d’année');
      await mes.getByRole('button', { name: 'Déclarer une indisponibilité' }).click();
      await expect
        .poll(() => page.locator('.korvel-troupe .korvel-ligne-message-texte').textContent())
        .toMatch(/Indisponibilité déclarée|attente/);
      await garderCapture('troupe-telephone-360', await page.screenshot({ fullPage: true }));

      const tirage = await poste.equipe.serveur.commande<{
        mutations: { table: string; record?: Record<string, unknown> }[];
      }>('tirer_mutations_wifi');
      const membre = tirage.mutations.find((m) => m.table === 'membres_troupe')?.record;
      expect(membre).toMatchObject({
        id: 'm-mbemba',
        nom: 'Mbemba Loukou',
        indisponibilites: [{ debut: dans(10), fin: dans(11), raison: 'Examen de fin d’année' }],
      });
      expect(erreurs).toEqual([]);
    } finally {
      await fermer();
    }
  });
  it('compte le temps de trajet de l’appareil maître entre deux lieux, et suit son changement', async () => {
    const { page, erreurs, fermer } = await ouvrirAppareil(poste.navigateur, poste.equipe.adressePages, {
      telephone: true,
    });
    try {
      await connecterDirectement(page, mbemba);
      await page.locator('.korvel-barre-inferieure [data-cle="plus"]').click();
      await page.locator('.korvel-tiroir [data-cle="troupe"]').click();
      const appels = page.getByRole('region', { name: 'Mes convocations' }).getByRole('list', {
        name: 'Mes prochaines convocations',
      });
      // The late call, found by its own place, not by a clash that names it.
      const appelDuSoir = appels
        .getByRole('listitem')
        .filter({ has: page.locator('.korvel-troupe-role', { hasText: 'Théâtre de Verdure' }) });
      const conflitsDuSoir = () => appelDuSoir.locator('.korvel-troupe-conflits');
      await appelDuSoir.waitFor();
      expect(await conflitsDuSoir().count()).toBe(0);
      // The owner lengthens the travel time: the open screen follows the main device's next answer.
      await poste.equipe.serveur.commande('maj_snapshot_wifi', {
        snapshotJson: snapshotEquipe({
          comptes: [compteStocke(mbemba)],
          tables,
          reglages: { tamponDeplacementMinutes: TRAJET_MAITRE_ALLONGE },
        }),
      });
      await expect.poll(() => conflitsDuSoir().count(), { timeout: 15_000 }).toBeGreaterThan(0);
      expect(await conflitsDuSoir().first().textContent()).toContain('Grande Salle Institut Français');
      await garderCapture('troupe-telephone-trajet-360', await page.screenshot({ fullPage: true }));
      expect(erreurs).toEqual([]);
    } finally {
      await fermer();
    }
  });
});
