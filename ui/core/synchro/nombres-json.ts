// Reading a JSON text turns every number into a double: a figure beyond what a double keeps (a
// whole number past 2^53, say) would come out changed, with nothing to tell. The raw text is read
// first, outside its strings, for the first number that would not survive.
import { nombreExact } from '../formatage/nombres';

const NOMBRE_JSON = /-?\d+(?:\.\d+)?(?:[eE][+-]?\d+)?/uy;

export function premierNombreInexact(texte: string): string | undefined {
  let i = 0;
  while (i < texte.length) {
    const c = texte[i];
    if (c === '"') {
      i += 1;
      while (i < texte.length && texte[i] !== '"') i += texte[i] === '\\' ? 2 : 1;
      i += 1;
      continue;
    }
    if (c === '-' || (c !== undefined && c >= '0' && c <= '9')) {
      NOMBRE_JSON.lastIndex = i;
      const nombre = NOMBRE_JSON.exec(texte)?.[0] ?? c;
      if (!nombreExact(nombre)) return nombre;
      i += nombre.length;
      continue;
    }
    i += 1;
  }
  return undefined;
}

export const messageNombreInexactPaquet = (nombre: string): string =>
  `Fichier de synchronisation refusé : il contient le nombre ${nombre}, qu'aucune fiche ne peut garder exactement (au plus 9 007 199 254 740 991 pour un nombre entier, 15 chiffres significatifs pour un nombre décimal). Rien n'a été importé.`;
