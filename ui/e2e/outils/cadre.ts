// Layout faults measured inside the page: what overflows the screen's frame, what a box clips
// without offering the full text, figures and references broken over two lines, badges broken
// inside a word.
// Runs in the browser (page.evaluate), so it may use only the DOM.

export interface OptionsCadre {
  readonly racine: string;
  /** Whether an amount must keep its currency on its figure's line (wide windows). */
  readonly montantSurUneLigne: boolean;
}

export function defautsDeCadre({ racine, montantSurUneLigne }: OptionsCadre): string[] {
  const defauts: string[] = [];
  const nom = (element: Element) => {
    const texte = element.textContent.trim().slice(0, 30);
    const classe = typeof element.className === 'string' ? element.className.split(' ')[0] : '';
    return `<${element.tagName.toLowerCase()}${classe ? '.' + classe : ''}> « ${texte || (element as HTMLInputElement).value || ''} »`;
  };
  const largeur = window.innerWidth;
  const page = document.documentElement.scrollWidth;
  if (page > largeur) defauts.push(`la page défile en largeur (${page} > ${largeur})`);
  const ecran = document.querySelector(racine);
  if (!ecran) return [`${racine} absent`];
  const cadre = ecran.getBoundingClientRect();
  const TOLERANCE = 1;
  const visible = (element: Element, rect: DOMRect) =>
    rect.width > 1 && rect.height > 1 && getComputedStyle(element).visibility !== 'hidden';

  for (const element of ecran.querySelectorAll('*')) {
    const rect = element.getBoundingClientRect();
    if (!visible(element, rect)) continue;
    if (rect.left < cadre.left - TOLERANCE || rect.right > cadre.right + TOLERANCE) {
      defauts.push(`${nom(element)} sort du cadre (${Math.round(rect.left)}–${Math.round(rect.right)})`);
      continue;
    }
    const style = getComputedStyle(element);
    const coupe = element instanceof HTMLInputElement || ['hidden', 'auto', 'scroll', 'clip'].includes(style.overflowX);
    const texteComplet = element.getAttribute('title') ?? '';
    const ellipseAvecTitre = style.textOverflow === 'ellipsis' && texteComplet.trim() !== '';
    if (coupe && element.scrollWidth > element.clientWidth + TOLERANCE && !ellipseAvecTitre) {
      defauts.push(`${nom(element)} coupé (${element.scrollWidth} > ${element.clientWidth})`);
    }
  }

  // Amounts, references and badges stay on one line.
  const MONTANT = /^-?\d{1,3}( \d{3})* [A-Z]{2,4}$/;
  const CHIFFRES = /^-?\d{1,3}( \d{3})+$/;
  const REFERENCE = /^[A-Z]{2,}(-[A-Z0-9]+)+$/;
  const lignesDe = (element: Element) => {
    const plage = document.createRange();
    plage.selectNodeContents(element);
    return new Set([...plage.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top))).size;
  };
  // Badges may go over two lines between words on narrow windows, but never inside a word.
  const motsCoupes = (element: Element) => {
    const noeud = [...element.childNodes].find((n) => n.nodeType === Node.TEXT_NODE);
    const texte = noeud?.textContent ?? '';
    for (const mot of texte.matchAll(/\S+/g)) {
      const plage = document.createRange();
      plage.setStart(noeud as Node, mot.index);
      plage.setEnd(noeud as Node, mot.index + mot[0].length);
      const hauts = new Set([...plage.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top)));
      if (hauts.size > 1) return true;
    }
    return false;
  };
  for (const badge of ecran.querySelectorAll('.korvel-badge-statut')) {
    if (motsCoupes(badge)) defauts.push(`${nom(badge)} coupé dans un mot`);
  }
  // A row of dialog buttons is one line, or one button per line: never one left alone under the others.
  for (const rangee of ecran.querySelectorAll('.korvel-dialogue-actions')) {
    const hauts = [...rangee.children].map((bouton) => Math.round(bouton.getBoundingClientRect().top));
    const distincts = new Set(hauts).size;
    if (distincts !== 1 && distincts !== hauts.length) defauts.push(`${nom(rangee)} : boutons sur ${distincts} lignes`);
  }
  const entiers = montantSurUneLigne ? ['korvel-montant'] : [];
  for (const element of ecran.querySelectorAll('td, td *, dd')) {
    const entier = entiers.some((classe) => element.classList.contains(classe));
    if (element.children.length > 0 && !entier) continue;
    if (element.classList.contains('korvel-badge-statut')) continue;
    const texte = element.textContent.trim();
    const insecable = entier || MONTANT.test(texte) || CHIFFRES.test(texte) || REFERENCE.test(texte);
    if (insecable && texte !== '' && lignesDe(element) > 1) defauts.push(`${nom(element)} coupé sur deux lignes`);
  }
  return defauts;
}
