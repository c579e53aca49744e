// Every stored account, as the lock screen and the start-up need them.
import { TABLE_COMPTES } from '../donnees/base-locale';
import { lireTable } from '../donnees/lectures';
import { estCompte, type Compte } from './compte';

export async function lireComptes(): Promise<Compte[]> {
  return (await lireTable(TABLE_COMPTES)).filter(estCompte);
}
