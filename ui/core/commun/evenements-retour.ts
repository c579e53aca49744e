// The window events of the back action. Any part may dispatch the first to go back; the shell
// dispatches the cancelable others so that a screen or window can close one of its own views
// first (it cancels the event when it did).
export const EVENEMENT_RETOUR = 'korvel-back';
export const EVENEMENT_RETOUR_MODULE = 'korvel-back-module';
export const EVENEMENT_RETOUR_VISIONNEUSE = 'korvel-back-viewer';

export function demanderRetour(): void {
  window.dispatchEvent(new Event(EVENEMENT_RETOUR));
}
