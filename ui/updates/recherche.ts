// Asking the maker, when the owner wishes, whether a newer certified version exists. The host
// fetches the manifest first; when it cannot (no host, no transfer tool, address refused), the
// page asks the same address itself before trying the second one.
import reglagesMaj from '../../config/mises-a-jour.json' with { type: 'json' };
import { texteErreur } from '../core/commun/erreurs';
import { CLE_DERNIERE_VERIFICATION_MAJ } from '../core/donnees/cles-stockage';
import { ecrireTexte, stockageParDefaut, type StockageCles } from '../core/donnees/stockage-local';
import { appelHote, type AppelHote } from '../core/hote/commandes';
import { identiteConstruction } from '../core/identite/identite-construction';
import { identiteApplication } from '../core/identite/identite-application';
import { lireManifeste, verifierManifeste, type ManifesteMaj } from './manifeste';
import { comparerVersions, slugApplication } from './versions';

export const DELAI_MANIFESTE_PAGE_MS = 12_000;
export const MESSAGE_HORS_CONNEXION =
  'Connexion Internet indisponible pour le moment. Vous pouvez continuer à travailler normalement sans Internet et réessayer plus tard.';
const PLATEFORME = 'windows';

export interface ReponseManifeste {
  readonly status: number;
  readonly body: string;
  readonly error: string;
}

export interface ResultatRecherche {
  readonly ok: boolean;
  readonly miseAJourDisponible: boolean;
  readonly versionActuelle: string;
  readonly derniereVersion: string;
  readonly manifeste?: ManifesteMaj;
  readonly message: string;
}

/** The two manifest addresses on the maker's site, each with the query naming this installation. */
export function adressesManifeste(
  versionInstallee: string = identiteApplication.version,
  hote: string = identiteConstruction.hoteSiteEditeur,
): string[] {
  const requete = `app=${encodeURIComponent(slugApplication())}&current=${encodeURIComponent(versionInstallee)}&platform=${encodeURIComponent(PLATEFORME)}`;
  return reglagesMaj.cheminsManifeste.map((chemin) => {
    const adresse = `https://www.${hote}${chemin}`;
    return `${adresse}${adresse.includes('?') ? '&' : '?'}${requete}`;
  });
}

/** The host's answer for one address, or undefined in a plain browser. A refusal is status 0. */
export async function lireManifesteHote(
  url: string,
  hote: AppelHote | undefined = appelHote(),
): Promise<ReponseManifeste | undefined> {
  if (!hote) return undefined;
  try {
    const { status, body, error } = await hote('verifier_manifeste_maj_http', { url });
    return { status, body, error };
  } catch (erreur) {
    return { status: 0, body: '', error: texteErreur(erreur) };
  }
}

async function lireManifestePage(url: string, demander: typeof fetch): Promise<ReponseManifeste | undefined> {
  try {
    const reponse = await demander(url, {
      headers: { Accept: 'application/json' },
      signal: AbortSignal.timeout(DELAI_MANIFESTE_PAGE_MS),
    });
    return { status: reponse.status, body: await reponse.text(), error: '' };
  } catch {
    return undefined;
  }
}

function manifesteLisible(reponse: ReponseManifeste | undefined): ManifesteMaj | undefined {
  if (!reponse || reponse.status < 200 || reponse.status > 299 || reponse.body.trim() === '') return undefined;
  try {
    return lireManifeste(JSON.parse(reponse.body));
  } catch {
    return undefined;
  }
}

export interface DependancesRecherche {
  readonly hote?: AppelHote | undefined;
  readonly demander?: typeof fetch;
  readonly maintenant?: () => number;
  readonly stockage?: StockageCles | undefined;
  readonly versionInstallee?: string;
  readonly cles?: readonly string[];
}

export async function rechercherMiseAJour(dependances: DependancesRecherche = {}): Promise<ResultatRecherche> {
  const {
    hote = appelHote(),
    demander = (...args: Parameters<typeof fetch>) => fetch(...args),
    maintenant = Date.now,
    stockage = stockageParDefaut(),
    versionInstallee = identiteApplication.version,
    cles,
  } = dependances;
  for (const adresse of adressesManifeste(versionInstallee)) {
    const parHote = await lireManifesteHote(adresse, hote);
    const reponse = parHote && parHote.status > 0 ? parHote : await lireManifestePage(adresse, demander);
    const manifeste = manifesteLisible(reponse);
    if (!manifeste) continue;
    ecrireTexte(CLE_DERNIERE_VERIFICATION_MAJ, String(maintenant()), stockage);
    return jugerManifeste(manifeste, versionInstallee, cles);
  }
  return {
    ok: false,
    miseAJourDisponible: false,
    versionActuelle: versionInstallee,
    derniereVersion: versionInstallee,
    message: MESSAGE_HORS_CONNEXION,
  };
}

function jugerManifeste(
  manifeste: ManifesteMaj,
  versionInstallee: string,
  cles: readonly string[] | undefined,
): ResultatRecherche {
  const base = { versionActuelle: versionInstallee, miseAJourDisponible: false };
  const derniere = manifeste.latest_version;
  if (manifeste.ok === false || derniere === undefined) {
    return {
      ...base,
      ok: true,
      derniereVersion: versionInstallee,
      message: manifeste.message ?? `Vous utilisez déjà la dernière version certifiée (${versionInstallee}).`,
    };
  }
  const compares = { ...base, derniereVersion: derniere, manifeste };
  if (comparerVersions(derniere, versionInstallee) !== 1) {
    return {
      ...compares,
      ok: true,
      message: `Votre application est à jour (version ${versionInstallee}). Vos données restent 100 % hors ligne.`,
    };
  }
  const verification = verifierManifeste(manifeste, cles);
  if (!verification.valide) return { ...compares, ok: false, message: verification.raison };
  return {
    ...compares,
    ok: true,
    miseAJourDisponible: true,
    message: `Nouvelle version ${derniere} disponible et vérifiée. Toutes vos fiches, vos réglages et votre journal seront conservés intégralement.`,
  };
}
