// A team member's login on the phone profile (360 × 640, processor slowed four times), against the
// real local network server and over the machine's network address (no WebCrypto, as on a real
// network): the first access (four derivations: PIN and password, new PIN and new password) and a
// later login (two), from the button's click to the dashboard, with the progress bar checked on
// screen throughout the derivations. Each is a ratio to `openssl kdf` doing as many derivations in
// the same run. Targets on the reference machine: under 15 s and 8 s, i.e. within 15 × and 16 × of
// openssl there (about 0.25 s a derivation). Needs the built korvel-lan. Run: cd ui && npm run bench -- equipe
import { lancerChromium } from '../../ui/e2e/outils/navigateur';
import { compteStocke, demarrerEquipeLan, ouvrirAppareil, type Collaborateur } from '../../ui/e2e/outils/equipe-lan';
import { mesurerOpenssl } from '../outils/ancre-pbkdf2';
import { comparer } from '../outils/verdict';

const ESSAIS = 3;

type Page = Awaited<ReturnType<typeof ouvrirAppareil>>['page'];

// Clicks the button and waits for the dashboard, checking every frame that the progress bar or the
// busy button stays on screen until then.
async function chronometrer(page: Page, bouton: string): Promise<number> {
  await page.evaluate(() => {
    const w = window as unknown as { korvelSansProgression: number };
    w.korvelSansProgression = 0;
    let commence = false;
    const suivre = () => {
      if (document.querySelector('.korvel-tableau-de-bord')) return;
      // Counted from the click's first effect on screen to the dashboard.
      const indicateur = document.querySelector('.korvel-rejoindre-progression, button[aria-busy="true"]');
      if (indicateur) commence = true;
      else if (commence) w.korvelSansProgression += 1;
      requestAnimationFrame(suivre);
    };
    requestAnimationFrame(suivre);
  });
  const debut = performance.now();
  await page.getByRole('button', { name: bouton }).click();
  await page.locator('.korvel-tableau-de-bord').waitFor({ timeout: 120_000 });
  const duree = performance.now() - debut;
  const sans = await page.evaluate(
    () => (window as unknown as { korvelSansProgression: number }).korvelSansProgression,
  );
  if (sans > 0) throw new Error(`${String(sans)} image(s) sans indicateur de progression`);
  return duree;
}

test('connexion d’un collaborateur sur le profil téléphone, rapportée à openssl kdf', async () => {
  const collaborateurs: Collaborateur[] = Array.from({ length: ESSAIS }, (_, n) => ({
    id: `c-${String(n)}`,
    identifiant: `membre${String(n)}`,
    nom_complet: `Membre ${String(n)}`,
    role: 'operateur',
    pin: '111111',
    motDePasse: 'depart-1',
    premierAcces: true,
  }));
  const [equipe, navigateur] = await Promise.all([
    demarrerEquipeLan({ comptes: collaborateurs.map(compteStocke), tables: {} }),
    lancerChromium(),
  ]);
  try {
    const premiers: number[] = [];
    const suivants: number[] = [];
    const ancre4: number[] = [];
    const ancre2: number[] = [];
    for (const collaborateur of collaborateurs) {
      await equipe.serveur.commande('tirer_mutations_wifi');
      const appareil = await ouvrirAppareil(navigateur, equipe.adressePages, { telephone: true });
      const { page } = appareil;
      await page.getByRole('tab', { name: 'Connexion directe' }).click();
      await page.getByLabel('Identifiant collaborateur *').fill(collaborateur.identifiant);
      await page.getByLabel('Mot de passe personnel *').fill('depart-1');
      await page.getByLabel('Code PIN personnel à 6 chiffres *').fill('111111');
      await page.getByRole('button', { name: "Se connecter à l'équipe" }).click();
      await page.getByText('Premier accès détecté').waitFor();
      await page.getByLabel('Mot de passe initial (remis par le Propriétaire) *').fill('depart-1');
      await page.getByLabel('Nouveau mot de passe personnel (6+ car.) *').fill('fleuve-26');
      await page.getByLabel('Confirmer le nouveau mot de passe *').fill('fleuve-26');
      await page.getByLabel('Nouveau PIN (6 chiffres) *').fill('424242');
      await page.getByLabel('Confirmer le nouveau PIN *').fill('424242');
      premiers.push(await chronometrer(page, "Enregistrer mes accès et ouvrir l'application"));
      ancre4.push([0, 1, 2, 3].reduce((somme) => somme + mesurerOpenssl(), 0));

      await page.locator('.korvel-bandeau-wifi').getByRole('button', { name: 'Déconnexion' }).click();
      await page.getByRole('tab', { name: 'Connexion directe' }).click();
      await page.getByLabel('Identifiant collaborateur *').fill(collaborateur.identifiant);
      await page.getByLabel('Mot de passe personnel *').fill('fleuve-26');
      await page.getByLabel('Code PIN personnel à 6 chiffres *').fill('424242');
      suivants.push(await chronometrer(page, "Se connecter à l'équipe"));
      ancre2.push(mesurerOpenssl() + mesurerOpenssl());
      if (appareil.erreurs.length > 0) throw new Error(appareil.erreurs.join('\n'));
      await appareil.fermer();
    }
    console.log(`premier accès (ms) : ${premiers.map((d) => d.toFixed(0)).join(', ')}`);
    console.log(`connexion suivante (ms) : ${suivants.map((d) => d.toFixed(0)).join(', ')}`);
    comparer('Premier accès téléphone (4 dérivations) / 4 × openssl kdf', premiers, ancre4, 15);
    comparer('Connexion suivante téléphone (2 dérivations) / 2 × openssl kdf', suivants, ancre2, 16);
  } finally {
    await navigateur.close();
    await equipe.fermer();
  }
});
