// The bin ("Corbeille") of the main device: the records deleted in the last 30 days, per module,
// each with "Restaurer"; the owner may empty it. What comes back is journaled and reaches the
// team's devices with the next snapshot, like any change.
import { useEffect, useState } from 'preact/hooks';
import '../../kit/page-secondaire.css';
import './corbeille.css';
import { texteErreur } from '../../core/commun/erreurs';
import {
  lireCorbeille,
  restaurerDeCorbeille,
  viderCorbeille,
  type EntreeCorbeille,
} from '../../core/donnees/corbeille';
import { permissions } from '../../core/comptes/roles';
import { Dialogue } from '../../kit/Dialogue';
import { LigneMessage } from '../../kit/LigneMessage';
import { useActionUnique } from '../../kit/useActionUnique';
import { sectionsCorbeille } from './sections-corbeille';

export interface ProprietesEcranCorbeille {
  readonly role: unknown;
  readonly utilisateur: string;
  // After a restore: the module lists and counts must show the record again.
  readonly surRestauration?: () => void;
}

export const MESSAGE_CORBEILLE_VIDE = 'La corbeille est vide : les fiches supprimées y restent 30 jours.';

export function EcranCorbeille({ role, utilisateur, surRestauration }: ProprietesEcranCorbeille) {
  const droits = permissions(role);
  const proprietaire = role === 'proprietaire';
  const [entrees, setEntrees] = useState<readonly EntreeCorbeille[]>();
  const [message, setMessage] = useState('');
  const [confirmerVidage, setConfirmerVidage] = useState(false);

  const relire = async () => {
    try {
      setEntrees(await lireCorbeille());
    } catch (erreur) {
      setEntrees([]);
      setMessage(`Lecture de la corbeille impossible : ${texteErreur(erreur)}`);
    }
  };
  useEffect(() => {
    void relire();
  }, []);

  // One guard for the whole screen: a restore and the emptying never run together, and a double
  // click on either is dropped before any redraw.
  const travail = useActionUnique(async (faire: () => Promise<string>) => {
    try {
      setMessage(await faire());
    } catch (erreur) {
      setMessage(`Opération impossible : ${texteErreur(erreur)}`);
    } finally {
      await relire();
    }
  });
  const enCours = travail.enCours;

  if (!droits.peutSupprimer) return null;

  const restaurer = (entree: EntreeCorbeille) => {
    travail.lancer(async () => {
      const rendus = await restaurerDeCorbeille(entree.table, [entree.id], utilisateur);
      surRestauration?.();
      return rendus.length > 0 ? 'Fiche restaurée.' : 'Cette fiche n’est plus dans la corbeille.';
    });
  };

  const vider = () => {
    travail.lancer(async () => {
      setConfirmerVidage(false);
      const nombre = await viderCorbeille(utilisateur);
      return `Corbeille vidée : ${String(nombre)} fiche(s) définitivement supprimée(s).`;
    });
  };

  const sections = sectionsCorbeille(entrees ?? []);
  return (
    <section class="korvel-page korvel-corbeille" aria-label="Corbeille">
      <LigneMessage
        message={message}
        onFermer={() => {
          setMessage('');
        }}
      />
      <div class="korvel-page-entete">
        <h1>Corbeille</h1>
        {proprietaire && sections.length > 0 && (
          <button
            type="button"
            class="korvel-bouton korvel-bouton-danger"
            disabled={enCours}
            onClick={() => {
              setConfirmerVidage(true);
            }}
          >
            Vider la corbeille
          </button>
        )}
      </div>
      <p>Les fiches supprimées restent ici 30 jours, puis partent définitivement.</p>
      {entrees !== undefined && sections.length === 0 && <p class="korvel-corbeille-vide">{MESSAGE_CORBEILLE_VIDE}</p>}
      {sections.map((section) => (
        <section key={section.table} class="korvel-corbeille-module" aria-label={section.titre}>
          <h2>{section.titre}</h2>
          <ul>
            {section.lignes.map((ligne) => (
              <li key={ligne.entree.cle} class="korvel-corbeille-ligne">
                <span class="korvel-corbeille-nom">{ligne.nom}</span>
                <span class="korvel-corbeille-quand">{ligne.suppression}</span>
                <button
                  type="button"
                  class="korvel-bouton"
                  disabled={enCours}
                  onClick={() => {
                    restaurer(ligne.entree);
                  }}
                >
                  Restaurer
                </button>
              </li>
            ))}
          </ul>
        </section>
      ))}
      {confirmerVidage && (
        <Dialogue
          titre="Vider la corbeille ?"
          onAnnuler={() => {
            setConfirmerVidage(false);
          }}
          actions={
            <>
              <button
                type="button"
                class="korvel-bouton"
                onClick={() => {
                  setConfirmerVidage(false);
                }}
              >
                Annuler
              </button>
              <button type="button" class="korvel-bouton korvel-bouton-danger" disabled={enCours} onClick={vider}>
                Vider la corbeille
              </button>
            </>
          }
        >
          Toutes les fiches de la corbeille seront supprimées définitivement. Cette action ne peut pas être annulée.
        </Dialogue>
      )}
    </section>
  );
}
