// Access to the native host's named commands. Inside the program's window the host injects an
// invoke function; a page served to a browser by the local network server has none.

export type ValeurJson = null | boolean | number | string | ValeurJson[] | { [cle: string]: ValeurJson };
export type ArgumentsCommande = Record<string, ValeurJson>;
export type InvoquerCommande = (commande: string, args?: ArgumentsCommande) => Promise<ValeurJson>;

interface ObjetHote {
  invoke?: InvoquerCommande;
}

declare global {
  interface Window {
    __KORVEL__?: { core?: ObjetHote };
    __KORVEL_INTERNALS__?: ObjetHote;
  }
}

export function pontHote(): InvoquerCommande | undefined {
  if (typeof window === 'undefined') return undefined;
  return window.__KORVEL__?.core?.invoke ?? window.__KORVEL_INTERNALS__?.invoke;
}

export function supportNatif(): boolean {
  return pontHote() !== undefined;
}

export function plateformeCourante(): 'windows' | 'web' {
  // Screens rely on "windows" to mean "inside the host", whatever the operating system.
  return supportNatif() ? 'windows' : 'web';
}
