// "Aller au contenu": the first stop of the keyboard, before the header and the fifteen entries
// of the sidebar. It moves the focus itself: a change of the address's fragment would count as a
// navigation for the browser's back button.

export const ID_CONTENU = 'korvel-contenu';

export function LienContenu() {
  return (
    <a
      class="korvel-aller-contenu no-print"
      href={`#${ID_CONTENU}`}
      onClick={(evenement) => {
        evenement.preventDefault();
        document.getElementById(ID_CONTENU)?.focus();
      }}
    >
      Aller au contenu
    </a>
  );
}
