import { execFileSync } from 'node:child_process';
import { pbkdf2Sync } from 'node:crypto';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { deriverAvecWebCrypto, deriverCle, ITERATIONS_PBKDF2 } from './derivation';
import { deriverCleLogicielle } from './derivation-logicielle';
import { traiterRequeteDerivation } from './protocole-derivation';
import { deriverDansTravailleur, oublierTravailleurDerivation } from './travailleur-derivation';

const hex = (texte: string) => Buffer.from(texte, 'utf8').toString('hex');

// Published PBKDF2-HMAC-SHA-256 results (the RFC 6070 inputs with SHA-256, and RFC 7914 §11's
// first 32 bytes), then inputs checked against Node's own implementation.
const VECTEURS = [
  ['password', hex('salt'), 1, '120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b'],
  ['password', hex('salt'), 2, 'ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43'],
  ['password', hex('salt'), 4096, 'c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a'],
  ['passwd', hex('salt'), 1, '55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc'],
] as const;

const ENTREES_NODE = [
  ['123456', '00112233445566778899aabbccddeeff', 1000],
  ['', 'ff', 3],
  ['Théâtre — été 2026 🎭', 'A0B1C2D3E4F5A6B7C8D9E0F1A2B3C4D5', 777],
] as const;

const attendueNode = (secret: string, selHex: string, iterations: number) =>
  pbkdf2Sync(Buffer.from(secret, 'utf8'), Buffer.from(selHex, 'hex'), iterations, 32, 'sha256').toString('hex');

// The page's Worker, played in-process: the same request handler the real worker runs, answering
// on a later task as a real one does.
class TravailleurSimule {
  private readonly ecouteurs = new Map<string, ((evenement: { data: unknown }) => void)[]>();
  static crees = 0;
  constructor() {
    TravailleurSimule.crees++;
  }
  addEventListener(type: string, ecouteur: (evenement: { data: unknown }) => void): void {
    this.ecouteurs.set(type, [...(this.ecouteurs.get(type) ?? []), ecouteur]);
  }
  postMessage(message: unknown): void {
    const reponse = traiterRequeteDerivation(structuredClone(message), deriverCleLogicielle);
    setTimeout(() => {
      for (const ecouteur of this.ecouteurs.get('message') ?? []) ecouteur({ data: reponse });
    }, 0);
  }
  terminate(): void {
    this.ecouteurs.clear();
  }
}

const CHEMINS = {
  webcrypto: (secret: string, selHex: string, iterations: number) =>
    deriverAvecWebCrypto(crypto.subtle, { secret, selHex, iterations }),
  'sans crypto.subtle': (secret: string, selHex: string, iterations: number) =>
    deriverCleSansSubtle(secret, selHex, iterations),
};

// `deriverCle` itself on a page where the browser hides `crypto.subtle`.
async function deriverCleSansSubtle(secret: string, selHex: string, iterations: number): Promise<string> {
  const cryptoPage = globalThis.crypto;
  vi.stubGlobal('crypto', { getRandomValues: cryptoPage.getRandomValues.bind(cryptoPage) });
  try {
    return await deriverCle(secret, selHex, iterations);
  } finally {
    vi.stubGlobal('crypto', cryptoPage);
  }
}

beforeEach(() => {
  vi.stubGlobal('Worker', TravailleurSimule);
  TravailleurSimule.crees = 0;
  oublierTravailleurDerivation();
});

afterEach(() => {
  vi.unstubAllGlobals();
});

describe.each(Object.entries(CHEMINS))('deriverCle par %s', (_, deriver) => {
  it.each(VECTEURS)('vecteur publié %s / %s / %i', async (secret, sel, iterations, attendu) => {
    expect(await deriver(secret, sel, iterations)).toBe(attendu);
  });

  it.each(ENTREES_NODE)('même clé que Node pour « %s » / %s / %i', async (secret, sel, iterations) => {
    expect(await deriver(secret, sel, iterations)).toBe(attendueNode(secret, sel, iterations));
  });

  it.each([
    ['abc', 'Sel de dérivation invalide : hexadécimal attendu.', 1],
    ['', 'Sel de dérivation invalide : hexadécimal attendu.', 1],
    ['zz', 'Sel de dérivation invalide : hexadécimal attendu.', 1],
    ['00ff', "Nombre d'itérations de dérivation invalide.", 0],
    ['00ff', "Nombre d'itérations de dérivation invalide.", 1.5],
  ])('refuse le sel « %s » ou %i itérations avec le même message', async (sel, message, iterations) => {
    await expect(deriver('123456', sel, iterations)).rejects.toThrow(message);
  });
});

describe('deriverCle sur 600 000 itérations', () => {
  it("donne la clé d'openssl kdf et de Node, par WebCrypto comme sans crypto.subtle", async () => {
    const sel = '00112233445566778899aabbccddeeff';
    const sortie = execFileSync('openssl', [
      'kdf',
      '-keylen',
      '32',
      '-kdfopt',
      'digest:SHA256',
      '-kdfopt',
      'pass:123456',
      '-kdfopt',
      `hexsalt:${sel}`,
      '-kdfopt',
      `iter:${ITERATIONS_PBKDF2}`,
      'PBKDF2',
    ]).toString();
    const openssl = sortie.trim().replaceAll(':', '').toLowerCase();
    expect(openssl).toBe('b6579bd51794353d1c7e3ddad2e44147ca2e049455c4813a62acc57c100565ec');
    expect(attendueNode('123456', sel, ITERATIONS_PBKDF2)).toBe(openssl);
    expect(await deriverCle('123456', sel)).toBe(openssl);
    expect(await deriverCleSansSubtle('123456', sel, ITERATIONS_PBKDF2)).toBe(openssl);
  }, 30_000);
});

describe('le travailleur de dérivation', () => {
  it('sert plusieurs demandes en attente, chacune avec sa réponse, dans un seul travailleur', async () => {
    const demandes = ['111111', '222222', '333333'].map((secret) =>
      deriverDansTravailleur({ secret, selHex: '0011', iterations: 10 }),
    );
    expect(await Promise.all(demandes)).toEqual(
      ['111111', '222222', '333333'].map((secret) => attendueNode(secret, '0011', 10)),
    );
    expect(TravailleurSimule.crees).toBe(1);
  });

  it('rejette les demandes en cours quand le travailleur échoue, puis en démarre un neuf', async () => {
    let erreur: ((evenement: { data: unknown }) => void) | undefined;
    const enPanne = () => ({
      addEventListener: (type: string, ecouteur: (evenement: { data: unknown }) => void) => {
        if (type === 'error') erreur = ecouteur;
      },
      postMessage: () => {
        setTimeout(() => erreur?.({ data: undefined }), 0);
      },
      terminate: () => undefined,
    });
    await expect(
      deriverDansTravailleur({ secret: '123456', selHex: '00', iterations: 1 }, enPanne as never),
    ).rejects.toThrow('Le calcul sécurisé a échoué dans ce navigateur.');
    expect(await deriverDansTravailleur({ secret: '123456', selHex: '00', iterations: 1 })).toBe(
      attendueNode('123456', '00', 1),
    );
  });

  it('répond à une demande illisible sans lever', () => {
    expect(traiterRequeteDerivation({ numero: 4 }, deriverCleLogicielle)).toEqual({
      numero: -1,
      erreur: 'Demande de dérivation illisible.',
    });
  });
});
