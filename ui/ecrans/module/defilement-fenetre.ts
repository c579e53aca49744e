import type { Defilement } from './etat-ecran';

// The module list's scroll position is the window's.
export const defilementFenetre: Defilement = {
  lire: () => window.scrollY,
  // Once the list is back on screen, on the next frame; a record just saved may have moved with the
  // sort, so its row is then brought into view when it is not.
  aller: (position) => {
    requestAnimationFrame(() => {
      window.scrollTo(0, position);
      document.querySelector('tr.korvel-ligne-enregistree')?.scrollIntoView({ block: 'nearest' });
    });
  },
};
