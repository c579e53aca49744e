// "Affichage": the height of form inputs and the gap under their labels, remembered per profile
// and per account; the way to the updates screen; the example data; encrypted backups.
import { useState } from 'preact/hooks';
import { texteErreur } from '../../core/commun/erreurs';
import {
  appliquerReglagesFormulaire,
  ESPACEMENT_LIBELLE_MAX_PX,
  ESPACEMENT_LIBELLE_MIN_PX,
  HAUTEUR_CHAMP_MAX_PX,
  HAUTEUR_CHAMP_MIN_PX,
  lireReglagesFormulaire,
  reglagesParDefaut,
  type OrigineReglages,
  type ReglagesFormulaire,
} from '../../core/parametres/reglages-formulaire';
import { effacerExemples, genererExemples } from '../../core/parametres/exemples';
import type { Structure } from '../../core/parametres/structure';
import { BoutonAction } from '../../kit/BoutonAction';
import { DialogueConfirmation } from '../../kit/DialogueConfirmation';
import { Icone } from '../../kit/Icone';
import { useActionUnique } from '../../kit/useActionUnique';
import { PointRappelMaj } from '../../kit/PointRappelMaj';
import { Sauvegardes } from './Sauvegardes';

interface ProprietesSectionAffichage {
  utilisateur: string;
  idCompte?: string;
  profilTelephone: boolean;
  surExemples?: () => void;
  surStructure: (structure: Structure) => void;
  ouvrirMisesAJour?: () => void;
  rappelMiseAJour?: boolean;
  signaler: (message: string) => void;
}

export function SectionAffichage(proprietes: ProprietesSectionAffichage) {
  const {
    utilisateur,
    idCompte,
    profilTelephone,
    surExemples,
    surStructure,
    ouvrirMisesAJour,
    rappelMiseAJour,
    signaler,
  } = proprietes;
  const profil = profilTelephone ? 'telephone' : 'bureau';
  const unite = profilTelephone ? 'dp' : 'px';
  const [reglages, setReglages] = useState<ReglagesFormulaire>(() => lireReglagesFormulaire(profil, idCompte));
  const [confirmerEffacement, setConfirmerEffacement] = useState(false);

  const appliquer = (nouveaux: ReglagesFormulaire, origine: OrigineReglages) => {
    setReglages(appliquerReglagesFormulaire(nouveaux, profil, idCompte, origine));
  };

  const exemples = useActionUnique(async (operation: 'generer' | 'effacer') => {
    setConfirmerEffacement(false);
    try {
      if (operation === 'generer') {
        signaler(`${await genererExemples(utilisateur)} exemples créés.`);
      } else {
        signaler(`${await effacerExemples(utilisateur)} exemples supprimés (vos fiches réelles sont préservées).`);
      }
      surExemples?.();
    } catch (erreur) {
      signaler(`Opération impossible : ${texteErreur(erreur)}`);
    }
  });
  const occupe = exemples.enCours;

  return (
    <section class="korvel-carte" aria-labelledby="korvel-titre-affichage">
      <h2 id="korvel-titre-affichage">Affichage des formulaires, sauvegardes chiffrées et mises à jour</h2>
      <div class="korvel-reglages-curseurs">
        <label>
          Hauteur ({reglages.hauteurChampPx} {unite})
          <input
            type="range"
            min={HAUTEUR_CHAMP_MIN_PX}
            max={HAUTEUR_CHAMP_MAX_PX}
            value={reglages.hauteurChampPx}
            onInput={(evenement) => {
              appliquer({ ...reglages, hauteurChampPx: Number(evenement.currentTarget.value) }, 'utilisateur');
            }}
          />
        </label>
        <label>
          Écart libellé ({reglages.espacementLibellePx} {unite})
          <input
            type="range"
            min={ESPACEMENT_LIBELLE_MIN_PX}
            max={ESPACEMENT_LIBELLE_MAX_PX}
            value={reglages.espacementLibellePx}
            onInput={(evenement) => {
              appliquer({ ...reglages, espacementLibellePx: Number(evenement.currentTarget.value) }, 'utilisateur');
            }}
          />
        </label>
      </div>
      <div class="korvel-reglages-apercu-formulaire">
        <h3>Aperçu immédiat (mémorisé pour votre compte)</h3>
        <label class="korvel-reglages-exemple">
          Exemple de libellé
          <input
            class="korvel-page-saisie"
            type="text"
            readOnly
            value={
              profilTelephone
                ? 'Saisie 40 dp / 2 dp — compacte et confortable'
                : 'Saisie confortable 16 px — hauteur et espacement appliqués'
            }
          />
        </label>
      </div>
      <div class="korvel-page-actions">
        <button
          type="button"
          class="korvel-bouton"
          onClick={() => {
            appliquer(reglagesParDefaut[profil], 'defauts');
          }}
        >
          {profilTelephone ? 'Rétablir (40 dp / 2 dp)' : 'Rétablir les valeurs par défaut'}
        </button>
        {ouvrirMisesAJour && (
          <button type="button" class="korvel-bouton" onClick={ouvrirMisesAJour}>
            <Icone nom="rafraichir" />
            Mises à jour & Nouveautés
            {rappelMiseAJour && <PointRappelMaj />}
          </button>
        )}
        <BoutonAction
          type="button"
          class="korvel-bouton"
          enCours={occupe}
          onClick={() => {
            exemples.lancer('generer');
          }}
        >
          <Icone nom="ajouter" />
          Générer des exemples
        </BoutonAction>
        <button
          type="button"
          class="korvel-bouton korvel-bouton-danger"
          disabled={occupe}
          onClick={() => {
            setConfirmerEffacement(true);
          }}
        >
          <Icone nom="corbeille" />
          Effacer les exemples
        </button>
        {confirmerEffacement && (
          <DialogueConfirmation
            titre="Effacer les exemples ?"
            libelleConfirmer="Effacer les exemples"
            danger
            enCours={occupe}
            annuler={() => {
              setConfirmerEffacement(false);
            }}
            confirmer={() => {
              exemples.lancer('effacer');
            }}
          >
            Les fiches marquées EXEMPLE sont supprimées de tous les modules. Vos fiches réelles sont préservées.
          </DialogueConfirmation>
        )}
        <Sauvegardes
          utilisateur={utilisateur}
          signaler={signaler}
          surDonnees={surExemples}
          surStructure={surStructure}
        />
      </div>
    </section>
  );
}
