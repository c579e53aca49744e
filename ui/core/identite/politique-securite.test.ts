import { describe, expect, it } from 'vitest';
import { identiteConstruction as identite } from './identite-construction';
import { politiqueSecuritePage } from './politique-securite';

describe('politiqueSecuritePage', () => {
  it("reprend les directives de l'hôte et n'ajoute les WebSockets qu'à connect-src", () => {
    const politique = politiqueSecuritePage({
      politiqueSecurite: ["default-src 'self'", "connect-src 'self' http://127.0.0.1:*"],
      connexionsPageSeulement: ['ws://127.0.0.1:*'],
    });
    expect(politique).toBe("default-src 'self'; connect-src 'self' http://127.0.0.1:* ws://127.0.0.1:*");
  });

  it('autorise le site de l’éditeur avec et sans « www. », et les serveurs locaux', () => {
    const connexions = politiqueSecuritePage(identite)
      .split('; ')
      .find((d) => d.startsWith('connect-src '));
    for (const source of [
      `https://${identite.hoteSiteEditeur}`,
      `https://www.${identite.hoteSiteEditeur}`,
      'http://127.0.0.1:*',
      'http://localhost:*',
      'ws://127.0.0.1:*',
      'ws://localhost:*',
    ])
      expect(connexions?.split(' ')).toContain(source);
  });
});
