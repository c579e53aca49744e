// Runs inside Chromium: the real IndexedDB and WebCrypto behind the core's save and journal.
import {
  baseLocale,
  TABLE_JOURNAL,
} from "../../../ui/core/donnees/base-locale";
import { enregistrer } from "../../../ui/core/donnees/enregistrer";
import {
  sceller,
  type EntreeJournal,
} from "../../../ui/core/journal/entree-journal";
import {
  ajouterEntree,
  lireTeteJournal,
} from "../../../ui/core/journal/stockage-journal";
import { verifierJournal } from "../../../ui/core/journal/verifier-journal";
import { tableModule } from "../../../ui/core/modules/liste-modules";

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
  const rang = (part: number) =>
    triees[Math.min(triees.length - 1, Math.floor(part * triees.length))] ?? 0;
  return {
    medianeMs: rang(0.5),
    p95Ms: rang(0.95),
    totalMs: durees.reduce((a, b) => a + b, 0),
  };
}

async function mesurerEnregistrements(nombre: number) {
  const table = tableModule("tresorerie_scenarel");
  if (!table) throw new Error("table absente");
  const durees: number[] = [];
  for (let rang = 0; rang < nombre; rang++) {
    const debut = performance.now();
    await enregistrer(
      table,
      {
        code_contrat: `TRE-2026-${String(rang).padStart(4, "0")}`,
        date_operation: "14/12/2026",
        partenaire_artiste: `Partenaire ${rang}`,
        nature_flux: "Recette billetterie entrées",
        mode_reglement: "Mobile Money",
        montant_attendu: 450000,
        montant_verse: 200000,
        reste_a_payer: 250000,
        statut: "Avance reçue",
        observations: "Quote-part compagnie 80 % sur 280 billets vendus.",
      },
      "banc",
    );
    durees.push(performance.now() - debut);
  }
  return statistiques(durees);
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
        utilisateur: "banc",
        action: "MODIFICATION",
        cible: `tresorerie_scenarel:${crypto.randomUUID()}`,
        details: `version=${rang + 1}`,
      });
      lot.push(entree);
      precedent = entree.hash_courant;
    }
    const transaction = base.transaction(JOURNAL, "readwrite");
    const debut = tete.sequence;
    await Promise.all(
      lot.map((entree, rang) =>
        ajouterEntree(transaction, entree, debut + rang + 1),
      ),
    );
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

declare global {
  interface Window {
    korvelMesures: {
      mesurerEnregistrements: typeof mesurerEnregistrements;
      remplirJournal: typeof remplirJournal;
      mesurerVerification: typeof mesurerVerification;
    };
  }
}

window.korvelMesures = {
  mesurerEnregistrements,
  remplirJournal,
  mesurerVerification,
};
