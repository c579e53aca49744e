// The whole update path in the real window: the owner checks on "Mises à jour & Nouveautés", the
// host fetches the manifest from a local HTTPS stand-in of the maker's site, the page verifies its
// Ed25519 signature and offers the new version; installing copies the records first, then the host
// downloads the installer with its progress on the gold card's bar, checks its digest and hands it
// to the opener (recorded here instead of run); an installer with one byte changed is refused and
// deleted. The release is made by the maker's own tool; the window is the update-test build, whose
// page trusts the fixed test key in place of the maker's first key.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { createHash } from 'node:crypto';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { garderCapture } from './outils/captures';
import { PROGRAMME_ESSAI_MAJ } from './outils/chemins';
import type { SessionFenetre } from './outils/fenetre';
import { ouvrirFenetreProprietaire, type FenetreProprietaire } from './outils/fenetre-proprietaire';
import { cheminTelechargement, publierPourEssai } from './outils/publication-essai';
import { CHEMIN_MANIFESTE, lancerServeurMaj, type ServeurMaj } from './outils/serveur-maj';

const TAILLE_INSTALLEUR = 2 * 1024 * 1024;
const INSTALLEUR = Buffer.alloc(TAILLE_INSTALLEUR, 7);
INSTALLEUR.write('MZ', 0, 'latin1');
const EMPREINTE_INSTALLEUR = createHash('sha256').update(INSTALLEUR).digest('hex');
const PUBLICATION = await publierPourEssai(INSTALLEUR);
const CHEMIN_INSTALLEUR = cheminTelechargement(PUBLICATION);

let site: ServeurMaj;
let ouverte: FenetreProprietaire;
let fenetre: SessionFenetre;
// The installer's second half waits for this, so that the bar can be seen half way.
let libererFin: () => void = () => undefined;

beforeAll(async () => {
  site = await lancerServeurMaj();
  const retenue = new Promise<void>((resolve) => {
    libererFin = resolve;
  });
  site.repondre({
    [CHEMIN_MANIFESTE]: { status: 200, corps: JSON.stringify(PUBLICATION.manifeste) },
    [CHEMIN_INSTALLEUR]: {
      status: 200,
      corps: INSTALLEUR,
      type: 'application/octet-stream',
      morceaux: 2,
      retenue,
    },
  });
  ouverte = await ouvrirFenetreProprietaire('korvel-maj-fenetre-', {
    programme: PROGRAMME_ESSAI_MAJ,
    environnement: () => site.environnementProgramme,
  });
  ({ fenetre } = ouverte);
});

afterAll(async () => {
  libererFin();
  await ouverte.fermer();
  await site.arreter();
});

const ENTREE_MENU = '.korvel-barre-laterale [data-cle="mises_a_jour"]';
const STATUT = "(document.querySelector('.korvel-statut-maj')?.textContent ?? '')";
const CARTE = "document.querySelector('.korvel-carte-nouvelle-version')";
const BARRE = `Number(${CARTE}?.querySelector('[role=progressbar]')?.getAttribute('aria-valuenow') ?? -1)`;
const LIGNE_BARRE = `(${CARTE}?.querySelector('.korvel-progression-maj-ligne')?.textContent ?? '')`;

function boutonTexte(texte: string): string {
  return `[...document.querySelectorAll('.korvel-ecran-maj button')].find((b) => b.textContent.trim() === ${JSON.stringify(texte)})`;
}

// The busy button's spinner turns for as long as the download runs: it is held still for the
// grab, which keeps only a picture that two grabs agree on.
async function capturerImmobile(nom: string): Promise<void> {
  await fenetre.executer('document.getAnimations().forEach((animation) => animation.pause());');
  await garderCapture(nom, await fenetre.capture());
  await fenetre.executer('document.getAnimations().forEach((animation) => animation.play());');
}

describe('une mise à jour offerte et installée dans la fenêtre', () => {
  it('vérifie la signature, offre la version, montre la progression et confie l’installeur vérifié', async () => {
    await fenetre.attendre(`document.querySelector('${ENTREE_MENU}')`);
    await fenetre.cliquer(ENTREE_MENU);
    await fenetre.attendre(boutonTexte('Vérifier les mises à jour'));
    await fenetre.executer(`${boutonTexte('Vérifier les mises à jour')}.click();`);

    await fenetre.attendre(`${STATUT}.startsWith('Nouvelle version 2.1.1 disponible et vérifiée.')`);
    expect(await fenetre.executer<string>(`return ${CARTE}.querySelector('h2').textContent;`)).toBe(
      'Nouvelle version 2.1.1 prête à installer',
    );
    expect(await fenetre.executer<string>(`return ${CARTE}.querySelector('p').textContent;`)).toBe(
      `Empreinte vérifiée : ${EMPREINTE_INSTALLEUR.slice(0, 16)}… · Taille : 2 Mo`,
    );
    // The host asked, not the page: one request, with the query naming this installation.
    expect(site.demandes).toEqual([`${CHEMIN_MANIFESTE}?app=scenarel&current=2.1.0&platform=windows`]);
    await garderCapture('fenetre-mises-a-jour-offerte', await fenetre.capture());

    await fenetre.executer(`${boutonTexte('Télécharger et installer v2.1.1')}.click();`);
    // Half the installer received: the host's events have moved the bar half way through its part
    // (20 to 99 %).
    await fenetre.attendre(`${BARRE} === 59`);
    expect(await fenetre.executer<string>(`return ${LIGNE_BARRE};`)).toBe(
      'Téléchargement en cours (59 %)…59 % (1 Mo / 2 Mo)',
    );
    await capturerImmobile('fenetre-mises-a-jour-progression');

    libererFin();
    await fenetre.attendre(`${STATUT}.startsWith('Installeur Windows vérifié (SHA-256 conforme) et lancé.')`, 30_000);
    expect(await fenetre.executer<number>(`return ${BARRE};`)).toBe(100);
    const chemin = join(ouverte.dossier, 'local', 'KORVEL', 'updates', 'KORVEL_scenarel_v2.1.1.exe');
    expect(await site.lancements()).toEqual([['xdg-open', chemin]]);
    expect((await readFile(chemin)).equals(INSTALLEUR)).toBe(true);
    expect(site.demandes.at(-1)).toBe(CHEMIN_INSTALLEUR);
    await garderCapture('fenetre-mises-a-jour-lancee', await fenetre.capture());
  });

  it('refuse et supprime un installeur dont un octet a changé', async () => {
    const modifie = Buffer.from(INSTALLEUR);
    modifie[TAILLE_INSTALLEUR - 1] = 8;
    site.repondre({
      [CHEMIN_MANIFESTE]: { status: 200, corps: JSON.stringify(PUBLICATION.manifeste) },
      [CHEMIN_INSTALLEUR]: { status: 200, corps: modifie, type: 'application/octet-stream' },
    });
    const lancementsAvant = (await site.lancements()).length;
    await fenetre.executer(`${boutonTexte('Télécharger et installer v2.1.1')}.click();`);
    const ALERTE = "(document.querySelector('.korvel-ecran-maj [role=alert]')?.textContent ?? '')";
    await fenetre.attendre(`${ALERTE}.includes('Contrôle SHA-256 refusé')`, 30_000);
    expect(await fenetre.executer<string>(`return ${ALERTE};`)).toContain(
      'Échec de la mise à jour Windows : Contrôle SHA-256 refusé : fichier supprimé automatiquement. Vos données sont intactes.',
    );
    const chemin = join(ouverte.dossier, 'local', 'KORVEL', 'updates', PUBLICATION.nomInstalleur);
    await expect(readFile(chemin)).rejects.toThrow();
    expect(await site.lancements()).toHaveLength(lancementsAvant);
    await garderCapture('fenetre-mises-a-jour-installeur-refuse', await fenetre.capture());
  });
});
