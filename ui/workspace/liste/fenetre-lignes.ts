// Long lists render only the rows near the visible part of the window, with spacers standing in
// for the others, so that a module of thousands of records stays quick to open and to search.
// Selection, totals and documents always work on the whole displayed list.

export const SEUIL_FENETRE = 120;
export const LIGNES_EN_RESERVE = 30;

export interface MesureFenetre {
  readonly total: number;
  readonly hauteurLigne: number;
  // Top of the first row relative to the top of the viewport (negative once scrolled past).
  readonly hautCorps: number;
  readonly hauteurVue: number;
  // Rows kept beyond each edge of the viewport; none before the table has been measured (see the
  // screen's hook).
  readonly reserve?: number;
}

export interface FenetreLignes {
  readonly debut: number;
  readonly fin: number;
}

export function fenetreLignes({
  total,
  hauteurLigne,
  hautCorps,
  hauteurVue,
  reserve = LIGNES_EN_RESERVE,
}: MesureFenetre): FenetreLignes {
  if (total <= SEUIL_FENETRE || !(hauteurLigne > 0)) return { debut: 0, fin: total };
  const premiereVisible = Math.floor(-hautCorps / hauteurLigne);
  const derniereVisible = Math.ceil((hauteurVue - hautCorps) / hauteurLigne);
  const debut = Math.min(Math.max(0, premiereVisible - reserve), total);
  const fin = Math.min(total, Math.max(debut + reserve, derniereVisible + reserve));
  return { debut, fin };
}
