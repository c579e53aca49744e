import { describe, expect, it } from 'vitest';
import { calendrierDateOuvert, signalerCalendrierOuvert } from './calendrier-ouvert';

describe('calendrierDateOuvert', () => {
  it('reste vrai tant qu’un calendrier est ouvert, même fermé deux fois', () => {
    expect(calendrierDateOuvert()).toBe(false);
    const fermerPremier = signalerCalendrierOuvert();
    const fermerSecond = signalerCalendrierOuvert();
    fermerPremier();
    fermerPremier();
    expect(calendrierDateOuvert()).toBe(true);
    fermerSecond();
    expect(calendrierDateOuvert()).toBe(false);
  });
});
