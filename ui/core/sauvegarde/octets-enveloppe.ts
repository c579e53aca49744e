// The backup envelope as file bytes, and its byte lists read back, without the general JSON
// tools: a backup of ten thousand records holds eight million ciphertext bytes, and a list of
// eight million numbers costs seconds to build, join or parse on an old laptop. The file stays
// the two-space JSON any other tool reads, one number a line.

const ASCII = new TextEncoder();
const ESPACE = 32;
const TABULATION = 9;
const LIGNE = 10;
const RETOUR = 13;
const VIRGULE = 44;
const CROCHET_OUVRANT = 91;
const CROCHET_FERMANT = 93;
const ZERO = 48;
const NEUF = 57;
// Before each number of a list: a new line and two levels of two-space indentation.
const INDENTATION_ELEMENT = 4;
const FIN_LISTE = ASCII.encode('\n  ]');

// The decimal text of every byte value, three slots each, with its length beside it.
const CHIFFRES = new Uint8Array(256 * 3);
const LONGUEURS = new Uint8Array(256);
for (let valeur = 0; valeur < 256; valeur++) {
  const texte = ASCII.encode(String(valeur));
  CHIFFRES.set(texte, valeur * 3);
  LONGUEURS[valeur] = texte.length;
}

// Every element but a list's last is one "\n    ddd," of 7 to 9 bytes, laid down as three
// unaligned 32-bit little-endian words: the first is the same for every value, the other two come
// from these tables, and the up to five bytes written past the element are covered by the next
// one. The last word's fourth byte always lies past the element, so it carries the element's
// length, read back with a shift rather than from a third table. Three word stores in place of
// nine byte stores and two inner loops make the export of a large troupe's file several times
// faster; the last element is written byte by byte, so that no word ever reaches past the list.
const OCTETS_MOTS = 12;
const RANG_LONGUEUR_ELEMENT = 11;
const DECALAGE_LONGUEUR_ELEMENT = 24;
const MOT_DEBUT = new DataView(ASCII.encode('\n   ').buffer).getUint32(0, true);
const MOT_MILIEU = new Uint32Array(256);
const MOT_FIN = new Uint32Array(256);
for (let valeur = 0; valeur < 256; valeur++) {
  const element = new Uint8Array(OCTETS_MOTS);
  const texte = ASCII.encode(`\n    ${String(valeur)},`);
  element.set(texte);
  element[RANG_LONGUEUR_ELEMENT] = texte.length;
  const mots = new DataView(element.buffer);
  MOT_MILIEU[valeur] = mots.getUint32(4, true);
  MOT_FIN[valeur] = mots.getUint32(8, true);
}

export interface ChampsEnveloppe {
  version: number;
  algorithme: string;
  kdf: string;
  iterations: number;
  sel: Uint8Array;
  iv: Uint8Array;
  donnees: Uint8Array;
}

type Morceau = Uint8Array | { liste: Uint8Array };

function longueurListe(octets: Uint8Array): number {
  if (octets.length === 0) return 2;
  // The opening bracket, each number after its indentation, the commas between, the closing line.
  let longueur = 1 + octets.length * (1 + INDENTATION_ELEMENT) + (octets.length - 1) + FIN_LISTE.length;
  // An indexed loop: iterating a typed array with for...of costs ten times as much here.
  for (let rang = 0; rang < octets.length; rang++) longueur += LONGUEURS[octets[rang] ?? 0] ?? 0;
  return longueur;
}

function ecrireListe(sortie: Uint8Array<ArrayBuffer>, position: number, octets: Uint8Array): number {
  if (octets.length === 0) {
    sortie[position] = CROCHET_OUVRANT;
    sortie[position + 1] = CROCHET_FERMANT;
    return position + 2;
  }
  const mots = new DataView(sortie.buffer, sortie.byteOffset, sortie.byteLength);
  let p = position;
  sortie[p++] = CROCHET_OUVRANT;
  const dernier = octets.length - 1;
  for (let rang = 0; rang < dernier; rang++) {
    const octet = octets[rang] ?? 0;
    const fin = MOT_FIN[octet] ?? 0;
    mots.setUint32(p, MOT_DEBUT, true);
    mots.setUint32(p + 4, MOT_MILIEU[octet] ?? 0, true);
    mots.setUint32(p + 8, fin, true);
    p += fin >>> DECALAGE_LONGUEUR_ELEMENT;
  }
  sortie[p++] = LIGNE;
  for (let espace = 0; espace < INDENTATION_ELEMENT; espace++) sortie[p++] = ESPACE;
  const octet = octets[dernier] ?? 0;
  sortie.set(CHIFFRES.subarray(octet * 3, octet * 3 + (LONGUEURS[octet] ?? 0)), p);
  p += LONGUEURS[octet] ?? 0;
  sortie.set(FIN_LISTE, p);
  return p + FIN_LISTE.length;
}

// Exactly the UTF-8 bytes of JSON.stringify(enveloppe, null, 2) with the lists as plain arrays:
// files already written are read by byte-for-byte comparison in the independent checks.
export function octetsEnveloppe(enveloppe: ChampsEnveloppe): Uint8Array<ArrayBuffer> {
  const texte = (chaine: string) => ASCII.encode(chaine);
  const morceaux: Morceau[] = [
    texte(
      `{\n  "version": ${JSON.stringify(enveloppe.version)},\n  "algorithme": ${JSON.stringify(enveloppe.algorithme)},` +
        `\n  "kdf": ${JSON.stringify(enveloppe.kdf)},\n  "iterations": ${JSON.stringify(enveloppe.iterations)},` +
        '\n  "sel": ',
    ),
    { liste: enveloppe.sel },
    texte(',\n  "iv": '),
    { liste: enveloppe.iv },
    texte(',\n  "donnees": '),
    { liste: enveloppe.donnees },
    texte('\n}'),
  ];
  const taille = morceaux.reduce(
    (total, morceau) => total + (morceau instanceof Uint8Array ? morceau.length : longueurListe(morceau.liste)),
    0,
  );
  const sortie = new Uint8Array(taille);
  let position = 0;
  for (const morceau of morceaux) {
    if (morceau instanceof Uint8Array) {
      sortie.set(morceau, position);
      position += morceau.length;
    } else {
      position = ecrireListe(sortie, position, morceau.liste);
    }
  }
  return sortie;
}

function estEspace(code: number): boolean {
  return code === ESPACE || code === LIGNE || code === RETOUR || code === TABULATION;
}
const GUILLEMET = 34;
const BARRE_INVERSE = 92;
const ACCOLADE_OUVRANTE = 123;
const ACCOLADE_FERMANTE = 125;
const CAPACITE_INITIALE = 64;

// One list of plain decimal integers from 0 to 255 starting at `debut`, or undefined at anything
// else (a fraction, an exponent, a leading zero, a value out of range): the general parser then
// decides, so that this shortcut never reads a file differently from it.
function listeOctets(texte: string, debut: number): { octets: Uint8Array; fin: number } | undefined {
  let octets = new Uint8Array(CAPACITE_INITIALE);
  let nombre = 0;
  let p = debut + 1;
  while (estEspace(texte.charCodeAt(p))) p++;
  if (texte.charCodeAt(p) === CROCHET_FERMANT) return { octets: new Uint8Array(), fin: p + 1 };
  for (;;) {
    const departNombre = p;
    let valeur = 0;
    for (let code = texte.charCodeAt(p); code >= ZERO && code <= NEUF; code = texte.charCodeAt(++p)) {
      valeur = valeur * 10 + code - ZERO;
    }
    const chiffres = p - departNombre;
    if (chiffres === 0 || chiffres > 3 || valeur > 255 || (chiffres > 1 && texte.charCodeAt(departNombre) === ZERO)) {
      return undefined;
    }
    if (nombre === octets.length) {
      const plusGrand = new Uint8Array(octets.length * 2);
      plusGrand.set(octets);
      octets = plusGrand;
    }
    octets[nombre++] = valeur;
    while (estEspace(texte.charCodeAt(p))) p++;
    const suivant = texte.charCodeAt(p++);
    if (suivant === CROCHET_FERMANT) return { octets: octets.slice(0, nombre), fin: p };
    if (suivant !== VIRGULE) return undefined;
    while (estEspace(texte.charCodeAt(p))) p++;
  }
}

// The envelope's top-level fields with every byte list as bytes. The lists are cut out and the
// small rest goes through JSON.parse, each list replaced by its rank as `[rank]`; a file whose
// top-level lists are not all byte lists is left to the general parser (undefined).
export function lireChampsEnveloppe(texte: string): Record<string, unknown> | undefined {
  const listes: Uint8Array[] = [];
  const reste: string[] = [];
  let depuis = 0;
  let profondeur = 0;
  let dansTexte = false;
  for (let p = 0; p < texte.length; p++) {
    const code = texte.charCodeAt(p);
    if (dansTexte) {
      if (code === BARRE_INVERSE) p++;
      else if (code === GUILLEMET) dansTexte = false;
    } else if (code === GUILLEMET) {
      dansTexte = true;
    } else if (code === CROCHET_OUVRANT && profondeur === 1) {
      const liste = listeOctets(texte, p);
      if (!liste) return undefined;
      reste.push(texte.slice(depuis, p), `[${listes.length}]`);
      listes.push(liste.octets);
      depuis = liste.fin;
      p = liste.fin - 1;
    } else if (code === ACCOLADE_OUVRANTE || code === CROCHET_OUVRANT) {
      profondeur++;
    } else if (code === ACCOLADE_FERMANTE || code === CROCHET_FERMANT) {
      profondeur--;
    }
  }
  reste.push(texte.slice(depuis));
  const valeur: unknown = JSON.parse(reste.join(''));
  if (typeof valeur !== 'object' || valeur === null || Array.isArray(valeur)) return undefined;
  return Object.fromEntries(
    Object.entries(valeur).map(([cle, champ]: [string, unknown]) => [
      cle,
      Array.isArray(champ) ? listes[champ[0] as number] : champ,
    ]),
  );
}
