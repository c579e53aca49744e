// Installing a verified new version: a preventive copy of every record first, then the host
// downloads the installer, checks its digest and starts it. Both steps go to the audit journal.
import { texteErreur } from '../core/commun/erreurs';
import { TABLE_COMPTES, TABLE_META } from '../core/donnees/base-locale';
import { META_SAUVEGARDE_PREVENTIVE } from '../core/donnees/cles-stockage';
import { lireTable } from '../core/donnees/lectures';
import { appelHote, type AppelHote } from '../core/hote/commandes';
import { identiteApplication } from '../core/identite/identite-application';
import { journaliser } from '../core/journal/journaliser';
import { UTILISATEUR_PROPRIETAIRE } from '../core/journal/entree-journal';
import { tablesDonnees } from '../core/donnees/tables-donnees';
import { contenuSauvegarde } from '../core/sauvegarde/sauvegarde';
import { empreinteNormalisee, verifierManifeste, type ManifesteMaj } from './manifeste';
import { suivreProgressionHote, type AvancementHote } from './progression-hote';
import { slugApplication } from './versions';

export interface ProgressionMaj {
  readonly pct: number;
  readonly recuMo: number;
  readonly totalMo: number;
  readonly etape: string;
}

export const PREFIXE_ECHEC_MAJ = 'Échec de la mise à jour Windows : ';
export const MESSAGE_SANS_HOTE = `${PREFIXE_ECHEC_MAJ}le téléchargement de l'installeur se fait depuis l'application installée sur l'ordinateur.`;
export const ETAPE_COPIE_PREVENTIVE =
  'Copie de sécurité locale de vos données avant la mise à jour… Vos données restent intactes.';
export const ETAPE_TELECHARGEMENT = 'Téléchargement sécurisé de la mise à jour…';
export const PREFIXE_ECHEC_COPIE = "La copie de sécurité préventive a échoué, la mise à jour n'a pas été lancée : ";
// The host's download spans these points of the bar; the preventive copy comes before.
export const PCT_DEBUT_HOTE = 20;
export const PCT_FIN_HOTE = 100;

/** Stores every module record in the database's bookkeeping, with a journal entry, in one step. */
export async function sauvegardePreventive(
  utilisateur: string,
  maintenant: Date = new Date(),
): Promise<{ ok: true; totalFiches: number; horodatageIso: string }> {
  const horodatageIso = maintenant.toISOString();
  const contenu = await contenuSauvegarde(maintenant);
  const tables: Record<string, unknown[]> = {};
  let totalFiches = 0;
  for (const table of tablesDonnees) {
    const enregistrements = contenu[table];
    const liste: unknown[] = Array.isArray(enregistrements) ? enregistrements : [];
    tables[table] = liste;
    totalFiches += liste.length;
  }
  const copie = {
    cree_le_utc: horodatageIso,
    version_avant_maj: identiteApplication.version,
    identifiant_paquet: identiteApplication.identifiantPaquet,
    total_fiches: totalFiches,
    structure: contenu['structure'] ?? null,
    comptes_nb: (await lireTable(TABLE_COMPTES)).length,
    tables,
  };
  await journaliser(
    utilisateur,
    'SAUVEGARDE_PREVENTIVE_MAJ',
    identiteApplication.version,
    `${totalFiches} fiche(s) protégées`,
    {
      tables: [TABLE_META],
      ecrire: async (ecriture) => {
        await ecriture.objectStore(TABLE_META).put({ cle: META_SAUVEGARDE_PREVENTIVE, valeur: copie });
      },
    },
  );
  return { ok: true, totalFiches, horodatageIso };
}

export interface ResultatTelechargement {
  readonly ok: boolean;
  readonly lancee: boolean;
  readonly chemin: string;
  readonly message: string;
}

/** The host's download, check and start of the installer, with its progress as it comes. */
export async function telechargerInstallerHote(
  demande: { url: string; nomFichier: string; sha256Attendu: string },
  onProgression: (avancement: AvancementHote) => void,
  hote: AppelHote | undefined = appelHote(),
): Promise<ResultatTelechargement> {
  if (!hote) return { ok: false, lancee: false, chemin: '', message: MESSAGE_SANS_HOTE };
  onProgression({ pct: PCT_DEBUT_HOTE, recuMo: 0, totalMo: 0 });
  const arreter = suivreProgressionHote(onProgression);
  try {
    const reponse = await hote('telecharger_et_lancer_maj_exe', demande);
    arreter();
    onProgression({ pct: PCT_FIN_HOTE, recuMo: 0, totalMo: 0 });
    return { ok: reponse.ok, lancee: reponse.ok, chemin: reponse.path, message: reponse.message };
  } catch (erreur) {
    arreter();
    return { ok: false, lancee: false, chemin: '', message: `${PREFIXE_ECHEC_MAJ}${texteErreur(erreur)}` };
  }
}

export function nomFichierInstalleur(manifeste: ManifesteMaj): string {
  if (manifeste.filename) return manifeste.filename;
  const extension = manifeste.platform === 'windows' ? 'exe' : 'apk';
  return `KORVEL_${slugApplication()}_v${manifeste.latest_version ?? ''}.${extension}`;
}

export interface DemandeInstallation {
  readonly manifeste: ManifesteMaj;
  readonly utilisateur?: string;
  readonly onProgression?: (progression: ProgressionMaj) => void;
  readonly hote?: AppelHote | undefined;
  readonly cles?: readonly string[];
}

export async function installerMiseAJour(
  demande: DemandeInstallation,
): Promise<{ ok: boolean; cheminLocal: string; message: string }> {
  const { manifeste, utilisateur = UTILISATEUR_PROPRIETAIRE, onProgression, cles } = demande;
  const hote = 'hote' in demande ? demande.hote : appelHote();
  const verification = verifierManifeste(manifeste, cles);
  if (!verification.valide) return { ok: false, cheminLocal: '', message: verification.raison };
  onProgression?.({ pct: 2, recuMo: 0, totalMo: 0, etape: ETAPE_COPIE_PREVENTIVE });
  try {
    await sauvegardePreventive(utilisateur);
  } catch (erreur) {
    // Nothing is downloaded without the copy: the user's data come first.
    return { ok: false, cheminLocal: '', message: `${PREFIXE_ECHEC_COPIE}${texteErreur(erreur)}` };
  }
  const empreinte = empreinteNormalisee(manifeste);
  onProgression?.({ pct: 5, recuMo: 0, totalMo: 0, etape: ETAPE_TELECHARGEMENT });
  const resultat = await telechargerInstallerHote(
    { url: manifeste.download_url ?? '', nomFichier: nomFichierInstalleur(manifeste), sha256Attendu: empreinte },
    (avancement) => onProgression?.({ ...avancement, etape: `Téléchargement en cours (${avancement.pct} %)…` }),
    hote,
  );
  if (resultat.ok) {
    try {
      await journaliser(
        utilisateur,
        'INSTALLATION_MAJ_VERIFIEE',
        manifeste.latest_version ?? '',
        empreinte.slice(0, 16),
      );
    } catch {
      // The installer already runs: a journal that cannot be written must not hide that.
    }
  }
  return { ok: resultat.ok, cheminLocal: resultat.chemin, message: resultat.message };
}
