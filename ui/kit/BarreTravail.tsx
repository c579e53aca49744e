import './kit.css';

// The progress of a long work that can be stopped: its bar (moving, with no value, while the
// amount of work is not known yet), the text a screen gives it and "Annuler".
export function BarreTravail({
  texte,
  avancement,
  onAnnuler,
  classe,
}: {
  texte: string;
  avancement?: { readonly page: number; readonly pages: number } | undefined;
  onAnnuler: () => void;
  /** Where it stands among the screen's own blocks. */
  classe?: string;
}) {
  return (
    <div class={classe ? `korvel-barre-travail ${classe}` : 'korvel-barre-travail'}>
      <progress aria-label={texte} {...(avancement ? { value: avancement.page, max: avancement.pages } : {})} />
      <span aria-live="polite">{texte}</span>
      <button type="button" class="korvel-bouton" onClick={onAnnuler}>
        Annuler
      </button>
    </div>
  );
}
