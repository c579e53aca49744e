// Plays whose cells hold long unbroken words (an e-mail address, an address on the web, a word of
// 90 letters) among ordinary ones, for the journeys that check how documents draw them.
import { fichePiece } from './fiche-piece';

export const COURRIEL = 'festivalruvuvu@gmail.com';
export const ADRESSE = 'https://www.festival-des-arts-du-spectacle-de-pointe-noire.example/programme/2026/creations';
export const MOT_90 = 'Anticonstitutionnellement'.repeat(4).slice(0, 90);
const TITRES = [
  'Les Griots du Fleuve',
  ADRESSE,
  'Contemporain et populaire',
  'Le Mariage de Mbemba',
  'Représentations scolaires',
];

export const fichesMotsLongs = (): Record<string, unknown>[] =>
  TITRES.map((titre, rang) =>
    fichePiece({
      id: `mot-long-${String(rang)}`,
      code_piece: `ML-${String(rang)}`,
      date_creation: '12/03/2026',
      titre_spectacle: titre,
      auteur_dramaturge: rang === 0 ? COURRIEL : 'Compagnie des Essais',
      genre_dramatique: rang === 2 ? MOT_90 : 'Tragédie contemporaine',
      cree_le: '2026-03-12T10:00:00.000Z',
      modifie_le: '2026-03-12T10:00:00.000Z',
    }),
  );
