import { describe, expect, it } from 'vitest';
import { chiffrer, dechiffrer } from './enveloppe';
import { lireChampsEnveloppe, octetsEnveloppe, type ChampsEnveloppe } from './octets-enveloppe';

const PHRASE = 'rideau rouge é';
const TOUS_LES_OCTETS = Uint8Array.from({ length: 512 }, (_, rang) => (rang * 7) % 256);

function enveloppe(sel: number[], iv: number[], donnees: Uint8Array): ChampsEnveloppe {
  return {
    version: 1,
    algorithme: 'AES-256-GCM',
    kdf: 'PBKDF2-SHA-256',
    iterations: 600_000,
    sel: Uint8Array.from(sel),
    iv: Uint8Array.from(iv),
    donnees,
  };
}

// What files were written with until now: the general serializer, two spaces, plain arrays.
function octetsAttendus(champs: ChampsEnveloppe): Uint8Array {
  const ordinaire = { ...champs, sel: [...champs.sel], iv: [...champs.iv], donnees: [...champs.donnees] };
  return new TextEncoder().encode(JSON.stringify(ordinaire, null, 2));
}

describe('octetsEnveloppe', () => {
  it.each([
    ['petite', enveloppe([1, 2, 3], [9], Uint8Array.of(0, 10, 100, 255))],
    ['chaque valeur d’octet, listes vides', enveloppe([], [], TOUS_LES_OCTETS)],
    ['toutes les listes vides', enveloppe([], [], new Uint8Array())],
    ['un octet chacune', enveloppe([0], [255], Uint8Array.of(99))],
    [
      'deux octets chacune, la dernière valeur de un à trois chiffres',
      enveloppe([99, 0], [0, 42], Uint8Array.of(7, 255)),
    ],
  ])('écrit exactement les octets du JSON indenté de deux espaces (%s)', (_, champs) => {
    expect(octetsEnveloppe(champs)).toEqual(octetsAttendus(champs));
  });

  it('écrit une vraie enveloppe que la restauration relit', async () => {
    const chiffree = await chiffrer('{"x":"Médée [1]"}', PHRASE);
    const octets = octetsEnveloppe(chiffree);
    expect(octets).toEqual(octetsAttendus(chiffree));
    expect(await dechiffrer(new TextDecoder().decode(octets), PHRASE)).toBe('{"x":"Médée [1]"}');
  });
});

describe('lireChampsEnveloppe', () => {
  it('relit chaque valeur d’octet depuis le fichier écrit', () => {
    const champs = enveloppe([1, 2], [], TOUS_LES_OCTETS);
    expect(lireChampsEnveloppe(new TextDecoder().decode(octetsEnveloppe(champs)))).toEqual(champs);
  });

  it.each([
    ['compact lists', '{"sel":[0,255],"iv":[]}', { sel: Uint8Array.of(0, 255), iv: new Uint8Array() }],
    ['brackets and quotes inside texts', '{"a":"x\\"[1]","sel":[ 7 ,8 ]}', { a: 'x"[1]', sel: Uint8Array.of(7, 8) }],
    [
      'lists nested in objects left as they are',
      '{"o":{"l":[1000]},"iv":[3]}',
      { o: { l: [1000] }, iv: Uint8Array.of(3) },
    ],
  ])('lit %s comme le lecteur général, les listes en octets', (_, texte, attendu) => {
    expect(lireChampsEnveloppe(texte)).toEqual(attendu);
  });

  it('garde une clé nommée comme le prototype en champ ordinaire', () => {
    const lu = lireChampsEnveloppe('{"__proto__":[1]}');
    expect(Object.getOwnPropertyDescriptor(lu, '__proto__')?.value).toEqual(Uint8Array.of(1));
    expect(Object.getPrototypeOf(lu)).toBe(Object.prototype);
  });

  // Numbers the shortcut does not take are left to the general parser, which judges them.
  it.each([
    '{"sel":[1.0]}',
    '{"sel":[01]}',
    '{"sel":[256]}',
    '{"sel":[1e2]}',
    '{"sel":[-1]}',
    '{"sel":[1,]}',
    '{"sel":[1',
  ])('laisse %s au lecteur général', (texte) => {
    expect(lireChampsEnveloppe(texte)).toBeUndefined();
  });

  it.each(['{"sel":[1],}', '{"sel":[1] "iv":[2]}', ''])(
    'lève une erreur sur un texte qui n’est pas du JSON : %j',
    (texte) => {
      expect(() => lireChampsEnveloppe(texte)).toThrow();
    },
  );
});
