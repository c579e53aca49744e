import { useState } from 'preact/hooks';
import './champs.css';
import { nombreExact, versNombre } from '../../core/formatage/nombres';
import { afficherNombreSaisi, lireNombreSaisi, type TypeNumerique } from '../../core/formatage/saisie-nombre';

export interface ProprietesChampNombre {
  readonly id: string;
  readonly type: TypeNumerique;
  /** The stored value: a number, or the empty text. */
  readonly valeur: unknown;
  readonly placeholder?: string;
  readonly obligatoire?: boolean;
  readonly invalide?: boolean;
  /** Layout or look classes given by the form (tinted when the field has a proposed value, …). */
  readonly classe?: string;
  /** A number, the empty text, or the typed figure's text when no stored number keeps it exactly. */
  readonly onChange: (valeur: number | string) => void;
}

// A figure too long to store exactly stays the text it was typed as, shown as such until corrected.
const valeurNormalisee = (valeur: unknown): number | string => {
  if (typeof valeur === 'string' && valeur !== '' && !nombreExact(valeur)) return valeur;
  const nombre = versNombre(valeur);
  return Number.isFinite(nombre) ? nombre : '';
};

/**
 * The input of "entier", "decimal" and "montant" fields. Focused, it shows the figure without its
 * thousand spaces, all of it selected so that typing replaces it (as the engine's own selection
 * after Tab would); from the first keystroke the text stays as typed, so that "12," or a lone "-"
 * can be completed, and the stored value is read from it on every change.
 */
export function ChampNombre(proprietes: ProprietesChampNombre) {
  const { id, type, valeur, placeholder, obligatoire = false, invalide = false, classe, onChange } = proprietes;
  const [texteEnEdition, setTexteEnEdition] = useState<string | undefined>(undefined);
  const decimal = type === 'decimal';
  const stockee = valeurNormalisee(valeur);

  // A value changed from outside while typing (form reset, computed field) replaces the typed text.
  const texteSuitLaValeur = texteEnEdition !== undefined && lireNombreSaisi(texteEnEdition, decimal) === stockee;
  const affiche = texteSuitLaValeur
    ? texteEnEdition
    : typeof stockee === 'string'
      ? stockee
      : afficherNombreSaisi(stockee, type, false);

  return (
    <input
      id={id}
      class={classe ? `korvel-champ-nombre ${classe}` : 'korvel-champ-nombre'}
      type="text"
      inputMode={decimal ? 'decimal' : 'numeric'}
      autoComplete="off"
      placeholder={placeholder}
      value={affiche}
      aria-required={obligatoire}
      aria-invalid={invalide}
      // A number is one word, whatever its grouping: a double click selects all of it.
      onDblClick={(evenement) => {
        evenement.currentTarget.select();
      }}
      onFocus={(evenement) => {
        if (typeof stockee !== 'number') return;
        const champ = evenement.currentTarget;
        const brut = afficherNombreSaisi(stockee, type, true);
        if (champ.value === brut) return;
        champ.value = brut;
        champ.select();
        setTexteEnEdition(brut);
      }}
      onBlur={() => {
        setTexteEnEdition(undefined);
      }}
      onInput={(evenement) => {
        const texte = evenement.currentTarget.value;
        setTexteEnEdition(texte);
        onChange(lireNombreSaisi(texte, decimal));
      }}
    />
  );
}
