// The symbol as an SVG image: a white square with a quiet zone of four modules on each side and
// one path of dark unit squares, scaled to the asked size by the viewBox.
import type { MatriceQr } from './matrice';

const ZONE_CALME = 4;
const FOND = '#FFFFFF';
const ENCRE = '#111318';
export const PREFIXE_ADRESSE_SVG = 'data:image/svg+xml;charset=utf-8,';

export function svgQr(matrice: MatriceQr, taille: number): string {
  const etendue = matrice.cote + 2 * ZONE_CALME;
  const carres: string[] = [];
  for (const [y, ligne] of matrice.sombre.entries()) {
    for (const [x, sombre] of ligne.entries()) {
      if (sombre) carres.push(`M${x + ZONE_CALME},${y + ZONE_CALME}h1v1h-1z`);
    }
  }
  return (
    `<svg xmlns="http://www.w3.org/2000/svg" width="${taille}" height="${taille}" viewBox="0 0 ${etendue} ${etendue}">` +
    `<rect width="${etendue}" height="${etendue}" fill="${FOND}"/>` +
    `<path fill="${ENCRE}" d="${carres.join('')}"/>` +
    '</svg>'
  );
}

export function adresseSvg(svg: string): string {
  return PREFIXE_ADRESSE_SVG + encodeURIComponent(svg);
}
