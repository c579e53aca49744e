import { describe, expect, it } from 'vitest';
import { lireQrSvg } from '../../e2e/outils/qr';
import { octetsDuTexte, qrCodeInvitation } from './qr-code-invitation';

const PREFIXE = 'data:image/svg+xml;charset=utf-8,';

function svgDe(adresse: string): string {
  expect(adresse.startsWith(PREFIXE)).toBe(true);
  return decodeURIComponent(adresse.slice(PREFIXE.length));
}

function octets(texte: string): Buffer {
  return Buffer.from(texte, 'utf8');
}

// Texts of every length an invitation may have, one for each version, accents included.
const LIEN = 'http://192.168.1.23:47820/rejoindre?code=K7QM2XWP&qui=Aïcha';
const MESSAGE_192 =
  "Bonjour Aïcha, vous êtes invitée à rejoindre l'équipe « Théâtre de la Rive » sur le réseau de la salle. " +
  'Lien : http://192.168.1.23:47820/rejoindre?code=K7QM2XWP, puis le code reçu !';
const CAS_LUS = [
  { octets: 1, cote: 21, texte: 'A' },
  { octets: 17, cote: 21, texte: 'Répétition 20 h' },
  { octets: 30, cote: 25, texte: 'Aïcha Ngoma, régie lumières' },
  { octets: 50, cote: 29, texte: 'Costumes : robe de Célimène, manteau d’Alceste' },
  { octets: 60, cote: 33, texte: LIEN },
  {
    octets: 100,
    cote: 37,
    texte: "Invitation de l'équipe Scènes du Pool : ouvrez le lien sur votre téléphone, saisissez le code 7.",
  },
  {
    octets: 130,
    cote: 41,
    texte:
      "Bonjour Aïcha, vous êtes invitée à rejoindre l'équipe « Théâtre de la Rive ». Lien : http://192.168.1.23:47820/rejoindre.",
  },
  {
    octets: 150,
    cote: 45,
    texte:
      "Bonjour Aïcha, vous êtes invitée à rejoindre l'équipe « Théâtre de la Rive ». Ouvrez ce lien : http://192.168.1.23:47820/rejoindre?code=K7QM2",
  },
  { octets: 192, cote: 49, texte: MESSAGE_192 },
];

describe('qrCodeInvitation', () => {
  it.each(CAS_LUS)('un texte de $octets octets est relu tel quel sur $cote modules', async (cas) => {
    expect(octets(cas.texte).length).toBe(cas.octets);
    const svg = svgDe(qrCodeInvitation(cas.texte));
    const etendue = cas.cote + 8;
    expect(svg).toContain(`viewBox="0 0 ${etendue} ${etendue}"`);
    expect(await lireQrSvg(svg)).toEqual(octets(cas.texte));
  });

  it.each([
    { cas: 'un texte trop long', texte: MESSAGE_192 + ' Merci.', lu: MESSAGE_192 },
    // 191 bytes then a two-byte "é": cutting at 192 would leave half of it.
    { cas: 'un caractère à cheval sur la coupe', texte: 'a'.repeat(191) + 'é', lu: 'a'.repeat(191) },
  ])('$cas est coupé et le reste relu tel quel', async ({ texte, lu }) => {
    const svg = svgDe(qrCodeInvitation(texte));
    expect(svg).toContain('viewBox="0 0 57 57"');
    expect(await lireQrSvg(svg)).toEqual(octets(lu));
  });

  it('dessine un fond blanc et un seul chemin de carrés d’un module dans la zone de silence', () => {
    const svg = svgDe(qrCodeInvitation(LIEN, 200));
    const entete =
      '<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 41 41">' +
      '<rect width="41" height="41" fill="#FFFFFF"/><path fill="#111318" d="';
    const fin = '"/></svg>';
    expect(svg.startsWith(entete) && svg.endsWith(fin)).toBe(true);
    const chemin = svg.slice(entete.length, -fin.length);
    expect(chemin).toMatch(/^(M\d+,\d+h1v1h-1z)+$/u);
    const carres = [...chemin.matchAll(/M(\d+),(\d+)/gu)].map(([, x, y]) => [Number(x), Number(y)]);
    // The top left finder's corner sits just inside the quiet zone; nothing is drawn in it.
    expect(carres).toContainEqual([4, 4]);
    expect(carres.flat().every((c) => c >= 4 && c < 37)).toBe(true);
    expect(svgDe(qrCodeInvitation(LIEN))).toContain('width="220" height="220"');
  });
});

describe('octetsDuTexte', () => {
  it.each([
    { cas: 'un texte qui tient', texte: 'é'.repeat(96), octets: 192 },
    { cas: 'un texte sans accent', texte: 'a'.repeat(193), octets: 192 },
    { cas: 'un « é » coupé en deux', texte: 'a'.repeat(191) + 'é', octets: 191 },
    { cas: 'un « € » coupé après deux octets', texte: 'a'.repeat(190) + '€', octets: 190 },
    { cas: 'un « € » coupé après un octet', texte: 'a'.repeat(191) + '€', octets: 191 },
    { cas: 'un « € » qui finit pile', texte: 'a'.repeat(189) + '€b', octets: 192 },
    { cas: 'un emoji coupé', texte: 'a'.repeat(189) + '🎭', octets: 189 },
  ])('$cas : $octets octets gardés, sans moitié de caractère', ({ texte, octets: attendus }) => {
    const gardes = octetsDuTexte(texte);
    expect(gardes.length).toBe(attendus);
    expect(octets(texte).subarray(0, attendus).equals(gardes)).toBe(true);
    expect(() => new TextDecoder('utf-8', { fatal: true }).decode(gardes)).not.toThrow();
  });
});
