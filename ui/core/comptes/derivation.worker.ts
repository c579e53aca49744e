// Runs the derivation away from the page's thread: 600,000 iterations in JavaScript take seconds
// on a phone, and the lock screen must keep drawing and turning its spinner meanwhile.
import { deriverCleLogicielle } from './derivation-logicielle';
import { traiterRequeteDerivation } from './protocole-derivation';

globalThis.addEventListener('message', (evenement: MessageEvent<unknown>) => {
  globalThis.postMessage(traiterRequeteDerivation(evenement.data, deriverCleLogicielle));
});
