// The page's side of the derivation worker: one worker, started on first use (only on pages
// without WebCrypto), answering requests in order.
import { texteErreur } from '../commun/erreurs';
import type { DemandeDerivation } from './derivation-commune';
import type { ReponseDerivation, RequeteDerivation } from './protocole-derivation';

export type FabriqueTravailleur = () => Pick<Worker, 'postMessage' | 'addEventListener' | 'terminate'>;

interface Attente {
  resoudre: (cle: string) => void;
  rejeter: (erreur: Error) => void;
}

// Written out in full so that the bundler sees the worker and builds it as its own file.
const fabriqueParDefaut: FabriqueTravailleur = () =>
  new Worker(new URL('./derivation.worker.ts', import.meta.url), { type: 'module' });

let travailleur: ReturnType<FabriqueTravailleur> | undefined;
const attentes = new Map<number, Attente>();
let prochainNumero = 1;

// A worker that failed (its script could not load, or it died) is dropped with every pending
// request, so that the next check starts a fresh one instead of waiting forever.
function abandonner(erreur: Error): void {
  travailleur?.terminate();
  travailleur = undefined;
  const enAttente = [...attentes.values()];
  attentes.clear();
  for (const attente of enAttente) attente.rejeter(erreur);
}

function recevoir(reponse: ReponseDerivation): void {
  const attente = attentes.get(reponse.numero);
  if (!attente) return;
  attentes.delete(reponse.numero);
  if ('cle' in reponse) attente.resoudre(reponse.cle);
  else attente.rejeter(new Error(reponse.erreur));
}

function travailleurPret(fabrique: FabriqueTravailleur): ReturnType<FabriqueTravailleur> {
  if (travailleur) return travailleur;
  const nouveau = fabrique();
  nouveau.addEventListener('message', (evenement: MessageEvent<ReponseDerivation>) => {
    recevoir(evenement.data);
  });
  nouveau.addEventListener('error', () => {
    abandonner(new Error('Le calcul sécurisé a échoué dans ce navigateur.'));
  });
  travailleur = nouveau;
  return nouveau;
}

export function deriverDansTravailleur(
  demande: DemandeDerivation,
  fabrique: FabriqueTravailleur = fabriqueParDefaut,
): Promise<string> {
  return new Promise((resoudre, rejeter) => {
    const numero = prochainNumero++;
    attentes.set(numero, { resoudre, rejeter });
    const requete: RequeteDerivation = { numero, ...demande };
    try {
      travailleurPret(fabrique).postMessage(requete);
    } catch (erreur) {
      abandonner(new Error(texteErreur(erreur)));
    }
  });
}

// For tests: forget the worker so that the next request builds one from the given factory.
export function oublierTravailleurDerivation(): void {
  travailleur?.terminate();
  travailleur = undefined;
  attentes.clear();
}
