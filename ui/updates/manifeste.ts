// The maker's update manifest and its verification: a manifest is believed only when it is
// certified, carries the installer's SHA-256 and is signed with Ed25519 by a key built into the
// application. Everything it says is outside input, so it is read field by field with its type.
import { ed25519 } from '@noble/curves/ed25519.js';
import reglagesMaj from '../../config/mises-a-jour.json' with { type: 'json' };

export interface ManifesteMaj {
  readonly ok?: boolean;
  readonly message?: string;
  readonly latest_version?: string;
  readonly statut_certification?: string;
  readonly sha256_binaire?: string;
  readonly signature_ed25519_v2?: string;
  readonly slug?: string;
  readonly version_code?: number;
  readonly platform?: string;
  readonly filename?: string;
  readonly download_url?: string;
  readonly size_bytes?: number;
}

const CHAMPS_TEXTE = [
  'message',
  'latest_version',
  'statut_certification',
  'sha256_binaire',
  'signature_ed25519_v2',
  'slug',
  'platform',
  'filename',
  'download_url',
] as const;
const CHAMPS_NOMBRE = ['version_code', 'size_bytes'] as const;

/** The manifest fields of a parsed JSON body, each kept only with its expected type. */
export function lireManifeste(valeur: unknown): ManifesteMaj | undefined {
  if (typeof valeur !== 'object' || valeur === null || Array.isArray(valeur)) return undefined;
  const brut = valeur as Record<string, unknown>;
  const lu: Record<string, unknown> = {};
  if (typeof brut['ok'] === 'boolean') lu['ok'] = brut['ok'];
  for (const champ of CHAMPS_TEXTE) if (typeof brut[champ] === 'string') lu[champ] = brut[champ];
  for (const champ of CHAMPS_NOMBRE) {
    if (typeof brut[champ] === 'number' && Number.isFinite(brut[champ])) lu[champ] = brut[champ];
  }
  return lu;
}

// The maker's public keys; a signature is accepted when any of them verifies it.
export const clesVerificationMaj: readonly string[] = reglagesMaj.clesVerificationMaj;

export const STATUT_CERTIFIE = 'CERTIFIEE_100_POURCENT';
export const MESSAGE_NON_CERTIFIEE = "Cette version n'est pas encore certifiée à 100 % par KORVEL.";
export const MESSAGE_EMPREINTE_INVALIDE = 'Empreinte de sécurité SHA-256 absente ou invalide.';
export const MESSAGE_SIGNATURE_ABSENTE = 'Signature numérique Ed25519 absente ou tronquée.';
export const MESSAGE_SIGNATURE_REFUSEE = 'Signature numérique Ed25519 refusée par votre application.';

const TAILLE_SIGNATURE = 64;
const TAILLE_CLE = 32;

/** Base64url with or without padding; anything undecodable gives undefined. */
export function decoderBase64Url(texte: string): Uint8Array | undefined {
  let standard = texte.replace(/-/g, '+').replace(/_/g, '/');
  while (standard.length % 4 !== 0) standard += '=';
  try {
    const binaire = atob(standard);
    return Uint8Array.from(binaire, (c) => c.charCodeAt(0));
  } catch {
    return undefined;
  }
}

/** The digest as the signature and the host expect it: trimmed, lower case. */
export function empreinteNormalisee(manifeste: ManifesteMaj): string {
  return (manifeste.sha256_binaire ?? '').trim().toLowerCase();
}

/** The bytes the maker signs, all taken from the manifest itself. */
export function messageSigne(manifeste: ManifesteMaj): Uint8Array {
  const parties = [
    manifeste.slug ?? '',
    manifeste.latest_version ?? '',
    String(manifeste.version_code ?? 0),
    empreinteNormalisee(manifeste),
  ];
  return new TextEncoder().encode(parties.join('|'));
}

function signatureVerifiee(signature: Uint8Array, message: Uint8Array, cle: string): boolean {
  const octetsCle = decoderBase64Url(cle);
  if (octetsCle?.length !== TAILLE_CLE) return false;
  try {
    return ed25519.verify(signature, message, octetsCle);
  } catch {
    // A key that is not a point of the curve verifies nothing.
    return false;
  }
}

export type VerificationManifeste = { valide: true } | { valide: false; raison: string };

export function verifierManifeste(
  manifeste: ManifesteMaj,
  cles: readonly string[] = clesVerificationMaj,
): VerificationManifeste {
  if (manifeste.statut_certification !== STATUT_CERTIFIE) return { valide: false, raison: MESSAGE_NON_CERTIFIEE };
  if (!/^[0-9a-f]{64}$/.test(empreinteNormalisee(manifeste))) {
    return { valide: false, raison: MESSAGE_EMPREINTE_INVALIDE };
  }
  const signature = decoderBase64Url((manifeste.signature_ed25519_v2 ?? '').trim());
  if (signature?.length !== TAILLE_SIGNATURE) return { valide: false, raison: MESSAGE_SIGNATURE_ABSENTE };
  const message = messageSigne(manifeste);
  if (cles.some((cle) => signatureVerifiee(signature, message, cle))) return { valide: true };
  return { valide: false, raison: MESSAGE_SIGNATURE_REFUSEE };
}
