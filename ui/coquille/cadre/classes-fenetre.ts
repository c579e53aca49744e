// The root element's classes that follow the window: the phone profile and the on-screen
// keyboard. Re-evaluated on every resize, orientation change and focus move.
import { clavierOuvert, DELAI_SORTIE_FOCUS_MS, profilTelephone } from './disposition';

export const CLASSE_PROFIL_TELEPHONE = 'korvel-apk-phone';
export const CLASSE_CLAVIER_OUVERT = 'korvel-kb-open';

const pointeurGrossier = () => window.matchMedia('(pointer: coarse)').matches;

export function estProfilTelephone(): boolean {
  return profilTelephone({
    largeur: window.innerWidth,
    hauteur: window.innerHeight,
    pointeurGrossier: pointeurGrossier(),
  });
}

function evaluer(): void {
  const racine = document.documentElement;
  racine.classList.toggle(CLASSE_PROFIL_TELEPHONE, estProfilTelephone());
  const actif = document.activeElement;
  const focus =
    actif instanceof HTMLElement && actif !== document.body
      ? { balise: actif.tagName, type: actif.getAttribute('type') ?? undefined }
      : undefined;
  const hauteurVisible = window.visualViewport?.height ?? window.innerHeight;
  racine.classList.toggle(
    CLASSE_CLAVIER_OUVERT,
    clavierOuvert({ largeur: window.innerWidth, hauteur: window.innerHeight, hauteurVisible }, focus),
  );
}

export function suivreClassesFenetre(): () => void {
  let minuteur: ReturnType<typeof setTimeout> | undefined;
  // Focus leaving one field often enters the next one: wait before deciding the keyboard closed.
  const apresSortie = () => {
    clearTimeout(minuteur);
    minuteur = setTimeout(evaluer, DELAI_SORTIE_FOCUS_MS);
  };
  const abonnements: [EventTarget | undefined | null, string, () => void][] = [
    [window, 'resize', evaluer],
    [window, 'orientationchange', evaluer],
    [window.visualViewport, 'resize', evaluer],
    [document, 'focusin', evaluer],
    [document, 'focusout', apresSortie],
  ];
  for (const [cible, type, ecouteur] of abonnements) cible?.addEventListener(type, ecouteur);
  evaluer();
  return () => {
    clearTimeout(minuteur);
    for (const [cible, type, ecouteur] of abonnements) cible?.removeEventListener(type, ecouteur);
  };
}
