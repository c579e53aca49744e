// @vitest-environment happy-dom
import 'fake-indexeddb/auto';
import { IDBFactory } from 'fake-indexeddb';
import { describe, expect, it } from 'vitest';
import { fermerBaseLocale } from '../core/donnees/base-locale';
import { enregistrer } from '../core/donnees/enregistrer';
import { lireMeta } from '../core/donnees/lectures';
import type { AppelHote } from '../core/hote/commandes';
import { lireJournal } from '../core/journal/stockage-journal';
import { META_SAUVEGARDE_PREVENTIVE } from '../core/donnees/cles-stockage';
import { listeModules } from '../core/modules/liste-modules';
import type { NomTableModule } from '../core/modules/types';
import { ETAPE_COPIE_PREVENTIVE, ETAPE_TELECHARGEMENT, installerMiseAJour, type ProgressionMaj } from './installation';
import { MESSAGE_NON_CERTIFIEE } from './manifeste';
import { EMPREINTE, manifesteSigne, nouvelleCleDeTest } from './manifeste-essai';
import { EVENEMENT_PROGRESSION_MAJ } from './progression-hote';
import { baseNeuveAChaqueEssai } from '../core/donnees/base-neuve-essai';

const cle = nouvelleCleDeTest();
const TABLES = listeModules.map((m) => m.table);
const CREATIONS = TABLES[0] as NomTableModule;
const TRESORERIE = TABLES[4] as NomTableModule;

baseNeuveAChaqueEssai();

interface Demande {
  url: string;
  nomFichier: string;
  sha256Attendu: string;
}

// A host whose download reports two progress events before it answers (or rejects).
function hoteTelechargement(issue: { rejet: string } | { chemin: string }) {
  const demandes: Demande[] = [];
  const hote = ((_nom: string, demande: Demande) => {
    demandes.push(demande);
    for (const recus of [1_048_576, 5_400_000]) {
      window.dispatchEvent(
        new CustomEvent(EVENEMENT_PROGRESSION_MAJ, { detail: { recu_octets: recus, total_octets: 5_400_000 } }),
      );
    }
    if ('rejet' in issue) return Promise.reject(new Error(issue.rejet));
    return Promise.resolve({
      ok: true,
      path: issue.chemin,
      sha256: EMPREINTE,
      message: 'Installeur Windows vérifié (SHA-256 conforme) et lancé. Vos données sont intactes.',
    });
  }) as unknown as AppelHote;
  return { hote, demandes };
}

async function installer(hote: AppelHote | undefined, champs = {}) {
  const progressions: ProgressionMaj[] = [];
  const resultat = await installerMiseAJour({
    manifeste: manifesteSigne(cle, champs),
    utilisateur: 'regisseur',
    onProgression: (p) => progressions.push(p),
    hote,
    cles: [cle.publique],
  });
  return { resultat, progressions };
}

const actions = async () => (await lireJournal()).map((e) => [e.action, e.cible, e.details]);

describe('installerMiseAJour', () => {
  it('copie préventive, téléchargement suivi octet par octet, journal de l’installation', async () => {
    await enregistrer(CREATIONS, { titre: 'Antigone' }, 'regisseur');
    await enregistrer(TRESORERIE, { libelle: 'Cachet' }, 'regisseur');
    const { hote, demandes } = hoteTelechargement({ chemin: '/tmp/KORVEL/updates/setup.exe' });

    const { resultat, progressions } = await installer(hote, { sha256_binaire: ` ${EMPREINTE.toUpperCase()} ` });

    expect(resultat).toEqual({
      ok: true,
      cheminLocal: '/tmp/KORVEL/updates/setup.exe',
      message: 'Installeur Windows vérifié (SHA-256 conforme) et lancé. Vos données sont intactes.',
    });
    expect(demandes).toEqual([
      {
        url: 'https://www.korvel.cg/telechargements/scenarel-2.1.1.exe',
        nomFichier: 'KORVEL_scenarel_v2.1.1.exe',
        sha256Attendu: EMPREINTE,
      },
    ]);
    expect(progressions).toEqual([
      { pct: 2, recuMo: 0, totalMo: 0, etape: ETAPE_COPIE_PREVENTIVE },
      { pct: 5, recuMo: 0, totalMo: 0, etape: ETAPE_TELECHARGEMENT },
      { pct: 20, recuMo: 0, totalMo: 0, etape: 'Téléchargement en cours (20 %)…' },
      { pct: 35, recuMo: 1, totalMo: 5.1, etape: 'Téléchargement en cours (35 %)…' },
      { pct: 99, recuMo: 5.1, totalMo: 5.1, etape: 'Téléchargement en cours (99 %)…' },
      { pct: 100, recuMo: 0, totalMo: 0, etape: 'Téléchargement en cours (100 %)…' },
    ]);
    const copie = (await lireMeta(META_SAUVEGARDE_PREVENTIVE)) as Record<string, unknown>;
    expect(copie).toMatchObject({ version_avant_maj: '2.1.0', total_fiches: 2, comptes_nb: 0 });
    expect(Object.keys(copie['tables'] as object)).toEqual([...listeModules.map((m) => m.table), 'membres_troupe']);
    expect(await actions()).toEqual([
      ['CREATION', expect.any(String), expect.any(String)],
      ['CREATION', expect.any(String), expect.any(String)],
      ['SAUVEGARDE_PREVENTIVE_MAJ', '2.1.0', '2 fiche(s) protégées'],
      ['INSTALLATION_MAJ_VERIFIEE', '2.1.1', EMPREINTE.slice(0, 16)],
    ]);
  });

  it('hôte qui refuse : message d’échec Windows, copie et son entrée déjà faites, pas de 100 %', async () => {
    const { hote } = hoteTelechargement({
      rejet: 'Contrôle SHA-256 refusé : fichier supprimé automatiquement. Vos données sont intactes.',
    });
    const { resultat, progressions } = await installer(hote, { filename: 'setup.msi' });
    expect(resultat).toEqual({
      ok: false,
      cheminLocal: '',
      message:
        'Échec de la mise à jour Windows : Contrôle SHA-256 refusé : fichier supprimé automatiquement. Vos données sont intactes.',
    });
    expect(progressions.at(-1)?.pct).toBe(99);
    expect((await actions()).map(([action]) => action)).toEqual(['SAUVEGARDE_PREVENTIVE_MAJ']);
  });

  it('manifeste non certifié : rien n’est copié ni demandé à l’hôte', async () => {
    const { hote, demandes } = hoteTelechargement({ chemin: 'x' });
    const { resultat, progressions } = await installer(hote, { statut_certification: 'CERTIFIEE' });
    expect(resultat).toEqual({ ok: false, cheminLocal: '', message: MESSAGE_NON_CERTIFIEE });
    expect([demandes, progressions, await actions()]).toEqual([[], [], []]);
  });

  it('base locale inaccessible : arrêt avant tout téléchargement, avec la raison', async () => {
    fermerBaseLocale();
    globalThis.indexedDB = {
      open: () => {
        throw new DOMException('Stockage indisponible', 'UnknownError');
      },
    } as unknown as IDBFactory;
    const { hote, demandes } = hoteTelechargement({ chemin: 'x' });
    const { resultat } = await installer(hote);
    expect(resultat.ok).toBe(false);
    expect(resultat.message).toMatch(/^La copie de sécurité préventive a échoué, la mise à jour n'a pas été lancée : /);
    expect(demandes).toEqual([]);
  });
});
