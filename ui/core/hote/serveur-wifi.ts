// The page's side of the local network server's commands. Inside the program's window each one
// calls the host; in a plain browser (the page opened without the program) each answers what the
// screens can work with, so that nothing there waits on a server that cannot exist.
import contrats from '../../../config/contrats.json' with { type: 'json' };
import { appelHote, type ReponseDe, type StatutServeurWifi } from './commandes';

export const PORT_SERVEUR_WIFI = contrats.reseauLocal.portParDefaut;

export type TirageWifiBrut = ReponseDe<'tirer_mutations_wifi'>;

// The status while nothing runs: the start-up value, and what every stop leaves behind.
export function statutParDefaut(urlBase = ''): StatutServeurWifi {
  return { actif: false, ip: '127.0.0.1', port: PORT_SERVEUR_WIFI, url_base: urlBase, sessions: [], revision: 0 };
}

function originePage(): string {
  return typeof location === 'undefined' ? '' : location.origin;
}

/** A rejection is thrown with the host's own French text. */
export async function demarrerServeurWifi(
  snapshotJson: string,
  port: number = PORT_SERVEUR_WIFI,
): Promise<StatutServeurWifi> {
  const appeler = appelHote();
  if (!appeler) return statutParDefaut(originePage());
  return appeler('demarrer_serveur_wifi', { port, snapshotJson });
}

export async function arreterServeurWifi(): Promise<{ ok: true }> {
  await appelHote()?.('arreter_serveur_wifi', {});
  return { ok: true };
}

/** Never rejects: a status that cannot be read is the stopped one. */
export async function etatServeurWifi(): Promise<StatutServeurWifi> {
  const appeler = appelHote();
  if (!appeler) return statutParDefaut();
  try {
    return await appeler('etat_serveur_wifi', {});
  } catch {
    return statutParDefaut();
  }
}

export async function majSnapshotWifi(snapshotJson: string): Promise<{ ok: boolean; revision: number }> {
  const appeler = appelHote();
  if (!appeler) return { ok: false, revision: 0 };
  return appeler('maj_snapshot_wifi', { snapshotJson });
}

export async function tirerMutationsWifi(): Promise<TirageWifiBrut> {
  const appeler = appelHote();
  if (!appeler) return { mutations: [], comptes_maj: null, invitations_maj: null, sessions: [], revision: 0 };
  return appeler('tirer_mutations_wifi', {});
}

export async function revoquerSessionWifi(token: string): Promise<{ ok: true }> {
  await appelHote()?.('revoquer_session_wifi', { token });
  return { ok: true };
}
