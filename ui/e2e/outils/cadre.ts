// Layout faults measured inside the page: what overflows the screen's frame, what a box clips
// without offering the full text, and figures, references or badges broken over two lines.
// Runs in the browser (page.evaluate), so it may use only the DOM.

export interface OptionsCadre {
  readonly racine: string;
}

export function defautsDeCadre({ racine }: OptionsCadre): string[] {
  const defauts: string[] = [];
  const nom = (element: Element) => {
    const texte = (element.textContent ?? '').trim().slice(0, 30);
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
    const coupe =
      element instanceof HTMLInputElement ||
      ['hidden', 'auto', 'scroll', 'clip'].includes(style.overflowX);
    const texteComplet = element.getAttribute('title') ?? '';
    const ellipseAvecTitre = style.textOverflow === 'ellipsis' && texteComplet.trim() !== '';
    if (coupe && element.scrollWidth > element.clientWidth + TOLERANCE && !ellipseAvecTitre) {
      defauts.push(`${nom(element)} coupé (${element.scrollWidth} > ${element.clientWidth})`);
    }
  }

  // Amounts, references and badges stay on one line.
  const MONTANT = /^-?\d{1,3}( \d{3})* [A-Z]{2,4}$/;
  const REFERENCE = /^[A-Z]{2,}(-[A-Z0-9]+)+$/;
  const lignesDe = (element: Element) => {
    const plage = document.createRange();
    plage.selectNodeContents(element);
    return new Set([...plage.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top))).size;
  };
  for (const element of ecran.querySelectorAll('td, td *, .korvel-badge-statut, .korvel-fiche-valeur')) {
    if (element.children.length > 0 && !element.classList.contains('korvel-badge-statut')) continue;
    const texte = (element.textContent ?? '').trim();
    const insecable =
      element.classList.contains('korvel-badge-statut') || MONTANT.test(texte) || REFERENCE.test(texte);
    if (insecable && texte !== '' && lignesDe(element) > 1) defauts.push(`${nom(element)} coupé sur deux lignes`);
  }
  return defauts;
}
