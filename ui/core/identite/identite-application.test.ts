import { describe, expect, it } from 'vitest';
import { identiteApplication } from './identite-application';

describe('identiteApplication', () => {
  it('nomme ce produit, son paquet et sa version', () => {
    expect(identiteApplication).toMatchObject({
      nom: 'KORVEL Scenarel Pro',
      identifiantPaquet: 'com.korvel.scenarel',
      version: '2.1.0',
      codeCourt: 'THE',
    });
    expect(identiteApplication.version).toMatch(/^\d+\.\d+\.\d+$/);
    expect(identiteApplication.finalite).toMatch(/^Metteur en scène .* les subventions\.$/);
  });
});
