import 'fake-indexeddb/auto';
import { describe, expect, it } from 'vitest';
import { baseLocale, indexTableModule } from '../../core/donnees/base-locale';
import { creerAppareilLocal, baseIndexedDb, DROITS_PRINCIPAL } from '../../core/appareil/appareil-local';
import { creerAppareilSecondaire } from '../../core/appareil/appareil-secondaire';
import type { ValeursChamps } from '../../core/modules/types';
import type { SourceEnregistrements } from '../liste/chargement';
import { TAMPON_DEPLACEMENT_DEFAUT_MINUTES } from '../../core/parametres/structure';
import { SOURCES_AGENDA } from './entrees';
import { chargerMoisAgenda, TROUPE_VIDE } from './mois-agenda';
import { baseNeuveAChaqueEssai } from '../../core/donnees/base-neuve-essai';

baseNeuveAChaqueEssai();

const [REPETITIONS, REPRESENTATIONS, TRESORERIE] = SOURCES_AGENDA.map((s) => s.module.table);
const DECEMBRE = { annee: 2026, mois: 12 };

// Dates as every write path may have stored them: the form writes "JJ/MM/AAAA", while CSV cells,
// sync packages and restored backups keep whatever text they carried.
const CAS: readonly (readonly [string, string, unknown, boolean, ValeursChamps?])[] = [
  ['répétition du 3', REPETITIONS ?? '', '03/12/2026', true],
  ['premier et dernier jour', REPRESENTATIONS ?? '', '01/12/2026', true],
  ['dernier jour', REPETITIONS ?? '', '31/12/2026', true],
  ['espaces après la date', REPETITIONS ?? '', '05/12/2026  ', true],
  ['espace avant la date', REPRESENTATIONS ?? '', ' 07/12/2026', true],
  ['espace insécable avant la date', REPETITIONS ?? '', '\u00a009/12/2026', true],
  ['paiement dû', TRESORERIE ?? '', '15/12/2026', true, { reste_a_payer: 10 }],
  ['paiement soldé', TRESORERIE ?? '', '15/12/2026', false, { reste_a_payer: 0 }],
  ['mois précédent', REPETITIONS ?? '', '30/11/2026', false],
  ['même jour, autre année', REPETITIONS ?? '', '03/12/2025', false],
  ['décembre suivi d’un autre texte', REPRESENTATIONS ?? '', '03/12/2026 soir', false],
  ['date ISO, jamais lue comme une date', REPETITIONS ?? '', '2026-12-04', false],
  ['date en nombre', REPETITIONS ?? '', 4122026, false],
  ['date absente', REPRESENTATIONS ?? '', undefined, false],
  ['fiche de formation', REPETITIONS ?? '', '04/12/2026', false, { est_formation: true }],
];

function tablesDesCas(): Record<string, ValeursChamps[]> {
  const tables: Record<string, ValeursChamps[]> = {};
  for (const [nom, table, date, , autres] of CAS) {
    const source = SOURCES_AGENDA.find((s) => s.module.table === table);
    const enregistrement = { id: nom, [source?.date ?? '']: date, est_formation: false, ...autres };
    (tables[table] ??= []).push(enregistrement);
  }
  return tables;
}

const attendus = CAS.filter(([, , , retenu]) => retenu)
  .map(([nom]) => nom)
  .sort();
const ids = (entrees: readonly { id: string }[]) => entrees.map((e) => e.id).sort();
const entreesDecembre = async (source: SourceEnregistrements) =>
  (
    await chargerMoisAgenda(source, DECEMBRE, {
      devise: 'FCFA',
      tamponMinutes: TAMPON_DEPLACEMENT_DEFAUT_MINUTES,
      troupe: Promise.resolve(TROUPE_VIDE),
    })
  ).entrees;

describe('entrées d’un mois de l’agenda', () => {
  it('lit sur cet appareil exactement le mois par les index de dates, sans lire les tables entières', async () => {
    const base = await baseLocale();
    for (const [table, enregistrements] of Object.entries(tablesDesCas())) {
      for (const enregistrement of enregistrements) await base.put(table, enregistrement);
    }
    const source = creerAppareilLocal(
      { poste: 'principal', formation: false, peut: DROITS_PRINCIPAL },
      { ...baseIndexedDb, lireTable: () => Promise.reject(new Error('lecture de la table entière')) },
    );
    const entrees = await entreesDecembre(source);
    expect(ids(entrees)).toEqual(attendus);
    expect(entrees.map((e) => e.iso)).toEqual([...entrees.map((e) => e.iso)].sort());
  });

  it('garde le même mois depuis les tables reçues d’un appareil secondaire', async () => {
    const recues = tablesDesCas();
    const source = creerAppareilSecondaire({
      tables: () => recues,
      envoyer: () => Promise.reject(new Error('rien à envoyer')),
      rafraichir: () => Promise.resolve(),
      abonner: () => () => undefined,
    });
    expect(ids(await entreesDecembre(source))).toEqual(attendus);
  });

  it('trouve un index sur le champ de date de chaque module lu', () => {
    for (const source of SOURCES_AGENDA) expect(indexTableModule(source.module)).toContain(source.date);
  });
});
