import { describe, expect, it } from 'vitest';
import { uneALaFois } from './une-a-la-fois';

function actionRetenue() {
  let liberer: (valeur: string) => void = () => undefined;
  let appels = 0;
  const action = () => {
    appels += 1;
    return new Promise<string>((resolve) => {
      liberer = resolve;
    });
  };
  return {
    action,
    liberer: (valeur: string) => {
      liberer(valeur);
    },
    appels: () => appels,
  };
}

describe('uneALaFois', () => {
  it('ignore une seconde demande pendant la première, signale le début et la fin, puis accepte la suivante', async () => {
    const retenue = actionRetenue();
    const etats: boolean[] = [];
    const unique = uneALaFois(retenue.action, (enCours) => etats.push(enCours));

    const premiere = unique.lancer();
    const seconde = unique.lancer();
    expect(unique.enCours()).toBe(true);
    expect(await seconde).toBeUndefined();
    retenue.liberer('fait');
    expect(await premiere).toBe('fait');
    expect(retenue.appels()).toBe(1);
    expect(etats).toEqual([true, false]);

    const troisieme = unique.lancer();
    retenue.liberer('encore');
    expect(await troisieme).toBe('encore');
    expect(retenue.appels()).toBe(2);
  });

  it('se libère quand l’action échoue, et laisse passer l’erreur', async () => {
    const unique = uneALaFois(() => Promise.reject(new Error('base indisponible')));
    await expect(unique.lancer()).rejects.toThrow('base indisponible');
    expect(unique.enCours()).toBe(false);
  });
});
