// The floor of the agenda: a bare page of the same origin that draws a month as plain DOM (a cell
// per day, three entries each, the count of the others). Its `ouvrir` button reads what the month
// needs, in one of two ways: `mois` reads the month through the date indexes with the same key
// ranges as the agenda, in one transaction, the floor of the agenda as it reads now; `tout` reads the
// three tables whole with one getAll each, the floor of the former agenda, kept for comparison.
// `changerNu` reads and draws another month the same way (the `tout` page draws it from the records
// already read). The moment the month shows is taken as for the agenda: cells in the document, then
// the next frame.
import type { PlageIndex } from '../../ui/core/donnees/lectures';

export type LectureNue = 'mois' | 'tout';

// Runs in the page, serialised by Playwright: self-contained.
export function pageAgendaNue(
  base: string,
  tables: readonly (readonly [string, string])[],
  lecture: LectureNue,
  plagesDuMois: Readonly<Record<string, readonly PlageIndex[]>>,
): string {
  return `<!doctype html><meta charset="utf-8"><title>Agenda nu</title>
<button id="ouvrir">Ouvrir</button><h2 id="mois"></h2><table><tbody id="grille"></tbody></table>
<script>
const TABLES = ${JSON.stringify(tables)};
const LECTURE = ${JSON.stringify(lecture)};
const PLAGES = ${JSON.stringify(plagesDuMois)};
let parJour = new Map();
function dessiner(annee, mois) {
  const grille = document.getElementById('grille');
  const fragment = document.createDocumentFragment();
  const jours = new Date(Date.UTC(annee, mois, 0)).getUTCDate();
  let tr;
  for (let jour = 1; jour <= jours; jour++) {
    if ((jour - 1) % 7 === 0) { tr = document.createElement('tr'); fragment.append(tr); }
    const td = document.createElement('td');
    const iso = annee + '-' + String(mois).padStart(2, '0') + '-' + String(jour).padStart(2, '0');
    td.dataset.jourNu = iso;
    td.append(String(jour));
    const entrees = parJour.get(iso) || [];
    for (const e of entrees.slice(0, 3)) {
      const b = document.createElement('button');
      b.textContent = e.titre;
      td.append(b);
    }
    if (entrees.length > 3) td.append('+ ' + (entrees.length - 3));
    tr.append(td);
  }
  grille.replaceChildren(fragment);
  document.getElementById('mois').textContent = annee + '-' + mois;
}
const intervalle = (p) => p.a === undefined ? IDBKeyRange.lowerBound(p.de) : IDBKeyRange.bound(p.de, p.a, false, !!p.aExclu);
const requete = (r) => new Promise((resolve) => { r.onsuccess = () => resolve(r.result); });
function lire(db, annee, mois) {
  const transaction = db.transaction(TABLES.map(([t]) => t));
  return Promise.all(TABLES.map(async ([table, cleDate]) => {
    const magasin = transaction.objectStore(table);
    if (LECTURE === 'tout') return requete(magasin.getAll());
    const index = magasin.index(cleDate);
    const plages = PLAGES[annee + '-' + mois];
    return (await Promise.all(plages.map((p) => requete(index.getAll(intervalle(p)))))).flat();
  }));
}
function ranger(lus) {
  parJour = new Map();
  lus.forEach((liste, i) => {
    const [, cleDate] = TABLES[i];
    for (const e of liste) {
      const [jj, mm, aaaa] = String(e[cleDate]).trim().split('/');
      const iso = aaaa + '-' + mm + '-' + jj;
      const jour = parJour.get(iso);
      const entree = { titre: e.piece_travaillee || e.spectacle_joue || e.partenaire_artiste };
      if (jour) jour.push(entree); else parJour.set(iso, [entree]);
    }
  });
}
const ouverture = indexedDB.open(${JSON.stringify(base)});
ouverture.onsuccess = () => {
  const db = ouverture.result;
  window.changerNu = async (annee, mois) => {
    if (LECTURE === 'mois') ranger(await lire(db, annee, mois));
    dessiner(annee, mois);
  };
  document.getElementById('ouvrir').onclick = async () => {
    ranger(await lire(db, 2026, 12));
    dessiner(2026, 12);
  };
  document.title = 'Agenda nu prêt';
};
</script>`;
}
