import { describe, expect, it } from 'vitest';
import { demarrerMinuteries, type EnvironnementMinuteries } from './minuteries-secondaire';
import type { SessionSecondaire } from './session-secondaire';

// A page whose clock, timers, input and visibility the test moves by hand.
function pageSimulee() {
  let maintenant = 0;
  const minuteries: { action: () => void; periode: number; prochain: number }[] = [];
  let activite: () => void = () => undefined;
  let visibilite: (visible: boolean) => void = () => undefined;
  const environnement: EnvironnementMinuteries = {
    maintenant: () => maintenant,
    repeter: (action, periode) => {
      minuteries.push({ action, periode, prochain: maintenant + periode });
      return () => undefined;
    },
    surActivite: (action) => {
      activite = action;
      return () => undefined;
    },
    surVisibilite: (action) => {
      visibilite = action;
      return () => undefined;
    },
  };
  return {
    environnement,
    avancer: (ms: number) => {
      const fin = maintenant + ms;
      for (;;) {
        const suivante = minuteries.filter((m) => m.prochain <= fin).sort((a, b) => a.prochain - b.prochain)[0];
        if (!suivante) break;
        maintenant = suivante.prochain;
        suivante.prochain += suivante.periode;
        suivante.action();
      }
      maintenant = fin;
    },
    toucher: () => {
      activite();
    },
    montrer: (visible: boolean) => {
      visibilite(visible);
    },
    // Timers of a hidden page may not run at all: the clock moves without them.
    sauterA: (ms: number) => {
      maintenant = ms;
    },
  };
}

function sessionEspionne() {
  const fins: [string, boolean][] = [];
  let battements = 0;
  const session = {
    battement: () => {
      battements += 1;
      return Promise.resolve();
    },
    terminer: (message: string, serveur: boolean) => {
      fins.push([message, serveur]);
      return Promise.resolve();
    },
  } as unknown as SessionSecondaire;
  return { session, fins, battements: () => battements };
}

describe("horloges d'une session d'appareil secondaire", () => {
  it('échange toutes les 4 secondes et ferme la session après 5 minutes sans toucher la page', () => {
    const page = pageSimulee();
    const { session, fins, battements } = sessionEspionne();
    demarrerMinuteries(session, page.environnement);
    page.avancer(200_000);
    page.toucher();
    page.avancer(290_000);
    expect(fins).toEqual([]);
    // The check runs every 15 seconds: the next one after the limit is at 510 s.
    page.avancer(20_000);
    expect(fins).toEqual([["Session Wi-Fi expirée après 5 minutes d'inactivité.", true]]);
    expect(battements()).toBe(Math.floor(510_000 / 4_000));
  });

  it.each([
    [299_999, []],
    [300_000, [["Session Wi-Fi fermée après 5 minutes d'inactivité.", true]]],
  ])('ferme la session au retour d’arrière-plan après %i ms', (absence, attendu) => {
    const page = pageSimulee();
    const { session, fins } = sessionEspionne();
    demarrerMinuteries(session, page.environnement);
    page.montrer(false);
    page.sauterA(absence);
    page.montrer(true);
    expect(fins).toEqual(attendu);
  });
});
