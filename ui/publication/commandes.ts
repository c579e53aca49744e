// The two maker's commands as scripts/cle-maj and scripts/publier run them: arguments in, French
// lines out, an exit code. Every refusal is one sentence and leaves nothing written.
import { readFile, writeFile } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { parseArgs } from 'node:util';
import identite from '../../config/identite.json' with { type: 'json' };
import { creerFichierCle, lireCleSecrete, RACINE_PROJET, RefusOutil } from './cles-maj';
import {
  ecrireDossierPublication,
  lireCodeVersion,
  lireJson,
  NOM_MANIFESTE,
  preparerPublication,
  type RegistrePublications,
  type ReglagesPublication,
} from './publication-maj';

export interface Sorties {
  readonly ecrire: (ligne: string) => void;
  readonly erreur: (ligne: string) => void;
}

const SORTIES_PROCESSUS: Sorties = {
  ecrire: (ligne) => process.stdout.write(`${ligne}\n`),
  erreur: (ligne) => process.stderr.write(`${ligne}\n`),
};

export const REGLAGES_PROJET = join(RACINE_PROJET, 'config', 'mises-a-jour.json');
export const REGISTRE_PROJET = join(RACINE_PROJET, 'config', 'publications-maj.json');

async function executer(action: () => Promise<void>, sorties: Sorties): Promise<number> {
  try {
    await action();
    return 0;
  } catch (erreur) {
    sorties.erreur(erreur instanceof RefusOutil || erreur instanceof TypeError ? erreur.message : String(erreur));
    return 1;
  }
}

/** `scripts/cle-maj CHEMIN`. */
export function commandeCleMaj(argv: readonly string[], sorties: Sorties = SORTIES_PROCESSUS): Promise<number> {
  return executer(async () => {
    const { positionals } = parseArgs({ args: [...argv], allowPositionals: true, options: {} });
    const [chemin] = positionals;
    if (!chemin || positionals.length > 1) throw new RefusOutil('Usage : scripts/cle-maj CHEMIN_DE_LA_CLE_PRIVEE');
    const publique = await creerFichierCle(chemin);
    sorties.ecrire(`Clé privée écrite dans ${resolve(chemin)} (lisible par vous seul) : gardez-la hors du projet.`);
    sorties.ecrire(
      'Les programmes croient deux clés : remplacez-en une à la fois, et signez avec l’autre tant que les installations ne connaissent pas la nouvelle (README, section du fabricant).',
    );
    sorties.ecrire('Clé publique, à mettre dans config/mises-a-jour.json (clesVerificationMaj) :');
    sorties.ecrire(publique);
  }, sorties);
}

const OPTIONS_PUBLIER = {
  installeur: { type: 'string' },
  version: { type: 'string' },
  code: { type: 'string' },
  plateforme: { type: 'string', default: 'windows' },
  cle: { type: 'string' },
  sortie: { type: 'string' },
  reglages: { type: 'string', default: REGLAGES_PROJET },
  registre: { type: 'string', default: REGISTRE_PROJET },
} as const;

/** `scripts/publier --installeur F --version V --code N --cle F --sortie D [--plateforme P]`. */
export function commandePublier(argv: readonly string[], sorties: Sorties = SORTIES_PROCESSUS): Promise<number> {
  return executer(async () => {
    const { values: o } = parseArgs({ args: [...argv], options: OPTIONS_PUBLIER, strict: true });
    if (!o.installeur || !o.version || !o.code || !o.cle || !o.sortie) {
      throw new RefusOutil(
        'Usage : scripts/publier --installeur FICHIER.exe --version X.Y.Z --code N --cle CLE_PRIVEE --sortie DOSSIER [--plateforme windows]',
      );
    }
    // The installed program reports the version it was built with: published under another one, it
    // would be offered its own update again after every installation.
    if (o.version !== identite.version) {
      throw new RefusOutil(
        `Publication refusée : la version ${o.version} n’est pas celle de la construction (config/identite.json dit ${identite.version}).`,
      );
    }
    const installeur = await readFile(o.installeur).catch((erreur: unknown) => {
      throw new RefusOutil(`Installeur illisible : ${o.installeur ?? ''} : ${(erreur as Error).message}`);
    });
    const prete = preparerPublication({
      installeur,
      version: o.version,
      versionCode: lireCodeVersion(o.code),
      plateforme: o.plateforme,
      cleSecrete: await lireCleSecrete(o.cle),
      reglages: await lireJson<ReglagesPublication>(o.reglages),
      registre: await lireJson<RegistrePublications>(o.registre),
    });
    await ecrireDossierPublication(o.sortie, prete, installeur);
    await writeFile(o.registre, `${JSON.stringify(prete.registre, null, 2)}\n`);
    sorties.ecrire(`Version ${o.version} prête à envoyer dans ${resolve(o.sortie)} :`);
    sorties.ecrire(`  ${NOM_MANIFESTE} (signé), à servir aux adresses du manifeste`);
    sorties.ecrire(`  ${prete.nomInstalleur}, à déposer à ${prete.manifeste.download_url ?? ''}`);
    sorties.ecrire(`Publication notée dans ${o.registre} : validez ce fichier dans le dépôt.`);
  }, sorties);
}
