// Which layout a window gets, whether it counts as a phone for the interface's own choices, and
// whether the on-screen keyboard is taken to be open. Widths are the window's CSS width in pixels.

export const LARGEUR_TABLETTE = 640;
export const LARGEUR_BUREAU = 1024;
// A phone held sideways: coarse pointer, a short window that is not too wide.
export const HAUTEUR_MAX_TELEPHONE_COUCHE = 500;
export const LARGEUR_MAX_TELEPHONE_COUCHE = 920;
// Below this share of the window height, the visible viewport is taken to be cut by a keyboard.
export const PART_VISIBLE_CLAVIER = 0.78;
export const DELAI_SORTIE_FOCUS_MS = 40;

export type Disposition = 'telephone' | 'tablette' | 'bureau';

export function disposition(largeur: number): Disposition {
  if (largeur < LARGEUR_TABLETTE) return 'telephone';
  return largeur < LARGEUR_BUREAU ? 'tablette' : 'bureau';
}

export interface Fenetre {
  readonly largeur: number;
  readonly hauteur: number;
  readonly pointeurGrossier: boolean;
}

export function profilTelephone({ largeur, hauteur, pointeurGrossier }: Fenetre): boolean {
  return (
    largeur < LARGEUR_TABLETTE ||
    (pointeurGrossier && hauteur <= HAUTEUR_MAX_TELEPHONE_COUCHE && largeur <= LARGEUR_MAX_TELEPHONE_COUCHE)
  );
}

export interface ElementFocus {
  readonly balise: string;
  readonly type?: string | undefined;
}

const TYPES_SANS_CLAVIER = new Set([
  'checkbox',
  'radio',
  'range',
  'file',
  'button',
  'submit',
  'reset',
  'color',
  'image',
]);

// A text input, a text area or a choice list calls the keyboard; check boxes, sliders and file
// inputs do not.
export function appelleClavier(element: ElementFocus | undefined): boolean {
  if (!element) return false;
  const balise = element.balise.toLowerCase();
  if (balise === 'textarea' || balise === 'select') return true;
  return balise === 'input' && !TYPES_SANS_CLAVIER.has((element.type ?? 'text').toLowerCase());
}

export function clavierOuvert(
  fenetre: { readonly largeur: number; readonly hauteur: number; readonly hauteurVisible: number },
  focus: ElementFocus | undefined,
): boolean {
  if (fenetre.largeur >= LARGEUR_TABLETTE) return false;
  return fenetre.hauteurVisible < fenetre.hauteur * PART_VISIBLE_CLAVIER || appelleClavier(focus);
}
