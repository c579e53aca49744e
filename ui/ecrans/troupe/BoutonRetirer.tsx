// Takes one person off a troupe list (a play's casting, a call); its accessible name says who and
// from what, since every line of the list has one.
export function BoutonRetirer({
  libelle,
  desactive,
  retirer,
}: {
  libelle: string;
  desactive: boolean;
  retirer: () => void;
}) {
  return (
    <button
      type="button"
      class="korvel-bouton korvel-bouton-discret"
      disabled={desactive}
      aria-label={libelle}
      onClick={retirer}
    >
      Retirer
    </button>
  );
}
