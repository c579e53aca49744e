// "Orientation": the orientation remembered for each kind of document. The preferences themselves
// belong to the documents layer; the shell hands them in.
import { LIBELLES_ORIENTATION, ORIENTATIONS, type Orientation } from '../../core/commun/orientation';

export type TypeOrientable = 'fiche' | 'liste' | 'vierge';

export interface PreferencesOrientation {
  lire: () => Readonly<Record<TypeOrientable, Orientation>>;
  memoriser: (type: TypeOrientable, orientation: Orientation) => void;
  retablir: () => void;
}

export const MESSAGE_ORIENTATIONS_RETABLIES =
  'Orientations recommandées rétablies (Portrait pour fiches, Paysage pour états et fiches vierges).';

const LIGNES: readonly { type: TypeOrientable; libelle: string; message: string }[] = [
  { type: 'fiche', libelle: 'Fiches individuelles', message: 'Orientation des fiches individuelles enregistrée : ' },
  {
    type: 'liste',
    libelle: 'États récapitulatifs & tableaux',
    message: 'Orientation des états récapitulatifs enregistrée : ',
  },
  { type: 'vierge', libelle: 'Fiches vierges terrain (PDF)', message: 'Orientation des fiches vierges enregistrée : ' },
];

const CHOIX = ORIENTATIONS.map((valeur) => ({ valeur, libelle: LIBELLES_ORIENTATION[valeur] }));

interface ProprietesSectionOrientation {
  preferences: PreferencesOrientation;
  signaler: (message: string) => void;
}

export function SectionOrientation({ preferences, signaler }: ProprietesSectionOrientation) {
  // Read at each drawing: the stored object is small and the section redraws after each change.
  const actuelles = preferences.lire();
  return (
    <section class="korvel-carte" aria-labelledby="korvel-titre-orientation">
      <h2 id="korvel-titre-orientation">Orientation par défaut des impressions et exports PDF</h2>
      <p class="korvel-page-doux">
        Choisissez l'orientation mémorisée (Portrait ou Paysage) pour vos impressions directes et fichiers PDF. Vous
        pouvez aussi la modifier à tout moment juste avant d'imprimer ou d'exporter.
      </p>
      <ul class="korvel-reglages-orientations">
        {LIGNES.map((ligne) => (
          <li key={ligne.type}>
            <span>{ligne.libelle}</span>
            <div role="radiogroup" aria-label={ligne.libelle} class="korvel-reglages-bascule">
              {CHOIX.map((choix) => (
                <button
                  key={choix.valeur}
                  type="button"
                  role="radio"
                  aria-checked={actuelles[ligne.type] === choix.valeur}
                  class="korvel-onglet"
                  onClick={() => {
                    preferences.memoriser(ligne.type, choix.valeur);
                    signaler(`${ligne.message}${choix.libelle}.`);
                  }}
                >
                  {choix.libelle}
                </button>
              ))}
            </div>
          </li>
        ))}
      </ul>
      <div class="korvel-page-actions">
        <button
          type="button"
          class="korvel-bouton"
          onClick={() => {
            preferences.retablir();
            signaler(MESSAGE_ORIENTATIONS_RETABLIES);
          }}
        >
          Rétablir les recommandations (Portrait / Paysage)
        </button>
      </div>
    </section>
  );
}
