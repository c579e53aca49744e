// Manifests signed for real in the tests: by a key made for the run, or by the fixed test key whose
// public half the update-test program trusts (written into its copy of the page at build time).
import { ed25519 } from '@noble/curves/ed25519.js';
import cleEssai from './cle-essai-maj.json' with { type: 'json' };
import { messageSigne, type ManifesteMaj } from './manifeste';

const enBase64Url = (octets: Uint8Array) => Buffer.from(octets).toString('base64url');

export interface CleDeTest {
  readonly publique: string;
  readonly signer: (manifeste: ManifesteMaj) => string;
}

function cleDeTest(secrete: Uint8Array): CleDeTest {
  return {
    publique: enBase64Url(ed25519.getPublicKey(secrete)),
    signer: (manifeste) => enBase64Url(ed25519.sign(messageSigne(manifeste), secrete)),
  };
}

export const nouvelleCleDeTest = (): CleDeTest => cleDeTest(ed25519.utils.randomSecretKey());

/** The fixed test key; its public half, as the build reads it, is `CLE_ESSAI_PUBLIQUE_LUE`. */
export const CLE_ESSAI_MAJ: CleDeTest = cleDeTest(Buffer.from(cleEssai.secrete, 'hex'));
export const CLE_ESSAI_PUBLIQUE_LUE: string = cleEssai.publique;

export const EMPREINTE = 'ab'.repeat(32);

/** A certified manifest of `version`, signed by `cle` unless another signature is given. */
export function manifesteSigne(cle: CleDeTest, champs: ManifesteMaj = {}): ManifesteMaj {
  const base: ManifesteMaj = {
    ok: true,
    latest_version: '2.1.1',
    statut_certification: 'CERTIFIEE_100_POURCENT',
    sha256_binaire: EMPREINTE,
    slug: 'scenarel',
    version_code: 211,
    platform: 'windows',
    download_url: 'https://www.korvel.cg/telechargements/scenarel-2.1.1.exe',
    size_bytes: 5_400_000,
    ...champs,
  };
  return { ...base, signature_ed25519_v2: champs.signature_ed25519_v2 ?? cle.signer(base) };
}
