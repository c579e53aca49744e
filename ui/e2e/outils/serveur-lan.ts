// The windowless local network server (korvel-lan), driven through its JSON lines like the
// program's bridge drives the server in the window.
import { spawn } from 'node:child_process';
import { createInterface } from 'node:readline';
import { SERVEUR_LAN } from './chemins';

export interface ServeurLan {
  commande: <T>(commande: string, args?: Record<string, unknown>) => Promise<T>;
  arreter: () => Promise<void>;
  // Ends the process at once, as a crash or a closed program would: nothing runs at its end.
  tuer: () => Promise<void>;
}

export function lancerServeurLan(environnement: Record<string, string>): ServeurLan {
  const processus = spawn(SERVEUR_LAN, [], {
    env: { ...process.env, ...environnement },
    stdio: ['pipe', 'pipe', 'inherit'],
  });
  const lignes = createInterface({ input: processus.stdout })[Symbol.asyncIterator]();
  return {
    commande: async <T>(commande: string, args: Record<string, unknown> = {}) => {
      processus.stdin.write(`${JSON.stringify({ commande, args })}\n`);
      const { value } = (await lignes.next()) as { value: string };
      const reponse = JSON.parse(value) as { ok: boolean; reponse?: T; erreur?: string };
      if (!reponse.ok) throw new Error(reponse.erreur);
      return reponse.reponse as T;
    },
    arreter: () =>
      new Promise((resolve) => {
        processus.once('exit', () => {
          resolve();
        });
        processus.stdin.end();
      }),
    tuer: () =>
      new Promise((resolve) => {
        processus.once('exit', () => {
          resolve();
        });
        processus.kill('SIGKILL');
      }),
  };
}
