// Drives the real program's window: a private X display (Xvfb) with a window manager, and
// WebKitWebDriver, which starts the program with "--automation" for each session.
import { execFile, spawn, type ChildProcess } from 'node:child_process';
import { promisify } from 'node:util';
import { createServer, type AddressInfo } from 'node:net';
import { PROGRAMME } from './chemins';
import { enPng, lirePpm, memePage } from './images-fenetre';

const DELAI_SESSION_MS = 30_000;
const DELAI_PILOTE_MS = 10_000;
const PAS_ATTENTE_MS = 100;
const TITRE_FENETRE = 'KORVEL Scenarel Pro';
// A window still changing after this many grabs is animating, which no screen here does.
const CAPTURES_MAX = 20;

const executerFichier = promisify(execFile);

export async function executerCommande(programme: string, args: string[], affichage: Affichage): Promise<Buffer> {
  const { stdout } = await executerFichier(programme, args, {
    env: { ...process.env, ...affichage.environnement },
    encoding: 'buffer',
    maxBuffer: 64 * 1024 * 1024,
  });
  return stdout;
}

export interface Affichage {
  display: string;
  // DISPLAY and a private session bus: the program's one-instance rule lives on that bus, so tests
  // never meet a copy of the program that a person has open.
  environnement: Record<string, string>;
  arreter: () => Promise<void>;
}

function arreterProcessus(processus: ChildProcess): Promise<void> {
  if (processus.exitCode !== null || processus.signalCode !== null) return Promise.resolve();
  return new Promise((resolve) => {
    processus.once('exit', () => {
      resolve();
    });
    processus.kill('SIGTERM');
  });
}

// Xvfb chooses a free display number and writes it on the descriptor given to -displayfd.
export async function demarrerAffichage(largeur = 1600, hauteur = 1000): Promise<Affichage> {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${largeur}x${hauteur}x24`, '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
  });
  const numero = await new Promise<string>((resolve, reject) => {
    let lu = '';
    xvfb.stdio[3]?.on('data', (morceau: Buffer) => {
      lu += morceau.toString();
      if (lu.includes('\n')) resolve(lu.trim());
    });
    xvfb.once('exit', (code) => {
      reject(new Error(`Xvfb s'est arrêté (code ${String(code)})`));
    });
  });
  const display = `:${numero}`;
  const gestionnaire = spawn('openbox', [], { env: { ...process.env, DISPLAY: display }, stdio: 'ignore' });
  const bus = spawn('dbus-daemon', ['--session', '--nofork', '--print-address=1'], {
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  const adresseBus = await new Promise<string>((resolve, reject) => {
    let lu = '';
    bus.stdout.on('data', (morceau: Buffer) => {
      lu += morceau.toString();
      if (lu.includes('\n')) resolve(lu.trim());
    });
    bus.once('exit', (code) => {
      reject(new Error(`dbus-daemon s'est arrêté (code ${String(code)})`));
    });
  });
  return {
    display,
    environnement: { DISPLAY: display, DBUS_SESSION_BUS_ADDRESS: adresseBus },
    arreter: async () => {
      await arreterProcessus(bus);
      await arreterProcessus(gestionnaire);
      await arreterProcessus(xvfb);
    },
  };
}

function portLibre(): Promise<number> {
  return new Promise((resolve, reject) => {
    const serveur = createServer();
    serveur.once('error', reject);
    serveur.listen(0, '127.0.0.1', () => {
      const { port } = serveur.address() as AddressInfo;
      serveur.close(() => {
        resolve(port);
      });
    });
  });
}

interface ReponseWebDriver<T> {
  value: T;
}

export interface Rectangle {
  x: number;
  y: number;
  width: number;
  height: number;
}

export interface SessionFenetre {
  executer: <T>(script: string, ...args: unknown[]) => Promise<T>;
  // The script's last argument is the callback that ends it; a promise-returning bridge call fits here.
  executerAsync: <T>(script: string, ...args: unknown[]) => Promise<T>;
  attendre: (expression: string, delaiMs?: number) => Promise<void>;
  cliquer: (selecteur: string) => Promise<void>;
  // WebDriver input sources (keys, pointer) played in one go, as a person would type or click.
  actions: (sources: readonly unknown[]) => Promise<void>;
  capture: () => Promise<Buffer>;
  rectangle: () => Promise<Rectangle>;
  redimensionner: (largeur: number, hauteur: number) => Promise<Rectangle>;
  fermer: () => Promise<void>;
}

export interface OptionsProgramme {
  affichage: Affichage;
  // Environment of the program: LOCALAPPDATA, USERPROFILE and the like point into test folders.
  environnement: Record<string, string>;
  // Another program driven the same way (the benchmarks' bare window); the program itself by default.
  programme?: string;
}

export async function ouvrirProgramme({
  affichage,
  environnement,
  programme = PROGRAMME,
}: OptionsProgramme): Promise<SessionFenetre> {
  const port = await portLibre();
  const pilote = spawn('WebKitWebDriver', [`--port=${port}`], {
    env: { ...process.env, ...environnement, ...affichage.environnement },
    stdio: 'ignore',
  });
  const base = `http://127.0.0.1:${port}`;

  async function requete<T>(methode: string, chemin: string, corps?: unknown, delaiMs = DELAI_SESSION_MS): Promise<T> {
    const reponse = await fetch(base + chemin, {
      method: methode,
      headers: { 'Content-Type': 'application/json' },
      body: corps === undefined ? undefined : JSON.stringify(corps),
      signal: AbortSignal.timeout(delaiMs),
    });
    const json = (await reponse.json()) as ReponseWebDriver<T>;
    if (!reponse.ok) throw new Error(`WebDriver ${methode} ${chemin} : ${JSON.stringify(json.value)}`);
    return json.value;
  }

  const limite = Date.now() + DELAI_PILOTE_MS;
  for (;;) {
    try {
      await requete('GET', '/status', undefined, 1000);
      break;
    } catch (erreur) {
      if (Date.now() > limite) {
        await arreterProcessus(pilote);
        throw erreur;
      }
      await new Promise((r) => setTimeout(r, PAS_ATTENTE_MS));
    }
  }

  let sessionId: string;
  try {
    // Without automation allowed by the program this request would never answer: hence the time-out.
    const session = await requete<{ sessionId: string }>('POST', '/session', {
      capabilities: {
        alwaysMatch: { 'webkitgtk:browserOptions': { binary: programme, args: ['--automation'] } },
      },
    });
    sessionId = session.sessionId;
  } catch (erreur) {
    await arreterProcessus(pilote);
    throw erreur;
  }
  const s = `/session/${sessionId}`;

  const executer = <T>(script: string, ...args: unknown[]) => requete<T>('POST', `${s}/execute/sync`, { script, args });
  return {
    executer,
    executerAsync: <T>(script: string, ...args: unknown[]) =>
      requete<T>('POST', `${s}/execute/async`, { script, args }),
    attendre: async (expression, delaiMs = 15_000) => {
      const fin = Date.now() + delaiMs;
      while (!(await executer<boolean>(`return Boolean(${expression});`))) {
        if (Date.now() > fin) throw new Error(`Attente dépassée : ${expression}`);
        await new Promise((r) => setTimeout(r, PAS_ATTENTE_MS));
      }
    },
    cliquer: async (selecteur) => {
      const element = await requete<Record<string, string>>('POST', `${s}/element`, {
        using: 'css selector',
        value: selecteur,
      });
      const [identifiant] = Object.values(element);
      await requete('POST', `${s}/element/${identifiant ?? ''}/click`, {});
    },
    actions: async (sources) => {
      await requete('POST', `${s}/actions`, { actions: sources });
      await requete('DELETE', `${s}/actions`);
    },
    // The X server's own pixels of the window, what a person sees, decorations aside: taken once
    // two grabs in a row show the same page, so that a layout still being painted after a resize
    // is not kept.
    capture: async () => {
      const identifiant = (
        await executerCommande('xdotool', ['search', '--onlyvisible', '--name', TITRE_FENETRE], affichage)
      )
        .toString()
        .trim()
        .split('\n')[0];
      const saisir = async () =>
        lirePpm(
          await executerCommande('import', ['-window', identifiant ?? '', '-strip', '-depth', '8', 'ppm:-'], affichage),
        );
      let precedente = await saisir();
      for (let essai = 1; essai < CAPTURES_MAX; essai += 1) {
        const image = await saisir();
        if (memePage(image, precedente)) return enPng(image);
        precedente = image;
      }
      throw new Error(`La fenêtre change encore après ${String(CAPTURES_MAX)} captures.`);
    },
    rectangle: () => requete<Rectangle>('GET', `${s}/window/rect`),
    redimensionner: (width, height) => requete<Rectangle>('POST', `${s}/window/rect`, { width, height }),
    fermer: async () => {
      await requete('DELETE', s).catch(() => undefined);
      await arreterProcessus(pilote);
    },
  };
}
