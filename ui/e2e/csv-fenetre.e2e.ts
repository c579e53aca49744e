// CSV export in the real window: the file goes through the host into the application's folder of
// the user's Documents, with its byte order mark, header and one line per displayed record.
import { describe, expect, it } from 'vitest';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import type { SessionFenetre } from './outils/fenetre';
import { preparerFenetreProprietaire } from './outils/fenetre-proprietaire';
import { MESSAGE_FENETRE, cliquerParTexte } from './outils/gestes-fenetre';
import { garderCapture, LARGEURS_ECRAN } from './outils/captures';

let dossier: string;
let fenetre: SessionFenetre;

preparerFenetreProprietaire('korvel-csv-fenetre-', (ouverte) => ({ fenetre, dossier } = ouverte));

const cliquerTexte = (selecteur: string, texte: string) => cliquerParTexte(fenetre, selecteur, texte);

describe('CSV dans la fenêtre', () => {
  it('enregistre l’export dans Documents/KORVEL Scenarel Pro par l’hôte', async () => {
    await fenetre.attendre("document.body.textContent.includes('Accès rapide aux cinq modules')");
    await cliquerTexte('button', 'Charger des exemples');
    await fenetre.attendre("!document.body.textContent.includes('Total enregistrements0')", 30_000);
    expect(await cliquerTexte('nav button, nav a', 'Créations, Pièces & Distribution')).toBe(true);
    await fenetre.attendre("document.querySelectorAll('tr[data-ligne]').length === 3", 30_000);
    for (const largeur of LARGEURS_ECRAN) {
      await fenetre.redimensionner(largeur, 800);
      await fenetre.attendre(`window.innerWidth === ${String(largeur)}`);
      if (largeur < 640) await cliquerTexte('button', 'Outils ▾');
      await fenetre.attendre("[...document.querySelectorAll('button')].some((b) => b.textContent === 'Importer CSV')");
      await garderCapture(`fenetre-csv-module-${String(largeur)}`, await fenetre.capture());
    }
    await cliquerTexte('button', 'CSV');
    await fenetre.attendre(
      `${MESSAGE_FENETRE}.startsWith('3 ligne(s) CSV exportée(s). Fichier enregistré dans : ')`,
      30_000,
    );
    const chemin = (await fenetre.executer<string>(`return ${MESSAGE_FENETRE};`)).replace(
      '3 ligne(s) CSV exportée(s). Fichier enregistré dans : ',
      '',
    );
    expect(chemin).toMatch(/module1-\d{2}-\d{2}-\d{4}\.csv$/);
    expect(chemin.startsWith(join(dossier, 'profil', 'Documents', 'KORVEL Scenarel Pro'))).toBe(true);
    const texte = await readFile(chemin, 'utf8');
    expect(texte.startsWith('\uFEFFRéf. création;Date première;Titre de la pièce;')).toBe(true);
    expect(texte.split('\r\n')).toHaveLength(4);
    expect(texte).toContain('Les Tambours du Carrefour');
  });
});
