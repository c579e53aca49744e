// The training screen in the real window: an evaluation answered by clicks, the certificate
// opened in the viewer and its PDF saved by the host into Documents.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { join } from 'node:path';
import { moduleParId } from '../core/modules/liste-modules';
import type { DefinitionModule } from '../core/modules/types';
import { questionsEvaluation } from '../workspace/formation/questions';
import { garderCapture } from './outils/captures';
import type { SessionFenetre } from './outils/fenetre';
import { ouvrirFenetreProprietaire, type FenetreProprietaire } from './outils/fenetre-proprietaire';
import { lirePdf } from './outils/pdf';

const MODULE = moduleParId('module2') as DefinitionModule;

let ouverte: FenetreProprietaire;
let dossier: string;
let fenetre: SessionFenetre;

beforeAll(async () => {
  ouverte = await ouvrirFenetreProprietaire('korvel-formation-fenetre-');
  ({ fenetre, dossier } = ouverte);
});

afterAll(async () => {
  await ouverte.fermer();
});

// Clicks the element under `racine` whose text is exactly `texte`.
const cliquerTexte = (racine: string, selecteur: string, texte: string) =>
  fenetre.executer<boolean>(
    `const e = [...document.querySelectorAll(arguments[0] + ' ' + arguments[1])].find((n) => n.textContent.trim() === arguments[2]);
     e?.click(); return Boolean(e);`,
    racine,
    selecteur,
    texte,
  );
const CARTE = `section[aria-label="${MODULE.nom}"]`;
const STATUT = "(document.querySelector('.korvel-visionneuse-statut')?.textContent ?? '')";

describe('formation dans la fenêtre', () => {
  it('passe une évaluation à la souris et enregistre le certificat par l’hôte', async () => {
    await fenetre.attendre(`document.querySelector('.korvel-barre-laterale [data-cle="formation"]')`);
    await fenetre.cliquer('.korvel-barre-laterale [data-cle="formation"]');
    await fenetre.attendre(`document.querySelector('${CARTE}')`);
    expect(await cliquerTexte(CARTE, 'button', "Passer l'évaluation (/20)")).toBe(true);
    await fenetre.attendre("document.querySelector('.korvel-evaluation')");
    for (const question of questionsEvaluation(MODULE)) {
      expect(await cliquerTexte('.korvel-evaluation', 'label span', question.options[question.bonneIndex])).toBe(true);
    }
    await cliquerTexte('.korvel-evaluation', 'button', 'Corriger et noter (/20)');
    await fenetre.attendre(`document.querySelector('${CARTE}')?.textContent.includes('Réussi')`);
    for (const largeur of [390, 1280]) {
      await fenetre.redimensionner(largeur, 800);
      await fenetre.attendre(`window.innerWidth === ${largeur}`);
      await garderCapture(`fenetre-formation-${largeur}`, await fenetre.capture());
    }

    expect(await cliquerTexte(CARTE, 'button', 'Certificat officiel')).toBe(true);
    await fenetre.attendre("document.querySelector('.korvel-titre')");
    await cliquerTexte('.korvel-visionneuse', 'button', 'Enregistrer PDF');
    await fenetre.attendre(`${STATUT}.startsWith('Fichier enregistré dans : ')`, 60_000);
    const chemin = (await fenetre.executer<string>(`return ${STATUT};`)).replace('Fichier enregistré dans : ', '');
    expect(chemin).toMatch(/Certificat-KORVEL-CERT-THE-MODULE2-\d{4}\.pdf$/u);
    expect(chemin.startsWith(join(dossier, 'profil', 'Documents'))).toBe(true);
    const pdf = await lirePdf(chemin);
    expect(pdf.pages).toBe(1);
    expect(pdf.textes[0]).toContain('Note 20/20');
  });
});
