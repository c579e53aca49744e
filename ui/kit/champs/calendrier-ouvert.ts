// The shell's back action closes an open date picker before anything else; it asks here whether
// one is open and then dispatches the event below, which every open picker listens to.

export const EVENEMENT_RETOUR_CALENDRIER = 'korvel-back-cal';

let calendriersOuverts = 0;

export function calendrierDateOuvert(): boolean {
  return calendriersOuverts > 0;
}

/** Records that a picker opened; the returned function, called once or more, records that it closed. */
export function signalerCalendrierOuvert(): () => void {
  calendriersOuverts += 1;
  let ferme = false;
  return () => {
    if (ferme) return;
    ferme = true;
    calendriersOuverts -= 1;
  };
}
