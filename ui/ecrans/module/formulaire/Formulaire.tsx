import { useRef } from 'preact/hooks';
import './formulaire.css';
import { BoutonAction } from '../../../kit/BoutonAction';
import { presentationsChamps } from '../../../workspace/formulaire/presentation';
import { agencementFormulaire } from '../../../workspace/formulaire/agencement';
import { colonnesFormulaireTelephone } from '../../../workspace/formulaire/colonnes-telephone';
import { champsAffiches } from '../../../workspace/formulaire/valeurs';
import { BarreContexte } from '../../../kit/BarreContexte';
import { ChampFormulaire } from './ChampFormulaire';
import { usePlaceLignes } from './usePlaceLignes';
import type { ControleurEcran } from '../controleur-ecran';
import type { EtatFormulaire } from '../etat-ecran';

// The record form, laid out in weighted rows on a wide window and in halves and thirds on a phone.
// A row never squeezes a field below what its editor shows whole: such a row is cut in two.

const entier = (champ: { readonly type: string; readonly auto?: unknown }) =>
  champ.type === 'date' || champ.auto !== undefined;

export function Formulaire({ controleur, formulaire }: { controleur: ControleurEcran; formulaire: EtatFormulaire }) {
  const { config, devise, appareil, onEntrainerFormulaire } = controleur.entrees();
  const { telephone, tablesReference, ecritureEnCours, avertissements } = controleur.etat();
  const nouveau = formulaire.idEdite === undefined;
  const champs = champsAffiches(config, formulaire.valeurs);
  const presentations = presentationsChamps(champs, devise);
  const zoneChamps = useRef<HTMLDivElement>(null);
  const place = usePlaceLignes(zoneChamps, champs.map((champ) => champ.cle).join(' '));
  const agencement = agencementFormulaire(champs, place);
  const colonnesTelephone = colonnesFormulaireTelephone(champs, devise);
  const avertissementsChamps = avertissements?.(formulaire.valeurs, formulaire.idEdite) ?? {};
  const lignes: (typeof champs)[] = [];
  for (const champ of champs) (lignes[agencement[champ.cle]?.ligneIndex ?? lignes.length] ??= []).push(champ);
  const quitter = () => {
    controleur.quitterFormulaire(false);
  };

  return (
    <form
      class="korvel-formulaire"
      noValidate
      onSubmit={(evenement) => {
        evenement.preventDefault();
        void controleur.enregistrerFormulaire();
      }}
    >
      {telephone && (
        <BarreContexte
          titre={`${nouveau ? 'Nouveau' : 'Modifier'} · ${config.objetCentral}`}
          fermeture="Annuler"
          onQuitter={quitter}
        />
      )}
      <header class="korvel-formulaire-entete">
        <h2>{`${nouveau ? 'Enregistrer' : 'Modifier'} — ${config.objetCentral}`}</h2>
        {nouveau && !appareil.formation && onEntrainerFormulaire && (
          <button type="button" class="korvel-bouton" onClick={onEntrainerFormulaire}>
            S'entraîner sur ce formulaire
          </button>
        )}
      </header>
      <div ref={zoneChamps} class="korvel-formulaire-champs">
        {lignes.map((ligne, index) => (
          <div
            key={index}
            class="korvel-formulaire-ligne"
            style={{
              '--korvel-colonnes': ligne
                .map((champ) => {
                  // Dates and proposed references must show whole, and every measured editor: their
                  // share never goes below that.
                  const mesure = place?.minimums[champ.cle];
                  const plancher = entier(champ) ? 'var(--korvel-largeur-date)' : '0';
                  const minimum = mesure === undefined ? plancher : `${String(mesure)}px`;
                  return `minmax(${minimum}, ${String(agencement[champ.cle]?.pourcentage ?? 100)}fr)`;
                })
                .join(' '),
            }}
          >
            {ligne.map((champ) => {
              const presentation = presentations[champ.cle];
              if (!presentation) return null;
              return (
                <div
                  key={champ.cle}
                  class="korvel-formulaire-champ"
                  data-cle={champ.cle}
                  data-entier={entier(champ) ? '' : undefined}
                  data-telephone={colonnesTelephone[champ.cle] ?? 'full'}
                  data-type={champ.type}
                >
                  <ChampFormulaire
                    champ={champ}
                    presentation={presentation}
                    valeur={formulaire.valeurs[champ.cle]}
                    erreur={formulaire.erreurs[champ.cle]}
                    avertissements={avertissementsChamps[champ.cle]}
                    devise={devise}
                    telephone={telephone}
                    choixReference={champ.reference ? (tablesReference[champ.reference] ?? []) : []}
                    onChange={(valeur) => {
                      controleur.modifierValeur(champ.cle, valeur);
                    }}
                  />
                </div>
              );
            })}
          </div>
        ))}
      </div>
      <div class="korvel-formulaire-actions">
        <button type="button" class="korvel-bouton" onClick={quitter}>
          Annuler
        </button>
        <BoutonAction type="submit" class="korvel-bouton korvel-bouton-principal" enCours={ecritureEnCours}>
          {nouveau ? 'Enregistrer' : 'Mettre à jour'}
        </BoutonAction>
      </div>
    </form>
  );
}
