// `creerProprietaire`: the first-run wizard's completion. The owner account, the structure and the
// "INITIALISATION" journal entry are written in one transaction, so a failure leaves the device
// exactly as new (the wizard still shown) and never with an account but no structure.
import { ecrireAvecJournal } from '../journal/ajout-journal';
import { TABLE_COMPTES, TABLE_PARAMETRES } from '../donnees/base-locale';
import { PARAMETRE_STRUCTURE } from '../donnees/cles-stockage';
import { nouvelUuid } from '../donnees/uuid';
import type { Structure } from '../parametres/structure';
import type { Compte } from './compte';
import { deriverCle } from './derivation';
import { selAleatoire } from './secrets';

export const CIBLE_INITIALISATION = 'appareil_maitre';
// Another window of the same program finished its own wizard first.
export const MESSAGE_COMPTE_EXISTANT = 'Un compte Propriétaire existe déjà sur cet appareil.';

export async function creerProprietaire(
  identifiant: string,
  pin: string,
  structure: Structure,
  deriver: (secret: string, selHex: string) => Promise<string> = deriverCle,
): Promise<Compte> {
  const nom = identifiant.trim();
  const sel = selAleatoire();
  // Derived before any transaction opens: IndexedDB would commit one left waiting on it.
  const pinHash = await deriver(pin, sel);
  const maintenant = new Date().toISOString();
  const compte: Compte = {
    id: nouvelUuid(),
    identifiant: nom,
    nom_affiche: nom,
    nom_complet: structure.signataireNom || nom,
    role: 'proprietaire',
    sel_hex: sel,
    pin_hash_hex: pinHash,
    actif: true,
    cree_le: maintenant,
  };
  const { resultat } = await ecrireAvecJournal<boolean>(
    [TABLE_COMPTES, TABLE_PARAMETRES],
    async (lecture) =>
      (await lecture.objectStore(TABLE_COMPTES).count()) > 0
        ? { sansEcriture: false }
        : {
            contenu: {
              horodatage: maintenant,
              utilisateur: nom,
              action: 'INITIALISATION',
              cible: CIBLE_INITIALISATION,
              details: structure.nomOrganisme,
            },
          },
    async (ecriture) => {
      if ((await ecriture.objectStore(TABLE_COMPTES).count()) > 0) return null;
      await ecriture.objectStore(TABLE_COMPTES).put(compte);
      await ecriture.objectStore(TABLE_PARAMETRES).put({ cle: PARAMETRE_STRUCTURE, valeur: structure });
      return true;
    },
  );
  if (!resultat) throw new Error(MESSAGE_COMPTE_EXISTANT);
  return compte;
}
