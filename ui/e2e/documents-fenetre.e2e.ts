// Documents in the real window: a PDF saved through the host into Documents, and a record's
// WhatsApp summary handed to the host's link opener (a stand-in opener records what it got).
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { chmod, mkdir, readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { ouvrirProgramme, type SessionFenetre } from './outils/fenetre';
import { preparerPosteFenetre } from './outils/poste-fenetre';
import { garderCapture, LARGEURS_ECRAN } from './outils/captures';
import { lirePdf } from './outils/pdf';
import { entrerCommeProprietaireFenetre } from './outils/compte';
import { ouvrirModuleFenetre } from './outils/coquille';

const poste = preparerPosteFenetre('documents-fenetre');
let fenetre: SessionFenetre;
let liens: string;

beforeAll(async () => {
  // The host opens links with xdg-open; this one only notes its argument.
  const outils = join(poste.dossier, 'outils');
  liens = join(poste.dossier, 'liens.txt');
  await mkdir(outils);
  await writeFile(join(outils, 'xdg-open'), `#!/bin/sh\nprintf '%s\\n' "$1" >> '${liens}'\n`);
  await chmod(join(outils, 'xdg-open'), 0o755);
  fenetre = await ouvrirProgramme({
    affichage: poste.affichage,
    environnement: { ...poste.environnement, PATH: `${outils}:${process.env.PATH ?? ''}` },
  });
  await entrerCommeProprietaireFenetre(fenetre);
});

afterAll(async () => {
  await fenetre.fermer();
});

const cliquerTexte = (selecteur: string, texte: string) =>
  fenetre.executer<boolean>(
    `const e = [...document.querySelectorAll(arguments[0])].find((n) => n.textContent.trim() === arguments[1]);
     e?.click(); return Boolean(e);`,
    selecteur,
    texte,
  );
const STATUT = "(document.querySelector('.korvel-visionneuse-statut')?.textContent ?? '')";

describe('documents dans la fenêtre', () => {
  it('enregistre le PDF de la fiche vierge dans Documents par l’hôte', async () => {
    await ouvrirModuleFenetre(fenetre, 'module5');
    await fenetre.attendre(
      "[...document.querySelectorAll('button')].some((b) => b.textContent === 'Fiche vierge papier')",
    );
    await cliquerTexte('button', 'Fiche vierge papier');
    await fenetre.attendre("document.querySelector('.korvel-visionneuse')");
    for (const largeur of LARGEURS_ECRAN) {
      await fenetre.redimensionner(largeur, 800);
      await fenetre.attendre(`window.innerWidth === ${largeur}`);
      await garderCapture(`fenetre-visionneuse-${largeur}`, await fenetre.capture());
    }
    await cliquerTexte('button', 'Enregistrer PDF');
    await fenetre.attendre(`${STATUT}.startsWith('Fichier enregistré dans : ')`, 60_000);
    const message = await fenetre.executer<string>(`return ${STATUT};`);
    expect(message).toMatch(/fiche-vierge-module5-landscape-\d{13}\.pdf\. Format : Paysage \(A4 horizontal\)\.$/u);
    const chemin = message.replace('Fichier enregistré dans : ', '').replace('. Format : Paysage (A4 horizontal).', '');
    expect(chemin.startsWith(join(poste.dossier, 'profil', 'Documents'))).toBe(true);
    const pdf = await lirePdf(chemin);
    expect(pdf.taillePage).toBe('841.89 x 595.28');
    expect(pdf.textes[0]).toContain('FICHE DE SAISIE VIERGE');
    expect(pdf.textes[0]).toContain('Repère');
    expect(pdf.textes[0]).toContain('A4 Paysage · Page 1 sur 1');
    await cliquerTexte('button', 'Fermer');
    await fenetre.attendre("!document.querySelector('.korvel-visionneuse')");
  });

  it('passe le récapitulatif WhatsApp d’une fiche à l’hôte', async () => {
    await cliquerTexte('nav button, nav a', 'Accueil');
    await fenetre.attendre(
      "[...document.querySelectorAll('button')].some((b) => b.textContent.startsWith('Charger des exemples'))",
    );
    await fenetre.executer(
      "[...document.querySelectorAll('button')].find((b) => b.textContent.startsWith('Charger des exemples')).click(); return true;",
    );
    await fenetre.attendre("!document.body.textContent.includes('Total enregistrements0')", 30_000);
    await cliquerTexte('nav button, nav a', 'Billetterie, Cachets & Trésorerie');
    await fenetre.attendre("document.querySelector('tr[data-ligne]')", 30_000);
    await fenetre.executer(
      "[...document.querySelector('tr[data-ligne]').querySelectorAll('button')].find((b) => b.textContent.trim() === 'Ouvrir').click(); return true;",
    );
    await fenetre.attendre("[...document.querySelectorAll('button')].some((b) => b.textContent === 'WhatsApp')");
    await cliquerTexte('button', 'WhatsApp');
    await fenetre.attendre("document.body.textContent.includes('WhatsApp ouvert avec le récapitulatif de la fiche.')");
    // The host starts the opener without waiting for it: its note comes a moment later.
    await expect.poll(() => readFile(liens, 'utf8').catch(() => ''), { timeout: 15_000 }).not.toBe('');
    const lien = new URL((await readFile(liens, 'utf8')).trim());
    // No number ships in the build: WhatsApp then asks the user for the recipient.
    expect(`${lien.origin}${lien.pathname}`).toMatch(/^https:\/\/wa\.me\/\d*$/u);
    expect(lien.searchParams.get('text')).toMatch(/^\*Mon Entreprise — Contrat ou cachet\*\n- /u);
  });
});
