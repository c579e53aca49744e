import 'fake-indexeddb/auto';
import { describe, expect, it } from 'vitest';
import { definitionCreations } from '../modules/creations';
import type { ValeursChamps } from '../modules/types';
import { estAccepte, type Appareil, type ResultatAppareil } from './appareil';
import { creerAppareilLocal, DROITS_PRINCIPAL, type BaseLocale } from './appareil-local';
import {
  creerAppareilSecondaire,
  MESSAGE_HORS_LIGNE,
  type MutationExterne,
  type TablesRecues,
} from './appareil-secondaire';
import { baseNeuveAChaqueEssai } from '../donnees/base-neuve-essai';

// The same requests made of the three devices the shell can build, with the values a form sends
// (its fields and the record's id). The main device and training write this browser's database (a
// real one, in memory); the secondary device talks to a main device in memory that checks versions
// and can be cut off, as the phone's session does.

const TABLE = definitionCreations.table;
const UTILISATEUR = 'awa';

const version = (enregistrement: ValeursChamps | undefined) => Number(enregistrement?.['version_enregistrement'] ?? 0);

function maitreEnMemoire() {
  let tables: TablesRecues = {};
  let enLigne = true;
  const ecouteurs = new Set<() => void>();
  const appliquer = (mutation: MutationExterne) => {
    const lignes = (tables[mutation.table] ?? []).filter(
      (e) => e['id'] !== (mutation.type === 'upsert' ? mutation.record['id'] : mutation.id),
    );
    tables = { ...tables, [mutation.table]: mutation.type === 'upsert' ? [...lignes, mutation.record] : lignes };
    for (const ecouteur of ecouteurs) ecouteur();
  };
  const appareil = creerAppareilSecondaire({
    tables: () => tables,
    rafraichir: () => Promise.resolve(),
    abonner: (ecouteur) => {
      ecouteurs.add(ecouteur);
      return () => ecouteurs.delete(ecouteur);
    },
    envoyer: (mutation) => {
      // Unsent changes are kept and laid over the tables shown, as the session's queue is.
      if (!enLigne) {
        appliquer(mutation);
        return Promise.resolve({ ok: true, horsLigne: true });
      }
      if (mutation.type === 'upsert') {
        const stocke = (tables[mutation.table] ?? []).find((e) => e['id'] === mutation.record['id']);
        if (stocke && version(stocke) !== mutation.base_version) return Promise.resolve({ ok: false, conflit: true });
      }
      appliquer(mutation);
      return Promise.resolve({ ok: true });
    },
  });
  return {
    appareil,
    couper: () => {
      enLigne = false;
    },
  };
}

interface Banc {
  readonly appareil: Appareil;
  readonly couper: () => void;
}

const APPAREILS: readonly (readonly [string, () => Banc])[] = [
  [
    'appareil maître',
    () => ({
      appareil: creerAppareilLocal({ poste: 'principal', formation: false, peut: DROITS_PRINCIPAL }),
      couper: () => undefined,
    }),
  ],
  [
    'formation',
    () => ({
      appareil: creerAppareilLocal({ poste: 'principal', formation: true, peut: DROITS_PRINCIPAL }),
      couper: () => undefined,
    }),
  ],
  ['appareil secondaire', maitreEnMemoire],
];

type NomAppareil = (typeof APPAREILS)[number][0];

const titres = async (appareil: Appareil) => (await appareil.lireTable(TABLE)).map((e) => e['titre_spectacle']).sort();

const valeurDe = <T>(resultat: ResultatAppareil<T>): T => {
  if (!estAccepte(resultat)) throw new Error(resultat.message);
  return resultat.valeur;
};

async function creer(appareil: Appareil, titre: string): Promise<ValeursChamps> {
  return valeurDe(await appareil.enregistrer(TABLE, { titre_spectacle: titre }, { utilisateur: UTILISATEUR }));
}

interface Cas {
  readonly cas: string;
  readonly jouer: (banc: Banc) => Promise<unknown>;
  readonly attendu: (nom: NomAppareil) => unknown;
}

const CAS: readonly Cas[] = [
  {
    cas: 'une fiche neuve est enregistrée puis relue',
    jouer: async ({ appareil }) => {
      const resultat = await appareil.enregistrer(
        TABLE,
        { titre_spectacle: 'Les Griots' },
        { utilisateur: UTILISATEUR },
      );
      return [resultat.statut, await titres(appareil)];
    },
    attendu: () => ['enregistre', ['Les Griots']],
  },
  {
    cas: 'une fiche modifiée sur sa version remplace l’ancienne',
    jouer: async ({ appareil }) => {
      const fiche = await creer(appareil, 'Avant');
      const resultat = await appareil.enregistrer(
        TABLE,
        { id: fiche['id'], titre_spectacle: 'Après' },
        { utilisateur: UTILISATEUR, versionBase: version(fiche) },
      );
      return [resultat.statut, await titres(appareil)];
    },
    attendu: () => ['enregistre', ['Après']],
  },
  {
    cas: 'un lot entre entier, sa progression va jusqu’au total',
    jouer: async ({ appareil }) => {
      const etapes: string[] = [];
      const resultat = await appareil.enregistrerLot(
        TABLE,
        ['Un', 'Deux', 'Trois'].map((titre_spectacle) => ({ titre_spectacle })),
        UTILISATEUR,
        (faites, total) => etapes.push(`${String(faites)}/${String(total)}`),
      );
      return [resultat.statut, valeurDe(resultat).length, etapes.at(-1), await titres(appareil)];
    },
    attendu: () => ['enregistre', 3, '3/3', ['Deux', 'Trois', 'Un']],
  },
  {
    cas: 'deux fiches supprimées disparaissent, la troisième reste',
    jouer: async ({ appareil }) => {
      const fiches = [await creer(appareil, 'A'), await creer(appareil, 'B'), await creer(appareil, 'C')];
      const ids = fiches.slice(0, 2).map((f) => String(f['id']));
      const resultat = await appareil.supprimer(TABLE, ids, UTILISATEUR);
      return [resultat.statut, valeurDe(resultat).length, await titres(appareil)];
    },
    attendu: () => ['enregistre', 2, ['C']],
  },
  {
    cas: 'une modification sur une version dépassée : conflit où le maître vérifie les versions',
    jouer: async ({ appareil }) => {
      const fiche = await creer(appareil, 'Premier');
      await appareil.enregistrer(
        TABLE,
        { id: fiche['id'], titre_spectacle: 'Deuxième' },
        { utilisateur: UTILISATEUR, versionBase: version(fiche) },
      );
      const resultat = await appareil.enregistrer(
        TABLE,
        { id: fiche['id'], titre_spectacle: 'Troisième' },
        { utilisateur: UTILISATEUR, versionBase: version(fiche) },
      );
      return [resultat.statut, await titres(appareil)];
    },
    // This device's own database is the reference: nothing to check a version against.
    attendu: (nom) => (nom === 'appareil secondaire' ? ['conflit', ['Deuxième']] : ['enregistre', ['Troisième']]),
  },
  {
    cas: 'sans lien vers le maître, la fiche est gardée pour plus tard et déjà montrée',
    jouer: async ({ appareil, couper }) => {
      couper();
      const resultat = await appareil.enregistrer(TABLE, { titre_spectacle: 'En route' }, { utilisateur: UTILISATEUR });
      return [resultat.statut, resultat.message, await titres(appareil)];
    },
    attendu: (nom) =>
      nom === 'appareil secondaire'
        ? ['en_attente', MESSAGE_HORS_LIGNE, ['En route']]
        : ['enregistre', undefined, ['En route']],
  },
];

baseNeuveAChaqueEssai();

describe.each(APPAREILS)('%s', (nom, construire) => {
  it.each(CAS)('$cas', async ({ jouer, attendu }) => {
    expect(await jouer(construire())).toEqual(attendu(nom));
  });
});

describe('formation et travail réel sur la même base', () => {
  it('ne voient jamais les fiches l’un de l’autre', async () => {
    const [reel, formation] = [false, true].map((enFormation) =>
      creerAppareilLocal({ poste: 'principal', formation: enFormation, peut: DROITS_PRINCIPAL }),
    );
    if (!reel || !formation) throw new Error('appareils absents');
    await creer(reel, 'Réel');
    await creer(formation, 'Exercice');
    expect([await titres(reel), await titres(formation)]).toEqual([['Réel'], ['Exercice']]);
  });

  it('un appareil secondaire ne montre pas une fiche de formation reçue', async () => {
    const appareil = creerAppareilSecondaire({
      tables: () => ({ [TABLE]: [{ titre_spectacle: 'Vue' }, { titre_spectacle: 'Cachée', est_formation: true }] }),
      envoyer: () => Promise.resolve({ ok: true }),
      rafraichir: () => Promise.resolve(),
      abonner: () => () => undefined,
    });
    expect(await titres(appareil)).toEqual(['Vue']);
  });
});

describe('panne de la base de cet appareil', () => {
  const enPanne = (raison: string): BaseLocale => {
    const echouer = () => Promise.reject(new Error(raison));
    return { lireTable: echouer, enregistrer: echouer, enregistrerLot: echouer, supprimer: echouer };
  };
  const appareil = creerAppareilLocal(
    { poste: 'principal', formation: false, peut: DROITS_PRINCIPAL },
    enPanne('QuotaExceededError'),
  );

  it.each([
    ['enregistrer', () => appareil.enregistrer(TABLE, {}, { utilisateur: UTILISATEUR }), 'Enregistrement impossible'],
    ['un lot', () => appareil.enregistrerLot(TABLE, [{}], UTILISATEUR), 'Enregistrement impossible'],
    ['supprimer', () => appareil.supprimer(TABLE, ['a'], UTILISATEUR), 'Suppression impossible'],
  ])('%s : refusé, sans prétendre l’avoir fait', async (_cas, faire, debut) => {
    expect(await faire()).toMatchObject({ statut: 'refuse', panne: true, message: `${debut} : QuotaExceededError` });
  });
});
