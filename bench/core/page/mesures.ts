// Runs inside Chromium: the real IndexedDB and WebCrypto behind the core's save and journal.
import {
  baseLocale,
  CHAMP_SEQUENCE_JOURNAL,
  nomBaseLocale,
  TABLE_JOURNAL,
  TABLE_META,
} from '../../../ui/core/donnees/base-locale';
import { META_TOMBSTONES } from '../../../ui/core/donnees/cles-stockage';
import { enregistrer } from '../../../ui/core/donnees/enregistrer';
import { sceller, type EntreeJournal } from '../../../ui/core/journal/entree-journal';
import {
  ajouterEntree,
  ENTREES_PAR_TRANCHE,
  lireTeteJournal,
  type EntreeStockee,
} from '../../../ui/core/journal/stockage-journal';
import { verifierJournal } from '../../../ui/core/journal/verifier-journal';
import { tableModule } from '../../../ui/core/modules/liste-modules';
import { ficheNeuve } from '../../outils/fiche-neuve';

// Entries written per transaction while filling the journal: big enough to keep commits rare.
const ENTREES_PAR_TRANSACTION = 5000;
// The core's transaction helpers take any list of tables.
const JOURNAL: string[] = [TABLE_JOURNAL];

function statistiques(durees: number[]): {
  medianeMs: number;
  p95Ms: number;
  totalMs: number;
} {
  const triees = [...durees].sort((a, b) => a - b);
  const rang = (part: number) => triees[Math.min(triees.length - 1, Math.floor(part * triees.length))] ?? 0;
  return {
    medianeMs: rang(0.5),
    p95Ms: rang(0.95),
    totalMs: durees.reduce((a, b) => a + b, 0),
  };
}

const TABLE_TRESORERIE = 'tresorerie_scenarel';

function valeursTresorerie(rang: number) {
  return {
    code_contrat: `TRE-2026-${String(rang).padStart(4, '0')}`,
    date_operation: '14/12/2026',
    partenaire_artiste: `Partenaire ${rang}`,
    nature_flux: 'Recette billetterie entrées',
    mode_reglement: 'Mobile Money',
    montant_attendu: 450000,
    montant_verse: 200000,
    reste_a_payer: 250000,
    statut: 'Avance reçue',
    observations: 'Quote-part compagnie 80 % sur 280 billets vendus.',
  };
}

async function mesurerEnregistrements(nombre: number) {
  const table = tableModule(TABLE_TRESORERIE);
  if (!table) throw new Error('table absente');
  const durees: number[] = [];
  for (let rang = 0; rang < nombre; rang++) {
    const debut = performance.now();
    await enregistrer(table, valeursTresorerie(rang), 'banc');
    durees.push(performance.now() - debut);
  }
  return statistiques(durees);
}

// The same database without the promise wrapper the core uses: the platform's own interface.
async function baseNue(): Promise<IDBDatabase> {
  await baseLocale();
  const ouverture = indexedDB.open(nomBaseLocale());
  return new Promise((resoudre, rejeter) => {
    ouverture.onsuccess = () => {
      resoudre(ouverture.result);
    };
    ouverture.onerror = () => {
      rejeter(ouverture.error ?? new Error('ouverture échouée'));
    };
  });
}

function attendreFin(transaction: IDBTransaction): Promise<void> {
  return new Promise((resoudre, rejeter) => {
    transaction.oncomplete = () => {
      resoudre();
    };
    transaction.onerror = () => {
      rejeter(transaction.error ?? new Error('transaction échouée'));
    };
  });
}

function attendreRequete<T>(requete: IDBRequest<T>): Promise<T> {
  return new Promise((resoudre, rejeter) => {
    requete.onsuccess = () => {
      resoudre(requete.result);
    };
    requete.onerror = () => {
      rejeter(requete.error ?? new Error('requête échouée'));
    };
  });
}

const encodeur = new TextEncoder();

// The chain's head as the core reads it: the last entry by append counter.
function lireTeteNue(transaction: IDBTransaction): Promise<IDBCursorWithValue | null> {
  const index = transaction.objectStore(TABLE_JOURNAL).index(CHAMP_SEQUENCE_JOURNAL);
  return attendreRequete(index.openCursor(null, 'prev'));
}

// The floor of one save, in two shapes. Alone: one bare read-write transaction over the same
// tables, writing what `enregistrer` writes (the record and its journal entry) and reading the
// tombstone list it checks. Chained: what a save whose journal entry is hash-chained cannot do
// without, since a transaction commits when it awaits anything but its own requests (such as
// WebCrypto's digest): a read-only transaction reading the chain's head and the record, the
// digest of the entry's text, then the read-write transaction checking the head and writing, with
// every request of a transaction sent at once. The bare entries are removed afterwards, so that
// the journal measured next is one valid chain.
async function mesurerTransactionsNues(nombre: number, chainee: boolean) {
  const base = await baseNue();
  const portee = [TABLE_TRESORERIE, TABLE_META, TABLE_JOURNAL];
  const durees: number[] = [];
  // Where the chained floor's time goes: the read-only transaction, the digest, the write.
  const phases = { lecture: [] as number[], empreinte: [] as number[], ecriture: [] as number[] };
  const entrees: string[] = [];
  for (let rang = 0; rang < nombre; rang++) {
    const debut = performance.now();
    let lu = debut;
    let scelle = debut;
    const id = crypto.randomUUID();
    const entree = crypto.randomUUID();
    entrees.push(entree);
    const maintenant = new Date().toISOString();
    let hashPrecedent = '0'.repeat(64);
    let hashCourant = '0'.repeat(64);
    if (chainee) {
      const lecture = base.transaction(portee, 'readonly');
      const [tete] = await Promise.all([
        lireTeteNue(lecture),
        attendreRequete(lecture.objectStore(TABLE_TRESORERIE).get(id)),
      ]);
      lu = performance.now();
      hashPrecedent = (tete?.value as EntreeStockee | undefined)?.hash_courant ?? hashPrecedent;
      const texte = `${hashPrecedent}|${maintenant}|banc|CREATION|${TABLE_TRESORERIE}:${id}|version=1`;
      const empreinte = await crypto.subtle.digest('SHA-256', encodeur.encode(texte));
      hashCourant = [...new Uint8Array(empreinte)].map((o) => o.toString(16).padStart(2, '0')).join('');
      scelle = performance.now();
    }
    const transaction = base.transaction(portee, 'readwrite');
    const fin = attendreFin(transaction);
    const verifications = chainee
      ? [lireTeteNue(transaction), attendreRequete(transaction.objectStore(TABLE_TRESORERIE).get(id))]
      : [];
    transaction.objectStore(TABLE_META).get(META_TOMBSTONES);
    await Promise.all(verifications);
    transaction.objectStore(TABLE_TRESORERIE).put(ficheNeuve(valeursTresorerie(rang), maintenant, id));
    transaction.objectStore(TABLE_JOURNAL).add({
      id: entree,
      horodatage: maintenant,
      utilisateur: 'banc',
      action: 'CREATION',
      cible: `${TABLE_TRESORERIE}:${id}`,
      details: 'version=1',
      hash_precedent: hashPrecedent,
      hash_courant: hashCourant,
      [CHAMP_SEQUENCE_JOURNAL]: -1 - rang,
    });
    await fin;
    const ecrit = performance.now();
    durees.push(ecrit - debut);
    phases.lecture.push(lu - debut);
    phases.empreinte.push(scelle - lu);
    phases.ecriture.push(ecrit - scelle);
  }
  const nettoyage = base.transaction(TABLE_JOURNAL, 'readwrite');
  for (const entree of entrees) nettoyage.objectStore(TABLE_JOURNAL).delete(entree);
  await attendreFin(nettoyage);
  base.close();
  return {
    ...statistiques(durees),
    phasesMs: {
      lecture: statistiques(phases.lecture).medianeMs,
      empreinte: statistiques(phases.empreinte).medianeMs,
      ecriture: statistiques(phases.ecriture).medianeMs,
    },
  };
}

// Builds a valid chain up to `total` entries without the per-append transactions, so that the
// verification can be measured on a long journal in reasonable time.
async function remplirJournal(total: number): Promise<number> {
  const base = await baseLocale();
  let tete = await lireTeteJournal(base.transaction(JOURNAL));
  while (tete.sequence < total) {
    const lot: EntreeJournal[] = [];
    let precedent = tete.hash;
    const taille = Math.min(ENTREES_PAR_TRANSACTION, total - tete.sequence);
    for (let rang = 0; rang < taille; rang++) {
      const entree = await sceller(precedent, {
        horodatage: new Date().toISOString(),
        utilisateur: 'banc',
        action: 'MODIFICATION',
        cible: `tresorerie_scenarel:${crypto.randomUUID()}`,
        details: `version=${rang + 1}`,
      });
      lot.push(entree);
      precedent = entree.hash_courant;
    }
    const transaction = base.transaction(JOURNAL, 'readwrite');
    const debut = tete.sequence;
    await Promise.all(lot.map((entree, rang) => ajouterEntree(transaction, entree, debut + rang + 1)));
    await transaction.done;
    tete = { sequence: debut + taille, hash: precedent };
  }
  return tete.sequence;
}

async function mesurerVerification() {
  const debut = performance.now();
  const resultat = await verifierJournal();
  return { resultat, dureeMs: performance.now() - debut };
}

// The floor of a verification: the same entries read in the same slices, and, when asked, each
// one's chained text hashed, with nothing checked or kept. Reading alone tells where the time goes.
async function mesurerLectureNue(hacher: boolean) {
  const base = await baseNue();
  const debut = performance.now();
  const empreintes: Promise<ArrayBuffer[]>[] = [];
  let apres: string | undefined;
  let total = 0;
  for (;;) {
    const magasin = base.transaction(TABLE_JOURNAL).objectStore(TABLE_JOURNAL);
    const plage = apres === undefined ? null : IDBKeyRange.lowerBound(apres, true);
    const requete = magasin.getAll(plage, ENTREES_PAR_TRANCHE);
    const tranche = await new Promise<EntreeStockee[]>((resoudre, rejeter) => {
      requete.onsuccess = () => {
        resoudre(requete.result as EntreeStockee[]);
      };
      requete.onerror = () => {
        rejeter(requete.error ?? new Error('lecture échouée'));
      };
    });
    total += tranche.length;
    if (hacher)
      empreintes.push(
        Promise.all(
          tranche.map((e) =>
            crypto.subtle.digest(
              'SHA-256',
              encodeur.encode(
                `${e.hash_precedent}|${e.horodatage}|${e.utilisateur}|${e.action}|${e.cible}|${e.details}`,
              ),
            ),
          ),
        ),
      );
    if (tranche.length < ENTREES_PAR_TRANCHE) break;
    apres = tranche[tranche.length - 1]?.id;
  }
  await Promise.all(empreintes);
  base.close();
  return { total, dureeMs: performance.now() - debut };
}

declare global {
  interface Window {
    korvelMesures: {
      mesurerEnregistrements: typeof mesurerEnregistrements;
      remplirJournal: typeof remplirJournal;
      mesurerVerification: typeof mesurerVerification;
      mesurerTransactionsNues: typeof mesurerTransactionsNues;
      mesurerLectureNue: typeof mesurerLectureNue;
    };
  }
}

window.korvelMesures = {
  mesurerEnregistrements,
  remplirJournal,
  mesurerVerification,
  mesurerTransactionsNues,
  mesurerLectureNue,
};
