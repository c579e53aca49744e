// The rehearsal and performance forms warn of person clashes as the record is typed: the values in
// the form, laid over the stored record (whose call they do not show), are checked against the
// rest of the season. Like the place clashes, these warnings never block a save.
import { TABLE_MEMBRES } from '../../core/donnees/tables-donnees';
import { tableDuModule } from '../../core/contrats/tables-modules';
import { enTexte } from '../../core/formatage/texte';
import type { NomTableModule, ValeursChamps } from '../../core/modules/types';
import { SOURCES_AGENDA } from '../agenda/entrees';
import {
  AUCUN_AVERTISSEMENT,
  type CalculAvertissements,
  type PreparerAvertissements,
} from '../formulaire/avertissements';
import { chargerEnregistrements, type SourceEnregistrements } from '../liste/chargement';
import { analyserSaison, messagesDeLAppel, type TablesSaison } from './saison';

const ID_CANDIDAT = '';

export function calculConflitsPersonnes(table: NomTableModule, tables: TablesSaison): CalculAvertissements | undefined {
  const source = SOURCES_AGENDA.find((s) => s.module.table === table && s.genre !== 'paiement');
  if (!source) return undefined;
  const cle = source.genre === 'repetition' ? 'repetitions' : 'representations';
  return (valeurs, idEdite) => {
    const id = idEdite ?? ID_CANDIDAT;
    const stocke = tables[cle].find((e) => enTexte(e['id']) === id);
    const candidat: ValeursChamps = { ...stocke, ...valeurs, id };
    const saison = analyserSaison({ ...tables, [cle]: [...tables[cle].filter((e) => e !== stocke), candidat] });
    const messages = messagesDeLAppel(saison, id);
    return messages.length > 0 ? { [source.date]: messages } : AUCUN_AVERTISSEMENT;
  };
}

/** The season's tables, with the device's travel time (the shell's setting, never this database's). */
export async function tablesSaison(source: SourceEnregistrements, tamponMinutes: number): Promise<TablesSaison> {
  const [pieces, repetitions, representations, membres] = await Promise.all([
    chargerEnregistrements(tableDuModule('module1'), source),
    chargerEnregistrements(tableDuModule('module2'), source),
    chargerEnregistrements(tableDuModule('module3'), source),
    chargerEnregistrements(TABLE_MEMBRES, source),
  ]);
  return { pieces, repetitions, representations, membres, tamponMinutes };
}

export const avertissementsPersonnes: PreparerAvertissements = async (module, source, tamponMinutes) => {
  if (!SOURCES_AGENDA.some((s) => s.module.id === module.id && s.genre !== 'paiement')) return undefined;
  return calculConflitsPersonnes(module.table, await tablesSaison(source, tamponMinutes));
};

/** Several kinds of warnings under the same fields, each computed as it would be alone. */
export function cumulerAvertissements(...preparations: readonly PreparerAvertissements[]): PreparerAvertissements {
  return async (module, source, tamponMinutes) => {
    const calculs = (await Promise.all(preparations.map((p) => p(module, source, tamponMinutes)))).filter(
      (c): c is CalculAvertissements => c !== undefined,
    );
    if (calculs.length === 0) return undefined;
    return (valeurs, idEdite) => {
      const tous: Record<string, string[]> = {};
      for (const calcul of calculs) {
        for (const [champ, lignes] of Object.entries(calcul(valeurs, idEdite))) (tous[champ] ??= []).push(...lignes);
      }
      return tous;
    };
  };
}
