// Releases made for the journeys by the maker's own tool (ui/publication), signed with the fixed
// test key: the trusted keys are the project's with the first replaced by the test key, as the
// update-test program and the journeys' page trust them.
import { fileURLToPath } from 'node:url';
import reglagesMaj from '../../../config/mises-a-jour.json' with { type: 'json' };
import { lireCleSecrete } from '../../publication/cles-maj';
import { preparerPublication, type PublicationPrete } from '../../publication/publication-maj';
import type { EntreeVersion } from '../../updates/journal-nouveautes';
import { CLE_ESSAI_PUBLIQUE_LUE } from '../../updates/manifeste-essai';

const FICHIER_CLE_ESSAI = fileURLToPath(new URL('../../updates/cle-essai-maj.json', import.meta.url));

export const VERSION_PUBLIEE = '2.1.1';

const NOTES_ESSAI: EntreeVersion = {
  version: VERSION_PUBLIEE,
  date: '15/01/2027',
  resume: 'Version d’essai des parcours de mise à jour.',
  changements: [{ categorie: 'Corrections', texte: 'Une correction pour les essais.' }],
};

/** The release of `installeur` as `VERSION_PUBLIEE`, as scripts/publier would write it. */
export async function publierPourEssai(installeur: Uint8Array): Promise<PublicationPrete> {
  return preparerPublication({
    installeur,
    version: VERSION_PUBLIEE,
    versionCode: 211,
    plateforme: 'windows',
    cleSecrete: await lireCleSecrete(FICHIER_CLE_ESSAI),
    reglages: {
      ...reglagesMaj,
      clesVerificationMaj: [CLE_ESSAI_PUBLIQUE_LUE, ...reglagesMaj.clesVerificationMaj.slice(1)],
    },
    registre: { publications: [] },
    versions: [NOTES_ESSAI],
  });
}

/** The path of the published installer on the maker's site. */
export function cheminTelechargement(publication: PublicationPrete): string {
  return new URL(publication.manifeste.download_url ?? '').pathname;
}
