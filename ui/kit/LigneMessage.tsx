import './kit.css';

export interface ActionMessage {
  readonly libelle: string;
  readonly faire: () => void;
}

// A screen's one information line: the result of the last action, until closed or replaced,
// with at most one action on it ("Fiche supprimée — Annuler").
export function LigneMessage({
  message,
  onFermer,
  action,
}: {
  message: string;
  onFermer: () => void;
  action?: ActionMessage | undefined;
}) {
  if (message === '') return null;
  return (
    <div class="korvel-ligne-message" role="status">
      <span class="korvel-ligne-message-texte">
        {message}
        {action && (
          <>
            {' — '}
            <button type="button" class="korvel-bouton korvel-bouton-lien" onClick={action.faire}>
              {action.libelle}
            </button>
          </>
        )}
      </span>
      <button type="button" class="korvel-bouton korvel-bouton-discret" onClick={onFermer}>
        Fermer
      </button>
    </div>
  );
}
