import { describe, expect, it } from 'vitest';
import { resumeEchange } from './etat-echange';

const MAINTENANT = new Date(2027, 0, 2, 15, 40);
const A_14H05 = new Date(2027, 0, 2, 14, 5).toISOString();
const HIER = new Date(2027, 0, 1, 9, 7).toISOString();

describe('ce que le bandeau du téléphone dit de son lien', () => {
  it.each([
    [true, 0, A_14H05, 'Connecté au Wi-Fi équipe · à jour · dernier échange 14:05'],
    [true, 2, A_14H05, 'Connecté au Wi-Fi équipe · 2 changements en attente d’envoi · dernier échange 14:05'],
    [
      false,
      1,
      HIER,
      'Hors ligne (brouillons locaux actifs) · 1 changement en attente d’envoi · dernier échange 01/01/2027 09:07',
    ],
    [false, 0, undefined, 'Hors ligne (brouillons locaux actifs) · aucun changement en attente · aucun échange encore'],
    [true, 0, 'pas une date', 'Connecté au Wi-Fi équipe · à jour · aucun échange encore'],
  ])('connecté %s, %i en attente, dernier échange %s', (connecte, enAttente, dernierEchange, attendu) => {
    const texte = resumeEchange({ connecte, enAttente, dernierEchange }, MAINTENANT);
    expect(texte).toBe(attendu);
    if (enAttente > 0) expect(texte).not.toContain('à jour');
  });
});
