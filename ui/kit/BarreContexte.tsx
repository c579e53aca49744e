import './kit.css';

// The bar above the record view and the form on a phone: back to the list either way.
export function BarreContexte({
  titre,
  fermeture,
  onQuitter,
}: {
  titre: string;
  fermeture: string;
  onQuitter: () => void;
}) {
  return (
    <div class="korvel-barre-contexte">
      <button type="button" class="korvel-bouton korvel-bouton-discret" onClick={onQuitter}>
        Retour
      </button>
      <strong class="korvel-barre-contexte-titre">{titre}</strong>
      <button type="button" class="korvel-bouton korvel-bouton-discret" onClick={onQuitter}>
        {fermeture}
      </button>
    </div>
  );
}
