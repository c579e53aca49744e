// The devices the shell can hand its screens, built once at start-up: this device as it really is,
// and training on this device (always its own database, even on a secondary device, with the same
// screens and menus as the device it runs on).
import type { Appareil } from '../../core/appareil/appareil';
import { creerAppareilLocal, DROITS_PRINCIPAL } from '../../core/appareil/appareil-local';
import { creerAppareilSecondaire, DROITS_SECONDAIRE } from '../../core/appareil/appareil-secondaire';
import type { SessionSecondaire } from '../../team/session-secondaire';

export interface AppareilsPoste {
  readonly reel: Appareil;
  readonly formation: Appareil;
}

export function appareilsPrincipal(): AppareilsPoste {
  return {
    reel: creerAppareilLocal({ poste: 'principal', formation: false, peut: DROITS_PRINCIPAL }),
    formation: creerAppareilLocal({ poste: 'principal', formation: true, peut: DROITS_PRINCIPAL }),
  };
}

export function appareilsSecondaire(session: SessionSecondaire): AppareilsPoste {
  return {
    reel: creerAppareilSecondaire({
      tables: () => session.etat().tables,
      envoyer: session.muter,
      rafraichir: session.rafraichir,
      abonner: (ecouteur) => session.abonner(ecouteur),
    }),
    formation: creerAppareilLocal({
      poste: 'secondaire',
      formation: true,
      peut: { ...DROITS_SECONDAIRE, viaMaitre: false },
    }),
  };
}
