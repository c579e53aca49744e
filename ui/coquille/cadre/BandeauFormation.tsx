// Shown above the header while training mode is on, so that nobody mistakes practice for real work.
export function BandeauFormation({ revenir }: { revenir: () => void }) {
  return (
    <div class="korvel-bandeau-formation" role="status">
      <span>Mode formation — Données fictives isolées</span>
      <button type="button" class="korvel-bouton" onClick={revenir}>
        Revenir au mode opérationnel
      </button>
    </div>
  );
}
