// The floor of the agenda: a bare page of the same origin whose button reads the three tables with
// one getAll each and draws the month as plain DOM (a cell per day, three entries each, the count of
// the others), and whose `changerNu` draws another month from the records already read. The moment
// the month shows is taken the same way as for the agenda (cells in the document, then the next frame).

// Runs in the page, serialised by Playwright: self-contained.
export function pageAgendaNue(base: string, tables: readonly (readonly [string, string])[]): string {
  return `<!doctype html><meta charset="utf-8"><title>Agenda nu</title>
<button id="ouvrir">Ouvrir</button><h2 id="mois"></h2><table><tbody id="grille"></tbody></table>
<script>
const TABLES = ${JSON.stringify(tables)};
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
window.changerNu = (annee, mois) => dessiner(annee, mois);
const ouverture = indexedDB.open(${JSON.stringify(base)});
ouverture.onsuccess = () => {
  document.getElementById('ouvrir').onclick = async () => {
    const lus = await Promise.all(TABLES.map(([table]) => new Promise((resolve) => {
      const r = ouverture.result.transaction(table).objectStore(table).getAll();
      r.onsuccess = () => resolve(r.result);
    })));
    parJour = new Map();
    lus.forEach((liste, i) => {
      const [, cleDate] = TABLES[i];
      for (const e of liste) {
        const [jj, mm, aaaa] = String(e[cleDate]).split('/');
        const iso = aaaa + '-' + mm + '-' + jj;
        const jour = parJour.get(iso);
        const entree = { titre: e.piece_travaillee || e.spectacle_joue || e.partenaire_artiste };
        if (jour) jour.push(entree); else parJour.set(iso, [entree]);
      }
    });
    dessiner(2026, 12);
  };
  document.title = 'Agenda nu prêt';
};
</script>`;
}
