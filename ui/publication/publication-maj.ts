// A release ready to upload, made from the built installer: the installer under its published
// name and the signed manifest that names it. The manifest is built and checked with the page's
// own rules (signed message, verification, version order, file name), so that what the maker
// publishes is exactly what an installed program accepts.
import { ed25519 } from '@noble/curves/ed25519.js';
import { createHash } from 'node:crypto';
import { mkdir, readFile, readdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import identite from '../../config/identite.json' with { type: 'json' };
import { nomFichierInstalleur } from '../updates/installation';
import { journalNouveautes, type EntreeVersion } from '../updates/journal-nouveautes';
import { messageSigne, STATUT_CERTIFIE, verifierManifeste, type ManifesteMaj } from '../updates/manifeste';
import { comparerVersions, slugApplication } from '../updates/versions';
import { publiqueDe, RefusOutil } from './cles-maj';

// The host deletes a download smaller than this or not starting with the Windows executable's
// signature: publishing one would only give every user a refused installation.
export const TAILLE_MIN_INSTALLEUR = 1024;
const SIGNATURE_PE = 'MZ';
const PLATEFORME_WINDOWS = 'windows';
const FORMAT_VERSION = /^\d+\.\d+\.\d+$/;
export const NOM_MANIFESTE = 'manifeste.json';

/** What the project says about publishing: the trusted keys, the downloads' folder on the site. */
export interface ReglagesPublication {
  readonly clesVerificationMaj: readonly string[];
  readonly cheminTelechargements: string;
}

export interface Publication {
  readonly version: string;
  readonly version_code: number;
  readonly plateforme: string;
  readonly sha256_binaire: string;
  readonly publiee_le: string;
}

/** The record of what was published, kept in the project so that every maker sees the last one. */
export interface RegistrePublications {
  readonly publications: readonly Publication[];
}

export interface DemandePublication {
  readonly installeur: Uint8Array;
  readonly version: string;
  readonly versionCode: number;
  readonly plateforme: string;
  readonly cleSecrete: Uint8Array;
  readonly reglages: ReglagesPublication;
  readonly registre: RegistrePublications;
  readonly versions?: readonly EntreeVersion[];
  readonly maintenant?: Date;
}

// The page reads the fields it knows and ignores `notes`: the release's entry of the release notes,
// for the maker's site to show.
export interface ManifestePublie extends ManifesteMaj {
  readonly notes: EntreeVersion;
}

export interface PublicationPrete {
  readonly manifeste: ManifestePublie;
  readonly nomInstalleur: string;
  readonly registre: RegistrePublications;
}

function refuser(raison: string): never {
  throw new RefusOutil(`Publication refusée : ${raison}`);
}

/** The version code as the maker types it: digits only. */
export function lireCodeVersion(texte: string): number {
  const code = /^\d+$/.test(texte) ? Number(texte) : Number.NaN;
  if (!Number.isSafeInteger(code) || code <= 0)
    refuser(`code de version « ${texte} » illisible : un nombre entier positif.`);
  return code;
}

function derniere(registre: RegistrePublications, plateforme: string): Publication | undefined {
  return registre.publications
    .filter((p) => p.plateforme === plateforme)
    .reduce<Publication | undefined>((a, p) => (!a || comparerVersions(p.version, a.version) === 1 ? p : a), undefined);
}

function verifierDemande(demande: DemandePublication): EntreeVersion {
  const { version, versionCode, plateforme, installeur } = demande;
  if (plateforme !== PLATEFORME_WINDOWS)
    refuser(`plateforme « ${plateforme} » inconnue : seule « windows » se publie.`);
  if (!FORMAT_VERSION.test(version))
    refuser(`version « ${version} » illisible : trois nombres séparés par des points.`);
  const avant = derniere(demande.registre, plateforme);
  if (avant && comparerVersions(version, avant.version) !== 1) {
    refuser(`la version ${version} n’est pas plus récente que la dernière publiée (${avant.version}).`);
  }
  if (avant && versionCode <= avant.version_code) {
    refuser(
      `le code de version ${String(versionCode)} n’est pas plus grand que le dernier publié (${String(avant.version_code)}).`,
    );
  }
  if (
    installeur.length < TAILLE_MIN_INSTALLEUR ||
    Buffer.from(installeur.subarray(0, 2)).toString('latin1') !== SIGNATURE_PE
  ) {
    refuser(
      `l’installeur n’est pas un programme Windows (il doit commencer par « MZ » et compter au moins ${String(TAILLE_MIN_INSTALLEUR)} octets).`,
    );
  }
  if (!demande.reglages.clesVerificationMaj.includes(publiqueDe(demande.cleSecrete))) {
    refuser('cette clé privée ne correspond à aucune des clés publiques de config/mises-a-jour.json.');
  }
  const notes = (demande.versions ?? journalNouveautes.versions).find((entree) => entree.version === version);
  if (!notes)
    refuser(`aucune note de version ${version} dans ui/updates/journal-nouveautes.ts : ajoutez son entrée en tête.`);
  return notes;
}

/** The manifest and the new record, or a refusal; nothing is written here. */
export function preparerPublication(demande: DemandePublication): PublicationPrete {
  const notes = verifierDemande(demande);
  const sha256 = createHash('sha256').update(demande.installeur).digest('hex');
  const slug = slugApplication();
  const base: ManifesteMaj = {
    ok: true,
    slug,
    latest_version: demande.version,
    version_code: demande.versionCode,
    statut_certification: STATUT_CERTIFIE,
    sha256_binaire: sha256,
    platform: demande.plateforme,
    size_bytes: demande.installeur.length,
  };
  const nomInstalleur = nomFichierInstalleur(base);
  const sansSignature = {
    ...base,
    filename: nomInstalleur,
    download_url: `https://www.${identite.hoteSiteEditeur}${demande.reglages.cheminTelechargements}${nomInstalleur}`,
    notes,
  };
  const signature = Buffer.from(ed25519.sign(messageSigne(sansSignature), demande.cleSecrete)).toString('base64url');
  const manifeste: ManifestePublie = { ...sansSignature, signature_ed25519_v2: signature };
  // The page's own check, as a last guard against a manifest every program would refuse.
  const verification = verifierManifeste(manifeste, demande.reglages.clesVerificationMaj);
  if (!verification.valide) refuser(verification.raison);
  const publication: Publication = {
    version: demande.version,
    version_code: demande.versionCode,
    plateforme: demande.plateforme,
    sha256_binaire: sha256,
    publiee_le: (demande.maintenant ?? new Date()).toISOString(),
  };
  return { manifeste, nomInstalleur, registre: { publications: [...demande.registre.publications, publication] } };
}

/** Writes the folder to upload; it must be new or empty, so that no older file rides along. */
export async function ecrireDossierPublication(
  dossier: string,
  prete: PublicationPrete,
  installeur: Uint8Array,
): Promise<void> {
  const present = await readdir(dossier).catch(() => []);
  if (present.length > 0) refuser(`le dossier de sortie ${dossier} n’est pas vide.`);
  await mkdir(dossier, { recursive: true });
  await writeFile(join(dossier, prete.nomInstalleur), installeur);
  await writeFile(join(dossier, NOM_MANIFESTE), `${JSON.stringify(prete.manifeste, null, 2)}\n`);
}

export async function lireJson<T>(chemin: string): Promise<T> {
  try {
    return JSON.parse(await readFile(chemin, 'utf8')) as T;
  } catch (erreur) {
    throw new RefusOutil(`Fichier illisible : ${chemin} : ${(erreur as Error).message}`);
  }
}
