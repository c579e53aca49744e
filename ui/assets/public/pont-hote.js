// Injected by the native host into its own window before the page's scripts run.
// It turns the window's message channel into one promise-returning invoke function: WebKit's
// script message handler answers each message itself; WebView2's web messages carry no answer, so
// each call is numbered and the host's message with that number settles it.
(() => {
  const installer = (invoke) => {
    // The host pushes events (a download's progress) through this receiver; pages listen on window.
    const evenement = (nom, detail) => window.dispatchEvent(new CustomEvent(String(nom), { detail }));
    Object.defineProperty(window, '__KORVEL_INTERNALS__', { value: Object.freeze({ invoke, evenement }) });
    Object.defineProperty(window, '__KORVEL__', { value: Object.freeze({ core: Object.freeze({ invoke }) }) });
  };
  const message = (commande, args) => ({ commande: String(commande), args: args === undefined ? {} : args });

  const webkit = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.korvel;
  if (webkit) {
    installer(async (commande, args) => JSON.parse(await webkit.postMessage(message(commande, args))));
    return;
  }
  const webview = window.chrome && window.chrome.webview;
  if (!webview || window !== window.top) return;
  const enAttente = new Map();
  let dernierNumero = 0;
  webview.addEventListener('message', (evenement) => {
    const reponse = evenement.data;
    const appel = reponse && enAttente.get(reponse.korvel);
    if (!appel) return;
    enAttente.delete(reponse.korvel);
    if (reponse.ok) appel.resoudre(JSON.parse(reponse.texte));
    else appel.rejeter(new Error(reponse.erreur));
  });
  installer(
    (commande, args) =>
      new Promise((resoudre, rejeter) => {
        dernierNumero += 1;
        enAttente.set(dernierNumero, { resoudre, rejeter });
        webview.postMessage({ korvel: dernierNumero, ...message(commande, args) });
      }),
  );
})();
