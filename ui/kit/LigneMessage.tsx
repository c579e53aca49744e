import './kit.css';

// A screen's one information line: the result of the last action, until closed or replaced.
export function LigneMessage({ message, onFermer }: { message: string; onFermer: () => void }) {
  if (message === '') return null;
  return (
    <div class="korvel-ligne-message" role="status">
      <span class="korvel-ligne-message-texte">{message}</span>
      <button type="button" class="korvel-bouton korvel-bouton-discret" onClick={onFermer}>
        Fermer
      </button>
    </div>
  );
}
