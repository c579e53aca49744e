// Team members' devices against the real local network server on loopback: a cheap phone (360 × 640,
// processor four times slower) joins by the invitation link and personalises its access, a desktop
// browser logs in directly; both write records, meet a version conflict, lose their rights or their
// session, and keep their changes through a network cut.
import { describe, expect, it } from 'vitest';
import type { Locator, Page, Request } from 'playwright-core';
import { preparerPosteEquipe } from './outils/poste-equipe';
import { garderCapture } from './outils/captures';
import {
  compteStocke,
  connecterDirectement,
  ouvrirAppareil,
  snapshotEquipe,
  type Appareil,
  type Collaborateur,
} from './outils/equipe-lan';

const TABLE = 'creations_pieces_theatre';
const CODE = '482913';

const koffi: Collaborateur = {
  id: 'c-koffi',
  identifiant: 'koffi',
  nom_complet: 'Koffi Mabiala',
  role: 'gestionnaire',
  pin: '111111',
  motDePasse: 'depart-1',
  premierAcces: true,
};
const KOFFI_PERSONNEL = { pin: '271828', motDePasse: 'fleuve-2026' };
const mbemba: Collaborateur = {
  id: 'c-mbemba',
  identifiant: 'mbemba',
  nom_complet: 'Mbemba Loukou',
  role: 'gestionnaire',
  pin: '222222',
  motDePasse: 'coulisses',
};
const lina: Collaborateur = {
  id: 'c-lina',
  identifiant: 'lina',
  nom_complet: 'Lina Okemba',
  role: 'lecteur',
  pin: '333333',
};

const piece = (id: string, titre: string, version: number) => ({
  id,
  code_piece: `CRE-THE-2026-${id}`,
  date_creation: '15/11/2026',
  titre_spectacle: titre,
  auteur_dramaturge: 'Bertin Malonga',
  genre_dramatique: 'Drame contemporain africain',
  duree_minutes: 75,
  nb_artistes: 7,
  budget_montage: 650000,
  statut: 'En tournée',
  version_enregistrement: version,
  op_uuid: `op-${id}`,
  cree_le: '2026-11-01T08:00:00.000Z',
  modifie_le: '2026-11-01T08:00:00.000Z',
});

const comptes = [koffi, mbemba, lina].map(compteStocke);
// An author typed without a single space: the conflict window must still fit the phone.
const AUTEUR_SANS_ESPACE = 'CompagnieNationaleDesTamboursEtDesConteursDuCarrefourDePotoPoto';
const tables = {
  [TABLE]: [
    { ...piece('01', 'Les Tambours du Carrefour', 3), auteur_dramaturge: AUTEUR_SANS_ESPACE },
    piece('02', 'Mwana Mboka', 1),
  ],
};

const poste = preparerPosteEquipe('appareil-secondaire', {
  comptes,
  invitations: [{ code: CODE, collaborateur: koffi }],
  tables,
});

// The accounts as the main device holds them after pulling the first access's new keys.
let comptesServeur: Record<string, unknown>[];
let telephone: Appareil;
let bureau: Appareil;

interface Tirage {
  mutations: { op_uuid: string; type: string; record?: Record<string, unknown>; id?: string }[];
  comptes_maj: Record<string, unknown>[] | null;
  sessions: { token: string; identifiant: string }[];
}
// What the main device's next pull would bring home.
const tirer = () => poste.equipe.serveur.commande<Tirage>('tirer_mutations_wifi');

async function lireServeur(jeton: string): Promise<Record<string, unknown>[]> {
  const reponse = await fetch(`${poste.equipe.base}/api/wifi/snapshot`, {
    headers: { Authorization: `Bearer ${jeton}` },
  });
  const corps = (await reponse.json()) as { tables: Record<string, Record<string, unknown>[]> };
  return corps.tables[TABLE] ?? [];
}
// The main device's current copy of a record, as the server hands it to the desktop's session.
async function enregistrementServeur(id: string): Promise<Record<string, unknown>> {
  const lignes = await lireServeur(await jetonDe(bureau.page));
  return lignes.find((e) => e['id'] === id) ?? {};
}
const jetonDe = (page: Page) => page.evaluate(() => sessionStorage.getItem('korvel-wifi-secondary-token') ?? '');

const bandeau = (page: Page) => page.locator('.korvel-bandeau-wifi');
const ligneMessage = (page: Page) => page.locator('.korvel-ecran-module .korvel-ligne-message-texte');
const champ = (page: Page, libelle: string) => page.getByLabel(libelle, { exact: false }).first();

async function ouvrirModule(page: Page): Promise<void> {
  await page.locator('.korvel-acces-module[data-module="module1"]').click();
  await page.locator('.korvel-ecran-module').waitFor();
}

// The edit form of a record: the row's button on a desktop, the actions sheet on a phone.
const ligne = (page: Page, titre: string) => page.getByRole('row').filter({ hasText: titre });
const actionsPhone = (page: Page, titre: string) => ligne(page, titre).getByRole('button', { name: /^Actions pour / });

async function ouvrirModification(page: Page, titre: string): Promise<void> {
  const actions = actionsPhone(page, titre);
  if (await actions.isVisible()) {
    await actions.click();
    await page.getByRole('button', { name: "Modifier l'enregistrement" }).click();
  } else {
    await ligne(page, titre).getByRole('button', { name: 'Modifier' }).click();
  }
}

// The form shows the main device's current value before anything is typed: a save is then based on
// the latest version, not on a copy some seconds old.
async function ouvrirSurDerniereVersion(page: Page, titre: string, id: string): Promise<void> {
  await sansConflitOuvert(page);
  const duree = String((await enregistrementServeur(id))['duree_minutes']);
  await ouvrirModification(page, titre);
  await expect.poll(() => champ(page, 'Durée (min)').inputValue(), { timeout: 15_000 }).toBe(duree);
}

// A journey that failed may leave a conflict window over the next one's page.
async function sansConflitOuvert(page: Page): Promise<void> {
  const reporter = page.getByRole('alertdialog').getByRole('button', { name: 'Reporter' });
  if (await reporter.isVisible()) await reporter.click();
}

// A window taller than the phone opens at its top: its title in sight, and the focus on the title
// or on a control the person can see, never on a button scrolled in from below.
async function ouvertEnHaut(page: Page, fenetre: Locator): Promise<void> {
  const titre = await fenetre.getByRole('heading').boundingBox();
  expect(titre?.y ?? -1).toBeGreaterThanOrEqual(0);
  expect(await fenetre.evaluate((boite) => boite.scrollTop)).toBe(0);
  const focus = await page.evaluate(() => {
    const actif = document.activeElement;
    if (!(actif instanceof HTMLElement) || !actif.closest('[role="alertdialog"]')) return 'hors de la fenêtre';
    if (actif.matches('h2')) return 'titre';
    const boite = actif.getBoundingClientRect();
    return boite.top >= 0 && boite.bottom <= window.innerHeight ? 'contrôle visible' : 'contrôle caché';
  });
  expect(['titre', 'contrôle visible']).toContain(focus);
  // The keyboard goes on from there to the window's own buttons, either way round.
  for (const touche of ['Tab', 'Shift+Tab']) {
    await page.keyboard.press(touche);
    expect(await page.evaluate(() => document.activeElement?.closest('[role="alertdialog"] button') !== null)).toBe(
      true,
    );
  }
}

async function modifier(page: Page, titre: string, duree: string): Promise<void> {
  await sansConflitOuvert(page);
  await ouvrirModification(page, titre);
  await champ(page, 'Durée (min)').fill(duree);
  await page.getByRole('button', { name: 'Mettre à jour' }).click();
}

describe("appareils de l'équipe sur le serveur du réseau local", () => {
  it("rejoint par le lien d'invitation sur le téléphone et personnalise l'accès sans rien envoyer en clair", async () => {
    telephone = await ouvrirAppareil(poste.navigateur, `${poste.equipe.adressePages}/rejoindre-equipe?invite=${CODE}`, {
      telephone: true,
    });
    const { page } = telephone;
    const corpsEnvoyes: string[] = [];
    page.on('request', (requete: Request) => {
      corpsEnvoyes.push(`${requete.url()} ${requete.postData() ?? ''}`);
    });
    await page.getByRole('heading', { name: "Rejoindre l'équipe" }).waitFor();
    expect(await page.getByLabel("Code d'invitation à 6 chiffres *").inputValue()).toBe(CODE);
    await page.getByText(/ · Troupe du Fleuve$/).waitFor();
    // As on a real network: no WebCrypto, the keys are derived by the page's worker.
    expect(await page.evaluate(() => typeof (crypto as Partial<Crypto>).subtle)).toBe('undefined');
    await garderCapture('secondaire-invitation-360', await page.screenshot({ fullPage: true }));
    await page.getByRole('button', { name: "Valider le code d'invitation" }).click();

    await page.getByRole('heading', { name: 'Connexion collaborateur' }).waitFor();
    await page
      .getByText(
        'Invitation validée pour Koffi Mabiala. Connectez-vous et personnalisez immédiatement votre mot de passe et votre PIN.',
      )
      .waitFor();
    expect(await page.getByLabel('Identifiant collaborateur *').getAttribute('readonly')).not.toBeNull();
    const enregistrer = page.getByRole('button', { name: "Enregistrer mes accès et ouvrir l'application" });
    // Every check stops before anything is derived or sent, in this order.
    const cas: [string, string, string][] = [
      [
        'Mot de passe initial (remis par le Propriétaire) *',
        koffi.motDePasse ?? '',
        'Saisissez votre code PIN à 6 chiffres.',
      ],
      [
        'Code PIN initial à 6 chiffres *',
        koffi.pin,
        'Votre nouveau mot de passe personnel doit contenir au moins 6 caractères.',
      ],
      [
        'Nouveau mot de passe personnel (6+ car.) *',
        koffi.motDePasse ?? '',
        'La confirmation du nouveau mot de passe ne correspond pas.',
      ],
      [
        'Confirmer le nouveau mot de passe *',
        koffi.motDePasse ?? '',
        'Choisissez un mot de passe différent du mot de passe initial.',
      ],
      [
        'Nouveau mot de passe personnel (6+ car.) *',
        KOFFI_PERSONNEL.motDePasse,
        'La confirmation du nouveau mot de passe ne correspond pas.',
      ],
      [
        'Confirmer le nouveau mot de passe *',
        KOFFI_PERSONNEL.motDePasse,
        'Votre nouveau PIN personnel doit comporter exactement 6 chiffres.',
      ],
      ['Nouveau PIN (6 chiffres) *', koffi.pin, 'La confirmation du nouveau PIN ne correspond pas.'],
      ['Confirmer le nouveau PIN *', koffi.pin, 'Choisissez un PIN personnel différent du PIN initial.'],
      ['Nouveau PIN (6 chiffres) *', KOFFI_PERSONNEL.pin, 'La confirmation du nouveau PIN ne correspond pas.'],
    ];
    for (const [libelle, valeur, erreur] of cas) {
      await page.getByLabel(libelle).fill(valeur);
      await enregistrer.click();
      await expect.poll(() => page.getByRole('alert').textContent()).toBe(erreur);
    }
    await page.getByLabel('Confirmer le nouveau PIN *').fill(KOFFI_PERSONNEL.pin);
    await garderCapture('secondaire-premier-acces-360', await page.screenshot({ fullPage: true }));
    await enregistrer.click();
    await page.locator('.korvel-rejoindre-progression progress').waitFor();
    await page.locator('.korvel-tableau-de-bord').waitFor({ timeout: 90_000 });
    await expect
      .poll(() => bandeau(page).textContent())
      .toMatch(/^Connecté au Wi-Fi équipe · à jour · dernier échange \d\d:\d\d · Koffi Mabiala \(Gestionnaire\)/);
    await page.getByText('Wi-Fi synchronisé').waitFor();
    await garderCapture('secondaire-tableau-de-bord-360', await page.screenshot({ fullPage: true }));

    const envoyes = corpsEnvoyes.join('\n');
    for (const secret of [koffi.pin, koffi.motDePasse ?? '', KOFFI_PERSONNEL.pin, KOFFI_PERSONNEL.motDePasse]) {
      expect(envoyes).not.toContain(secret);
    }
    // The new keys reach the main device with its next pull; the old ones no longer open a session.
    const { comptes_maj } = await tirer();
    comptesServeur = comptes_maj ?? comptes;
    const maj = comptesServeur.find((c) => c['id'] === koffi.id);
    expect(maj).toMatchObject({ premier_acces: false });
    const initial = comptes.find((c) => c['id'] === koffi.id);
    expect(maj?.['sel_hex']).not.toBe(initial?.['sel_hex']);
    expect(maj?.['pin_hash_hex']).not.toBe(initial?.['pin_hash_hex']);
    expect(telephone.erreurs).toEqual([]);
  });

  it('se connecte directement sur un ordinateur, crée et modifie des fiches que les deux appareils voient', async () => {
    bureau = await ouvrirAppareil(poste.navigateur, poste.equipe.adressePages);
    await connecterDirectement(bureau.page, mbemba);
    await ouvrirModule(bureau.page);
    await bureau.page.getByRole('button', { name: 'Ajouter Création théâtrale' }).click();
    await champ(bureau.page, 'Date première').fill('20/11/2026');
    await champ(bureau.page, 'Titre de la pièce').fill('Les Griots du Fleuve');
    await champ(bureau.page, 'Auteur & Mise en scène').fill('Compagnie des Essais');
    await champ(bureau.page, 'Durée (min)').fill('60');
    await champ(bureau.page, 'Comédiens & Régie').fill('5');
    await champ(bureau.page, 'Budget production').fill('250 000');
    await bureau.page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
    await expect.poll(() => ligneMessage(bureau.page).textContent()).toBe('Enregistrement créé avec succès.');

    await ouvrirModule(telephone.page);
    await actionsPhone(telephone.page, 'Les Griots du Fleuve').waitFor({ timeout: 15_000 });
    await modifier(telephone.page, 'Les Griots du Fleuve', '64');
    await expect.poll(() => ligneMessage(telephone.page).textContent()).toBe('Modifications enregistrées.');
    await garderCapture('secondaire-module-360', await telephone.page.screenshot({ fullPage: true }));

    const surServeur = await lireServeur(await jetonDe(bureau.page));
    expect(surServeur.find((e) => e['titre_spectacle'] === 'Les Griots du Fleuve')).toMatchObject({
      duree_minutes: 64,
      version_enregistrement: 2,
    });
    await bureau.page
      .getByRole('row')
      .filter({ hasText: 'Les Griots du Fleuve' })
      .filter({ hasText: '64' })
      .waitFor({ timeout: 15_000 });
    await garderCapture('secondaire-module-1280', await bureau.page.screenshot());
  });

  it('ouvre la fenêtre de conflit sur un 409 : la version locale gardée passe au-dessus, la distante reste', async () => {
    for (const [choix, dureeBureau, dureeTelephone, attendue, largeur] of [
      ['Garder ma version locale', '80', '81', 81, 360],
      ['Prendre la version distante', '90', '91', 90, 390],
    ] as const) {
      await telephone.page.setViewportSize({ width: largeur, height: 640 });
      const version = Number((await enregistrementServeur('01'))['version_enregistrement']);
      // Both start typing on the same, latest version; the desktop saves first.
      await ouvrirSurDerniereVersion(telephone.page, 'Les Tambours du Carrefour', '01');
      await champ(telephone.page, 'Durée (min)').fill(dureeTelephone);
      await ouvrirSurDerniereVersion(bureau.page, 'Les Tambours du Carrefour', '01');
      await champ(bureau.page, 'Durée (min)').fill(dureeBureau);
      await bureau.page.getByRole('button', { name: 'Mettre à jour' }).click();
      await expect.poll(() => ligneMessage(bureau.page).textContent()).toBe('Modifications enregistrées.');
      await telephone.page.getByRole('button', { name: 'Mettre à jour' }).click();
      const fenetre = telephone.page.getByRole('alertdialog', { name: 'Résolution de conflit de synchronisation' });
      await fenetre.waitFor();
      await ouvertEnHaut(telephone.page, fenetre);
      await garderCapture(`secondaire-conflit-ouverture-${String(largeur)}`, await telephone.page.screenshot());
      await expect
        .poll(() => ligneMessage(telephone.page).textContent())
        .toBe('Conflit de version détecté (HTTP 409) : choisissez la version à conserver.');
      if (choix === 'Garder ma version locale') {
        await garderCapture('secondaire-conflit-360', await telephone.page.screenshot());
        // On the phone the two versions' dates must read whole, each on one line.
        const lignesParDate = await fenetre.locator('td').evaluateAll((cellules) =>
          cellules
            .filter((c) => /^\d{2}\/\d{2}\/\d{4}$/.test(c.textContent))
            .map((c) => {
              const plage = document.createRange();
              plage.selectNodeContents(c);
              return new Set([...plage.getClientRects()].map((r) => Math.round(r.top))).size;
            }),
        );
        expect(lignesParDate.length).toBeGreaterThan(0);
        expect(lignesParDate.every((n) => n === 1)).toBe(true);
      }
      await fenetre.getByRole('button', { name: choix }).click();
      await fenetre.waitFor({ state: 'detached' });
      const issue = choix === 'Garder ma version locale' ? 'version locale conservée' : 'version distante appliquée';
      await telephone.page.getByText(`Conflit résolu sur 01 (${issue}).`).waitFor();
      expect(await enregistrementServeur('01')).toMatchObject({
        duree_minutes: attendue,
        version_enregistrement: choix === 'Garder ma version locale' ? version + 2 : version + 1,
      });
    }
    await telephone.page.setViewportSize({ width: 360, height: 640 });
  });

  it('perd le droit de supprimer en devenant opérateur : la suppression en attente est refusée et retirée', async () => {
    const { page } = bureau;
    const fiche = ligne(page, 'Mwana Mboka');
    await sansConflitOuvert(page);
    await bureau.page.context().setOffline(true);
    try {
      await fiche.getByRole('checkbox').check();
      await page.getByRole('button', { name: 'Supprimer (1)' }).click();
      await page
        .getByRole('alertdialog', { name: 'Confirmer la suppression' })
        .getByRole('button', { name: 'Confirmer la suppression' })
        .click();
      await fiche.waitFor({ state: 'detached' });
      await expect.poll(() => bandeau(page).textContent()).toContain('1 changement en attente d’envoi');
      // The owner makes the account an operator; the main device's pull has emptied the account flag.
      await tirer();
      const operateur = comptesServeur.map((c) => (c['id'] === mbemba.id ? { ...c, role: 'operateur' } : c));
      await poste.equipe.serveur.commande('maj_snapshot_wifi', {
        snapshotJson: snapshotEquipe({
          comptes: operateur,
          tables: { [TABLE]: await lireServeur(await jetonDe(telephone.page)) },
        }),
      });
    } finally {
      await bureau.page.context().setOffline(false);
    }
    await expect.poll(() => bandeau(page).textContent(), { timeout: 10_000 }).toContain('(Opérateur)');
    // Nothing waits any more; the strip says which queued change was refused and withdrawn.
    expect(await bandeau(page).textContent()).not.toContain('en attente d’envoi');
    expect(await bandeau(page).textContent()).toContain('retiré de la file');
    await fiche.waitFor();
    await expect.poll(() => page.getByRole('button', { name: /^Supprimer/ }).count()).toBe(0);
    expect((await tirer()).mutations.filter((m) => m.type === 'delete')).toEqual([]);
  });

  it('laisse un lecteur consulter sans rien pouvoir écrire', async () => {
    const lecteur = await ouvrirAppareil(poste.navigateur, poste.equipe.adressePages, { telephone: true });
    await connecterDirectement(lecteur.page, lina);
    await expect.poll(() => bandeau(lecteur.page).textContent()).toContain('Lina Okemba (Lecteur)');
    await ouvrirModule(lecteur.page);
    await actionsPhone(lecteur.page, 'Les Tambours du Carrefour').click();
    await lecteur.page.getByRole('button', { name: 'Ouvrir la fiche détaillée' }).waitFor();
    expect(await lecteur.page.getByRole('button', { name: "Modifier l'enregistrement" }).count()).toBe(0);
    expect(await lecteur.page.getByRole('button', { name: 'Ajouter Création théâtrale' }).count()).toBe(0);
    await lecteur.fermer();
  });

  it('revient à la connexion dans les 4 secondes quand le Propriétaire révoque la session', async () => {
    const jeton = await jetonDe(bureau.page);
    await poste.equipe.serveur.commande('revoquer_session_wifi', { token: jeton });
    await bureau.page.getByText('Session révoquée par le Propriétaire.').waitFor({ timeout: 4_500 });
    await bureau.page.getByRole('heading', { name: "Rejoindre l'équipe" }).waitFor();
    expect(await jetonDe(bureau.page)).toBe('');
    expect(bureau.erreurs).toEqual([]);
    await bureau.fermer();
  });

  describe('réseau coupé', () => {
    it('garde la fiche en attente, passe en orange, puis l’envoie une seule fois au retour du réseau', async () => {
      const { page } = telephone;
      await tirer();
      await page.context().setOffline(true);
      await modifier(page, 'Les Griots du Fleuve', '70');
      await expect
        .poll(() => ligneMessage(page).textContent())
        .toBe('Hors ligne : opération mise en brouillon local et sera synchronisée au retour du Wi-Fi.');
      await expect.poll(() => bandeau(page).getAttribute('data-connecte')).toBe('non');
      await expect.poll(() => bandeau(page).textContent()).toContain('1 changement en attente d’envoi');
      expect(await bandeau(page).evaluate((e) => getComputedStyle(e).backgroundColor)).toBe('rgb(180, 83, 9)');
      // Scrolled down the list, the strip stays in sight and the header sits right under it.
      await page.evaluate(() => {
        window.scrollTo(0, document.body.scrollHeight);
      });
      await expect.poll(() => page.evaluate(() => window.scrollY)).toBeGreaterThan(0);
      const boite = await bandeau(page).boundingBox();
      const entete = await page.locator('.korvel-entete').boundingBox();
      expect(boite?.y).toBe(0);
      expect(Math.abs((entete?.y ?? 0) - (boite?.height ?? 0))).toBeLessThan(1);
      await garderCapture('secondaire-hors-ligne-360', await page.screenshot());
      await page.context().setOffline(false);
      await expect.poll(() => bandeau(page).textContent(), { timeout: 6_000 }).not.toContain('en attente');
      await expect.poll(() => bandeau(page).getAttribute('data-connecte')).toBe('oui');
      const envoyees = (await tirer()).mutations.filter((m) => m.record?.['duree_minutes'] === 70);
      expect(envoyees).toHaveLength(1);
    });

    it('garde les trois opérations quand le réseau retombe pendant l’envoi de la première', async () => {
      const { page } = telephone;
      await page.context().setOffline(true);
      for (const duree of ['71', '72', '73']) {
        await modifier(page, 'Les Griots du Fleuve', duree);
        await expect.poll(() => ligneMessage(page).textContent()).toContain('Hors ligne');
      }
      await expect.poll(() => bandeau(page).textContent()).toContain('3 changements en attente d’envoi');
      let tentatives = 0;
      await page.route('**/api/wifi/mutate', async (route) => {
        tentatives += 1;
        await route.abort('internetdisconnected');
      });
      await page.context().setOffline(false);
      await expect.poll(() => tentatives, { timeout: 6_000 }).toBeGreaterThan(0);
      expect(await bandeau(page).textContent()).toContain('3 changements en attente d’envoi');
      expect(
        await page.evaluate(() => JSON.parse(localStorage.getItem('korvel-wifi-offline-queue') ?? '[]') as unknown[]),
      ).toHaveLength(3);
      await page.unroute('**/api/wifi/mutate');
      await expect.poll(() => bandeau(page).textContent(), { timeout: 6_000 }).not.toContain('en attente');
      const recues = (await tirer()).mutations.map((m) => m.record?.['duree_minutes']);
      expect(recues).toEqual([71, 72, 73]);
      await page.getByRole('row').or(page.locator('.korvel-carte-enregistrement')).first().waitFor();
      expect(telephone.erreurs).toEqual([]);
      await telephone.fermer();
    });
  });
});
