import { describe, expect, it } from 'vitest';
import { stockageMemoire } from '../donnees/stockage-memoire';
import { sha256Hex } from '../journal/empreinte';
import { CLE_SESSION_UID } from '../donnees/cles-stockage';
import type { Compte } from './compte';
import { creerControleurVerrou } from './etat-verrou';
import {
  RAISON_ARRIERE_PLAN,
  RAISON_INACTIVITE,
  surveillerActivite,
  type EnvironnementSurveillance,
} from './verrouillage-auto';

const MINUTE = 60_000;
const SECONDE = 1000;

// A window whose clock, timer, presses and visibility the test drives.
function fenetreSimulee() {
  let maintenant = 0;
  let minuterie: { action: () => void; intervalle: number; prochaine: number } | undefined;
  let surActivite: (() => void) | undefined;
  let surVisibilite: ((masquee: boolean) => void) | undefined;
  let minuteriesSuspendues = false;

  const env: EnvironnementSurveillance = {
    maintenant: () => maintenant,
    repeter: (action, intervalle) => {
      minuterie = { action, intervalle, prochaine: maintenant + intervalle };
      return () => {
        minuterie = undefined;
      };
    },
    ecouterActivite: (action) => {
      surActivite = action;
      return () => {
        surActivite = undefined;
      };
    },
    ecouterVisibilite: (action) => {
      surVisibilite = action;
      return () => {
        surVisibilite = undefined;
      };
    },
  };

  return {
    env,
    avancer(ms: number) {
      const fin = maintenant + ms;
      while (!minuteriesSuspendues && minuterie && minuterie.prochaine <= fin) {
        maintenant = minuterie.prochaine;
        minuterie.prochaine += minuterie.intervalle;
        minuterie.action();
      }
      maintenant = fin;
    },
    appuyer: () => surActivite?.(),
    masquer(suspendre: boolean) {
      minuteriesSuspendues = suspendre;
      surVisibilite?.(true);
    },
    montrer() {
      minuteriesSuspendues = false;
      surVisibilite?.(false);
      // A suspended timer catches up once, at the return.
      if (minuterie && minuterie.prochaine <= maintenant) {
        minuterie.prochaine = maintenant + minuterie.intervalle;
        minuterie.action();
      }
    },
    surveillee: () => minuterie !== undefined || surActivite !== undefined || surVisibilite !== undefined,
  };
}

function demarrer() {
  const fenetre = fenetreSimulee();
  const verrous: string[] = [];
  const arreter = surveillerActivite(fenetre.env, (raison) => verrous.push(raison));
  return { fenetre, verrous, arreter };
}

describe('verrouillage automatique', () => {
  it('verrouille dans les 15 secondes qui suivent 15 minutes sans appui, une seule fois', () => {
    const { fenetre, verrous } = demarrer();
    fenetre.avancer(15 * MINUTE - SECONDE);
    expect(verrous).toEqual([]);
    fenetre.avancer(15 * SECONDE);
    expect(verrous).toEqual([RAISON_INACTIVITE]);
    fenetre.avancer(60 * MINUTE);
    expect(verrous).toHaveLength(1);
    expect(fenetre.surveillee()).toBe(false);
  });

  it('chaque appui repart de zéro', () => {
    const { fenetre, verrous } = demarrer();
    for (let i = 0; i < 8; i++) {
      fenetre.avancer(14 * MINUTE);
      fenetre.appuyer();
    }
    expect(verrous).toEqual([]);
    fenetre.avancer(15 * MINUTE + 15 * SECONDE);
    expect(verrous).toEqual([RAISON_INACTIVITE]);
  });

  it.each([
    ["minuteries actives pendant l'absence : par l'inactivité", false, RAISON_INACTIVITE],
    ['minuteries suspendues : au retour, par l’arrière-plan', true, RAISON_ARRIERE_PLAN],
  ])('masquée 16 minutes juste après un appui, %s', (_, suspendre, raison) => {
    const { fenetre, verrous } = demarrer();
    fenetre.avancer(30 * SECONDE);
    fenetre.appuyer();
    fenetre.masquer(suspendre);
    fenetre.avancer(16 * MINUTE);
    fenetre.montrer();
    expect(verrous).toEqual([raison]);
  });

  it('masquée 14 minutes juste après un appui : pas de verrou, ni au retour ni au contrôle suivant', () => {
    const { fenetre, verrous } = demarrer();
    fenetre.appuyer();
    fenetre.masquer(true);
    fenetre.avancer(14 * MINUTE);
    fenetre.montrer();
    fenetre.avancer(30 * SECONDE);
    expect(verrous).toEqual([]);
  });

  it('un verrouillage manuel arrête la surveillance', () => {
    const { fenetre, verrous, arreter } = demarrer();
    arreter();
    fenetre.avancer(60 * MINUTE);
    expect(verrous).toEqual([]);
    expect(fenetre.surveillee()).toBe(false);
  });
});

describe("l'état de verrouillage offert à la coquille", () => {
  const AWA = { id: 'awa', identifiant: 'Awa', actif: true, role: 'proprietaire' } as Compte;

  it('déverrouille, verrouille après 15 minutes sans appui et ferme la session de la fenêtre', async () => {
    const fenetre = fenetreSimulee();
    const session = { fenetre: stockageMemoire(), persistant: stockageMemoire(), empreinte: sha256Hex };
    const controleur = creerControleurVerrou(
      { compte: null, verrouille: true, raison: 'Saisissez…' },
      { session, surveillance: fenetre.env },
    );
    const vus: boolean[] = [];
    controleur.abonner((etat) => vus.push(etat.verrouille));

    await controleur.deverrouiller(AWA);
    expect(controleur.etat()).toEqual({ compte: AWA, verrouille: false, raison: '' });
    expect(session.fenetre.valeurs.get(CLE_SESSION_UID)).toBe('awa');

    fenetre.avancer(15 * MINUTE + 15 * SECONDE);
    expect(controleur.etat()).toEqual({ compte: null, verrouille: true, raison: RAISON_INACTIVITE });
    expect(session.fenetre.valeurs.size).toBe(0);
    expect(session.persistant.valeurs.size).toBe(0);
    expect(vus).toEqual([false, true]);
  });
});
