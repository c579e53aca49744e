import { describe, expect, it, vi } from 'vitest';
import { lecteurMois, MOIS_GARDES } from './lecteur-mois';
import { decalerMois, type Mois } from './mois';

const DECEMBRE: Mois = { annee: 2026, mois: 12 };
const cle = ({ annee, mois }: Mois) => `${String(annee)}-${String(mois)}`;

describe('lecteur des mois de l’agenda', () => {
  it('lit chaque mois une fois et lit d’avance ses deux voisins, au passage de l’année', async () => {
    const charger = vi.fn((mois: Mois) => Promise.resolve(cle(mois)));
    const lecteur = lecteurMois(charger);
    expect(await lecteur.lire(DECEMBRE)).toBe('2026-12');
    lecteur.prechargerAutour(DECEMBRE);
    expect(await lecteur.lire(decalerMois(DECEMBRE, 1))).toBe('2027-1');
    expect(await lecteur.lire(DECEMBRE)).toBe('2026-12');
    expect(charger.mock.calls.map(([mois]) => cle(mois)).sort()).toEqual(['2026-11', '2026-12', '2027-1']);
    // Read months are given at once; a month not read yet is not.
    expect(lecteur.dejaLu(decalerMois(DECEMBRE, -1))).toBe('2026-11');
    expect(lecteur.dejaLu(decalerMois(DECEMBRE, 2))).toBeUndefined();
  });

  it('relit un mois dont la lecture a échoué, sans rejet laissé sans suite par la lecture d’avance', async () => {
    let echecs = 1;
    const charger = vi.fn((mois: Mois) =>
      echecs-- > 0 ? Promise.reject(new Error('base indisponible')) : Promise.resolve(cle(mois)),
    );
    const lecteur = lecteurMois(charger);
    lecteur.prechargerAutour(DECEMBRE);
    await expect(lecteur.lire(decalerMois(DECEMBRE, 1))).rejects.toThrow('base indisponible');
    expect(await lecteur.lire(decalerMois(DECEMBRE, 1))).toBe('2027-1');
  });

  it('ne garde que les derniers mois lus', async () => {
    const charger = vi.fn((mois: Mois) => Promise.resolve(cle(mois)));
    const lecteur = lecteurMois(charger);
    for (let rang = 0; rang <= MOIS_GARDES; rang += 1) await lecteur.lire(decalerMois(DECEMBRE, rang));
    await lecteur.lire(decalerMois(DECEMBRE, MOIS_GARDES));
    expect(charger).toHaveBeenCalledTimes(MOIS_GARDES + 1);
    await lecteur.lire(DECEMBRE);
    expect(charger).toHaveBeenCalledTimes(MOIS_GARDES + 2);
  });
});
