// The floor of opening the module and of one search keystroke: a bare page of the same origin
// whose one button reads the whole table with one `getAll` and renders the same number of rows as
// the module's list, in plain DOM, with the same six columns, a check box and an action; a keystroke
// in its search field filters the records already read and renders those rows again. The moment the rows show is taken by the same
// observer as for the module (tr[data-ligne] in the document, then the next frame).

// Runs in the page, serialised by Playwright: self-contained.
export function pageListeNue(base: string, table: string, lignes: number): string {
  return `<!doctype html><meta charset="utf-8"><title>Liste nue</title>
<button id="ouvrir">Ouvrir</button><input type="search" id="recherche"><table><tbody id="corps"></tbody></table>
<script>
const COLONNES = ['code_piece', 'date_creation', 'titre_spectacle', 'auteur_dramaturge', 'genre_dramatique', 'duree_minutes'];
let tous = [];
function afficher(enregistrements) {
  const corps = document.getElementById('corps');
  const fragment = document.createDocumentFragment();
  for (const e of enregistrements.slice(0, ${lignes})) {
    const tr = document.createElement('tr');
    tr.dataset.ligne = e.id;
    const coche = document.createElement('td');
    const boite = document.createElement('input');
    boite.type = 'checkbox';
    coche.append(boite);
    tr.append(coche);
    for (const c of COLONNES) {
      const td = document.createElement('td');
      td.textContent = String(e[c] ?? '');
      tr.append(td);
    }
    const action = document.createElement('td');
    const bouton = document.createElement('button');
    bouton.textContent = 'Modifier';
    action.append(bouton);
    tr.append(action);
    fragment.append(tr);
  }
  corps.replaceChildren(fragment);
}
const recherche = document.getElementById('recherche');
recherche.oninput = () => {
  const t = recherche.value.toLowerCase();
  afficher(tous.filter((e) => Object.values(e).some((v) => String(v).toLowerCase().includes(t))));
};
const ouverture = indexedDB.open(${JSON.stringify(base)});
ouverture.onsuccess = () => {
  document.getElementById('ouvrir').onclick = () => {
    const requete = ouverture.result.transaction(${JSON.stringify(table)}).objectStore(${JSON.stringify(table)}).getAll();
    requete.onsuccess = () => {
      tous = requete.result;
      afficher(tous);
    };
  };
  document.title = 'Liste nue prête';
};
</script>`;
}
