// What a reader sees of the words in table cells, measured in the page: run with `page.evaluate`,
// so each function carries everything it needs.

/** The words of the cells' own text drawn over two lines or more. */
export function motsCoupes(selecteur: string): string[] {
  return [...document.querySelectorAll(selecteur)].flatMap((cellule) =>
    [...cellule.childNodes].flatMap((texte) => {
      if (!(texte instanceof Text)) return [];
      const resultat: string[] = [];
      for (const mot of texte.data.matchAll(/\S+/gu)) {
        const plage = document.createRange();
        plage.setStart(texte, mot.index);
        plage.setEnd(texte, mot.index + mot[0].length);
        const lignes = new Set([...plage.getClientRects()].map((boite) => Math.round(boite.top)));
        if (lignes.size > 1) resultat.push(mot[0]);
      }
      return resultat;
    }),
  );
}

/**
 * For the cells matched, the words cut although they would fit whole in an equal share of their
 * table's width (a column squeezed by its neighbours' long texts cuts them), and the texts drawn
 * past their cell's edges (cut or spilling onto the next cell).
 */
export function motsHorsDeLeurCellule(selecteur: string): { coupes: string[]; debordants: string[] } {
  const mesureur = document.createElement('canvas').getContext('2d');
  const coupes: string[] = [];
  const debordants: string[] = [];
  for (const cellule of document.querySelectorAll<HTMLElement>(selecteur)) {
    const style = getComputedStyle(cellule);
    const boite = cellule.getBoundingClientRect();
    // The cell is drawn scaled inside the viewer: its layout width against its drawn one.
    const echelle = cellule.offsetWidth > 0 ? boite.width / cellule.offsetWidth : 1;
    const tableau = cellule.closest('table');
    const colonnes = tableau?.rows[0]?.cells.length ?? 1;
    const part = (tableau?.clientWidth ?? cellule.clientWidth) / colonnes;
    const largeurTexte = (part - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight)) * echelle;
    if (mesureur) mesureur.font = style.font;
    const marcheur = document.createTreeWalker(cellule, NodeFilter.SHOW_TEXT);
    for (let noeud = marcheur.nextNode(); noeud; noeud = marcheur.nextNode()) {
      const texte = noeud as Text;
      for (const mot of texte.data.matchAll(/\S+/gu)) {
        const plage = document.createRange();
        plage.setStart(texte, mot.index);
        plage.setEnd(texte, mot.index + mot[0].length);
        const boites = [...plage.getClientRects()];
        if (boites.some((b) => b.left < boite.left - 0.5 || b.right > boite.right + 0.5)) debordants.push(mot[0]);
        const lignes = new Set(boites.map((b) => Math.round(b.top)));
        const entier = (mesureur?.measureText(mot[0]).width ?? 0) * echelle;
        // A word within a pixel of its room is the browser's call (rules, rounding).
        if (lignes.size > 1 && entier + echelle <= largeurTexte) coupes.push(mot[0]);
      }
    }
  }
  return { coupes, debordants };
}
