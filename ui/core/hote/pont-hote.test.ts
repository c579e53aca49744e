// The bridge script the host injects into its window, run as the window runs it, against the two
// message channels it knows: WebKit's answering handler and WebView2's one-way web messages.
import { readFileSync } from 'node:fs';
import { runInNewContext } from 'node:vm';
import { describe, expect, it } from 'vitest';
import type { InvoquerCommande } from './pont';

const SCRIPT = readFileSync(new URL('../../assets/public/pont-hote.js', import.meta.url), 'utf8');

interface FenetreFactice {
  top?: unknown;
  webkit?: unknown;
  chrome?: unknown;
  dispatchEvent: (evenement: unknown) => boolean;
  __KORVEL__?: { core: { invoke: InvoquerCommande } };
}

function executerScript(fenetre: FenetreFactice): InvoquerCommande | undefined {
  fenetre.top ??= fenetre;
  runInNewContext(SCRIPT, { window: fenetre, CustomEvent });
  return fenetre.__KORVEL__?.core.invoke;
}

function webviewFactice() {
  const envoyes: { korvel: number; commande: string; args: unknown }[] = [];
  let ecouteur: ((evenement: { data: unknown }) => void) | undefined;
  const webview = {
    postMessage: (message: (typeof envoyes)[number]) => envoyes.push(message),
    addEventListener: (nom: string, fonction: typeof ecouteur) => {
      if (nom === 'message') ecouteur = fonction;
    },
  };
  const repondre = (data: unknown) => ecouteur?.({ data });
  return { webview, envoyes, repondre };
}

describe('script du pont dans une fenêtre WebView2', () => {
  it('règle chaque appel par la réponse qui porte son numéro, dans n’importe quel ordre', async () => {
    const { webview, envoyes, repondre } = webviewFactice();
    const invoke = executerScript({ chrome: { webview }, dispatchEvent: () => true });
    if (!invoke) throw new Error('pont absent');

    const lent = invoke('telecharger_maj', { url: 'https://korvel.cg/x.exe' });
    const refuse = invoke('enregistrer_fichier_local', {});
    const rapide = invoke('etat_serveur_wifi');
    expect(envoyes.map((m) => [m.commande, m.args])).toEqual([
      ['telecharger_maj', { url: 'https://korvel.cg/x.exe' }],
      ['enregistrer_fichier_local', {}],
      ['etat_serveur_wifi', {}],
    ]);
    const [nLent, nRefuse, nRapide] = envoyes.map((m) => m.korvel);
    expect(new Set([nLent, nRefuse, nRapide]).size).toBe(3);

    repondre({ korvel: 999, ok: true, texte: '"étranger"' });
    repondre('pas une réponse');
    repondre({ korvel: nRapide, ok: true, texte: '{"actif":false,"nom":"Hélène"}' });
    repondre({ korvel: nRefuse, ok: false, erreur: 'Nom de fichier invalide.' });
    repondre({ korvel: nLent, ok: true, texte: 'null' });

    await expect(rapide).resolves.toEqual({ actif: false, nom: 'Hélène' });
    await expect(refuse).rejects.toThrow('Nom de fichier invalide.');
    await expect(lent).resolves.toBeNull();
  });

  it('n’offre rien à un cadre de la page ni à une page sans canal', () => {
    const { webview } = webviewFactice();
    expect(executerScript({ chrome: { webview }, top: {}, dispatchEvent: () => true })).toBeUndefined();
    expect(executerScript({ dispatchEvent: () => true })).toBeUndefined();
  });

  it('garde la réponse du gestionnaire WebKit', async () => {
    const messages: unknown[] = [];
    const korvel = { postMessage: (m: unknown) => (messages.push(m), Promise.resolve('[1,"deux"]')) };
    const invoke = executerScript({ webkit: { messageHandlers: { korvel } }, dispatchEvent: () => true });
    await expect(invoke?.('lire', { a: 1 })).resolves.toEqual([1, 'deux']);
    expect(messages).toEqual([{ commande: 'lire', args: { a: 1 } }]);
  });
});
