// Injected by the native host into its own window before the page's scripts run.
// It turns the window's message channel into one promise-returning invoke function.
(() => {
  const canal = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.korvel;
  if (!canal) return;
  const invoke = async (commande, args) => {
    const texte = await canal.postMessage({ commande: String(commande), args: args === undefined ? {} : args });
    return JSON.parse(texte);
  };
  // The host pushes events (a download's progress) through this receiver; pages listen on window.
  const evenement = (nom, detail) => window.dispatchEvent(new CustomEvent(String(nom), { detail }));
  Object.defineProperty(window, '__KORVEL_INTERNALS__', { value: Object.freeze({ invoke, evenement }) });
  Object.defineProperty(window, '__KORVEL__', { value: Object.freeze({ core: Object.freeze({ invoke }) }) });
})();
