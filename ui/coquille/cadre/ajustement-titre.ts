// Fits a one-line title into its box: first smaller type, then tighter letters, then smaller type
// again down to the floor. Used for the header title on phones and the lock screen's title.

export interface BornesTitre {
  readonly max: number;
  readonly min: number;
}

export const BORNES_TITRE_ENTETE: BornesTitre = { max: 16.5, min: 10 };
export const BORNES_TITRE_VERROU: BornesTitre = { max: 20, min: 13.5 };

const PALIER_TAILLE = 11.2;
const PAS_TAILLE = 0.4;
const PAS_TAILLE_FIN = 0.3;
const PAS_ESPACEMENT_EM = 0.005;
const ESPACEMENT_MIN_EM = -0.04;
const ETAPES_MAX = 60;
// A box this narrow is not laid out yet (or hidden): measuring it would only shrink the title.
export const LARGEUR_BOITE_MIN = 40;

export interface Ajustement {
  readonly taille: number;
  readonly espacementEm: number;
}

const arrondi = (n: number) => Math.round(n * 1000) / 1000;

export function ajusterTitre(bornes: BornesTitre, deborde: (ajustement: Ajustement) => boolean): Ajustement {
  let taille = bornes.max;
  let espacementEm = 0;
  const palier = Math.max(bornes.min, PALIER_TAILLE);
  for (let etape = 0; etape < ETAPES_MAX && deborde({ taille, espacementEm }); etape += 1) {
    if (taille > palier) taille = arrondi(Math.max(palier, taille - PAS_TAILLE));
    else if (espacementEm > ESPACEMENT_MIN_EM)
      espacementEm = arrondi(Math.max(ESPACEMENT_MIN_EM, espacementEm - PAS_ESPACEMENT_EM));
    else if (taille > bornes.min) taille = arrondi(Math.max(bornes.min, taille - PAS_TAILLE_FIN));
    else break;
  }
  return { taille, espacementEm };
}
