// Accounts for tests, with a stand-in derivation ("<salt>:<secret>") so that checks around the
// derivation run without its cost; the real derivation is tested on its own.
import type { Compte } from './compte';

export const deriverEssai = (secret: string, sel: string): Promise<string> => Promise.resolve(`${sel}:${secret}`);

export function compteEssai(
  identifiant: string,
  role: string,
  pin: string,
  actif = true,
  nomComplet = identifiant,
): Compte {
  const sel = `sel-${identifiant}`;
  return {
    id: `id-${identifiant}`,
    identifiant,
    nom_affiche: identifiant,
    nom_complet: nomComplet,
    role,
    sel_hex: sel,
    pin_hash_hex: `${sel}:${pin}`,
    actif,
    cree_le: '2026-12-14T10:00:00.000Z',
  };
}
