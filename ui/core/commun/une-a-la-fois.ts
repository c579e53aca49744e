// A writing action (save, delete, import, backup, team change) runs once at a time: a second
// request while the first is running — a double click, Enter pressed during a click — is dropped,
// not queued, so that one gesture never writes twice.

export interface ActionUnique<A extends unknown[], R> {
  /** Starts the action, or answers `undefined` at once when it is already running. */
  readonly lancer: (...args: A) => Promise<R | undefined>;
  readonly enCours: () => boolean;
}

export function uneALaFois<A extends unknown[], R>(
  action: (...args: A) => Promise<R>,
  surChangement?: (enCours: boolean) => void,
): ActionUnique<A, R> {
  let enCours = false;
  return {
    lancer: async (...args) => {
      if (enCours) return undefined;
      enCours = true;
      surChangement?.(true);
      try {
        return await action(...args);
      } finally {
        enCours = false;
        surChangement?.(false);
      }
    },
    enCours: () => enCours,
  };
}
