// From the program's start to the dashboard showing its counts, with 5 × 1,000 records stored,
// in the real window. A new start opens on the PIN lock: the lock screen is compared to the first
// paint of a bare WebKitGTK window started the same way in the same run (target 1.5 ×); the
// dashboard reached by a PIN typed at once (derivation included, which bench/compte compares to
// openssl) is printed for information. Run: cd ui && npm run bench -- coquille
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { demarrerAffichage, ouvrirProgramme } from '../../ui/e2e/outils/fenetre';
import { BASE_APPLICATION } from '../../ui/e2e/outils/lecture-base';
import { entrerCommeProprietaireFenetre } from '../../ui/e2e/outils/compte';
import { listeModules } from '../../ui/core/modules/liste-modules';
import { mediane } from '../outils/statistiques';
import { construireFenetreNue, mesurerDemarrage } from '../outils/fenetre-nue';
import { comparer } from '../outils/verdict';

const ESSAIS = 10;
const PAR_MODULE = 1000;
const TOTAL = PAR_MODULE * listeModules.length;
const TOTAL_AFFICHE = `document.querySelector('[data-chiffre="total"]')?.textContent === '${TOTAL}'`;

// Written straight into the application's database from the page, as a restored backup would be.
const SCRIPT_REMPLIR = `
  const [base, tables, n] = arguments; const fin = arguments[arguments.length - 1];
  const ouverture = indexedDB.open(base);
  ouverture.onerror = () => fin('erreur');
  ouverture.onsuccess = () => {
    const db = ouverture.result;
    const t = db.transaction(tables, 'readwrite');
    const maintenant = new Date().toISOString();
    for (const table of tables)
      for (let i = 0; i < n; i++)
        t.objectStore(table).put({ id: table + '-' + i, cree_le: maintenant, modifie_le: maintenant,
          version_enregistrement: 1, op_uuid: 'op-' + table + '-' + i, est_exemple: false,
          est_formation: false, statut: 'Brouillon', libelle: 'Enregistrement ' + i });
    t.oncomplete = () => { db.close(); fin('ok'); };
  };`;

test('du lancement au tableau de bord avec ses comptes, 5 × 1 000 enregistrements', async () => {
  const affichage = await demarrerAffichage();
  const dossier = await mkdtemp(join(tmpdir(), 'korvel-bench-coquille-'));
  const environnement = { LOCALAPPDATA: join(dossier, 'local') };
  const durees: number[] = [];
  const verrous: number[] = [];
  const premieresPeintures: number[] = [];
  const nues: number[] = [];
  const fenetreNue = construireFenetreNue(dossier);
  try {
    const preparation = await ouvrirProgramme({ affichage, environnement });
    await entrerCommeProprietaireFenetre(preparation);
    const tables = listeModules.map((m) => m.table);
    expect(await preparation.executerAsync<string>(SCRIPT_REMPLIR, BASE_APPLICATION, tables, PAR_MODULE)).toBe('ok');
    await preparation.fermer();
    for (let essai = 0; essai < ESSAIS; essai++) {
      const debut = Date.now();
      const fenetre = await ouvrirProgramme({ affichage, environnement });
      await fenetre.attendre("document.getElementById('korvel-verrou-pin')", 30_000);
      // The first paint is the loading text: what lies between it and the lock screen is start-up
      // work of ours (reading the session, the structure and the record counts).
      const [peinture, verrou] = await fenetre.executer<[number, number]>(`
        const m = performance.getEntriesByName('korvel-premier-ecran')[0];
        const p = performance.getEntriesByType('paint')[0];
        return [p ? p.startTime : -1, m ? m.startTime : performance.now()].map((t) => performance.timeOrigin + t);`);
      verrous.push(verrou - debut);
      premieresPeintures.push(peinture - debut);
      await entrerCommeProprietaireFenetre(fenetre);
      await fenetre.attendre(TOTAL_AFFICHE, 30_000);
      durees.push((await fenetre.executer<number>('return performance.timeOrigin + performance.now();')) - debut);
      await fenetre.fermer();
      nues.push(
        (await mesurerDemarrage(affichage, fenetreNue, { LOCALAPPDATA: join(dossier, 'nue') })).premierAffichageMs,
      );
    }
  } finally {
    await affichage.arreter();
    await rm(dossier, { recursive: true, force: true });
  }
  console.log(
    `Lancement → PIN saisi → tableau de bord avec comptes : ${durees.map((d) => Math.round(d)).join(', ')} ms, ` +
      `médiane ${Math.round(mediane(durees))} ms`,
  );
  console.log(
    `Où va le temps jusqu'à l'écran de verrouillage (médianes) : premier affichage ` +
      `${Math.round(mediane(premieresPeintures))} ms (fenêtre nue ${Math.round(mediane(nues))} ms), puis ` +
      `${Math.round(mediane(verrous) - mediane(premieresPeintures))} ms de démarrage de l'interface`,
  );
  comparer('coquille : lancement → écran de verrouillage / fenêtre nue', verrous, nues, 1.5);
});
