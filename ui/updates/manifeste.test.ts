import { describe, expect, it } from 'vitest';
import {
  decoderBase64Url,
  MESSAGE_EMPREINTE_INVALIDE,
  MESSAGE_NON_CERTIFIEE,
  MESSAGE_SIGNATURE_ABSENTE,
  MESSAGE_SIGNATURE_REFUSEE,
  verifierManifeste,
  type ManifesteMaj,
} from './manifeste';
import { CLE_ESSAI_MAJ, CLE_ESSAI_PUBLIQUE_LUE, EMPREINTE, manifesteSigne, nouvelleCleDeTest } from './manifeste-essai';
import { comparerVersions, slugApplication } from './versions';

const cle = nouvelleCleDeTest();
const autreCle = nouvelleCleDeTest();
// The second trusted key is the one that signed: any key of the list may verify.
const CLES = [autreCle.publique, cle.publique];

describe('verifierManifeste avec de vraies signatures Ed25519', () => {
  const signeSur = (champs: ManifesteMaj) => cle.signer(manifesteSigne(cle, champs));
  const cas: [string, ManifesteMaj, string | undefined][] = [
    ['un manifeste signé par une clé de confiance', manifesteSigne(cle), undefined],
    [
      'une empreinte en majuscules entourée d’espaces (signée sur sa forme normalisée)',
      manifesteSigne(cle, { sha256_binaire: `  ${EMPREINTE.toUpperCase()}  ` }),
      undefined,
    ],
    [
      'une signature base64url complétée par « = »',
      manifesteSigne(cle, { signature_ed25519_v2: `${cle.signer(manifesteSigne(cle, {}))}==` }),
      undefined,
    ],
    [
      'un statut « CERTIFIEE », même bien signé',
      manifesteSigne(cle, { statut_certification: 'CERTIFIEE' }),
      MESSAGE_NON_CERTIFIEE,
    ],
    [
      'une empreinte de 63 chiffres',
      manifesteSigne(cle, { sha256_binaire: EMPREINTE.slice(1) }),
      MESSAGE_EMPREINTE_INVALIDE,
    ],
    [
      'une empreinte non hexadécimale',
      manifesteSigne(cle, { sha256_binaire: `${EMPREINTE.slice(1)}g` }),
      MESSAGE_EMPREINTE_INVALIDE,
    ],
    ['sans signature', { ...manifesteSigne(cle), signature_ed25519_v2: '' }, MESSAGE_SIGNATURE_ABSENTE],
    [
      'une signature tronquée',
      { ...manifesteSigne(cle), signature_ed25519_v2: cle.signer(manifesteSigne(cle)).slice(0, 80) },
      MESSAGE_SIGNATURE_ABSENTE,
    ],
    [
      'une signature faite sur un autre version_code',
      manifesteSigne(cle, { signature_ed25519_v2: signeSur({ version_code: 212 }) }),
      MESSAGE_SIGNATURE_REFUSEE,
    ],
    [
      'une signature d’une clé inconnue',
      manifesteSigne(cle, { signature_ed25519_v2: nouvelleCleDeTest().signer(manifesteSigne(cle)) }),
      MESSAGE_SIGNATURE_REFUSEE,
    ],
  ];
  it.each(cas)('%s', (_, manifeste, raison) => {
    expect(verifierManifeste(manifeste, CLES)).toEqual(raison ? { valide: false, raison } : { valide: true });
  });

  it('ignore une clé de confiance mal formée et essaie la suivante', () => {
    expect(verifierManifeste(manifesteSigne(cle), ['pas-une-cle', 'A'.repeat(43), cle.publique])).toEqual({
      valide: true,
    });
  });

  it('refuse tout manifeste de test avec les clés de l’application', () => {
    expect(verifierManifeste(manifesteSigne(cle))).toEqual({ valide: false, raison: MESSAGE_SIGNATURE_REFUSEE });
  });

  // The build writes the stored public half into the update-test program: it must be the one that
  // verifies the fixed key's signatures, and the shipped keys must never accept them.
  it('la clé fixe des essais : sa moitié publique stockée vérifie ses signatures, les clés livrées non', () => {
    const manifeste = manifesteSigne(CLE_ESSAI_MAJ);
    expect(verifierManifeste(manifeste, [CLE_ESSAI_PUBLIQUE_LUE])).toEqual({ valide: true });
    expect(verifierManifeste(manifeste)).toEqual({ valide: false, raison: MESSAGE_SIGNATURE_REFUSEE });
  });
});

describe('décodage base64url', () => {
  it.each([
    ['_-8', [0xff, 0xef]],
    ['_-8=', [0xff, 0xef]],
    ['AQID', [1, 2, 3]],
  ])('%s', (texte, octets) => {
    expect([...(decoderBase64Url(texte) ?? [])]).toEqual(octets);
  });

  it('ne donne rien pour un texte hors alphabet', () => {
    expect(decoderBase64Url('a*b')).toBeUndefined();
  });
});

describe('versions et slug', () => {
  it.each([
    ['2.1', '2.1.0', 0],
    ['v2.10.0', '2.9.9', 1],
    ['V2.1.1', '2.1.0', 1],
    ['2.0.9', 'v2.1.0', -1],
    ['2.1.0-beta', '2.1.0', 0],
    ['2.x.5', '2.0.4', 1],
    [undefined, '0.0.0', 0],
    ['2.1.0.9', '2.1.0', 0],
  ])('comparerVersions(%s, %s) = %i', (a, b, attendu) => {
    expect(comparerVersions(a, b)).toBe(attendu);
  });

  it.each([
    ['com.korvel.scenarel', 'scenarel'],
    ['COM.KORVEL.Scenarel', 'scenarel'],
    ['com.korvel.scénarel pro', 'sc-narel-pro'],
    ['org.autre.app', 'org-autre-app'],
  ])('slugApplication(%s) = %s', (identifiant, slug) => {
    expect(slugApplication(identifiant)).toBe(slug);
  });
});
