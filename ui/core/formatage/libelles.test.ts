import { describe, expect, it } from 'vitest';
import { largeurEstimeeEm, libelleAvecDevise, libellePartage, nettoyerFin } from './libelles';

describe('largeurEstimeeEm', () => {
  it.each([
    ['', 0],
    ['MW@#%', 4.5],
    ['AÉÀÇÜ', 3.3],
    ['I', 0.66],
    ['mw', 1.52],
    ["il1!.,;:'’|()[] ", 4.96],
    ['frtj-/', 2.46],
    ['abc', 1.62],
    ['Budget production (FCFA) *', 12.87],
    ['Durée (min) *', 6.08],
  ])('%j → %j em', (texte, attendu) => {
    expect(largeurEstimeeEm(texte)).toBe(attendu);
  });

  it('accepte une valeur absente', () => {
    expect(largeurEstimeeEm(undefined)).toBe(0);
  });
});

describe('nettoyerFin', () => {
  it.each([
    ['Costumes / ', 'Costumes'],
    ['Lieu, date :', 'Lieu, date'],
    ['Cachets & ', 'Cachets'],
    ['Accessoires...', 'Accessoires'],
    ['Accessoires…', 'Accessoires'],
    ['Réf.', 'Réf.'],
    ['Durée du', 'Durée'],
    ["Date d'", 'Date'],
    ['Lieu de la', 'Lieu de'],
    ['Transport  & Eau', 'Transport & Eau'],
    ['Du', 'Du'],
  ])('%j → %j', (texte, attendu) => {
    expect(nettoyerFin(texte)).toBe(attendu);
  });
});

describe('libelleAvecDevise', () => {
  it.each([
    ['Budget production', true, 'FCFA', 'Budget production (FCFA)'],
    ['Budget production (FCFA)', true, 'FCFA', 'Budget production (FCFA)'],
    ['Budget (fcfa, TTC)', true, 'FCFA', 'Budget (FCFA)'],
    ['Budget (CDF)', true, 'FCFA', 'Budget (FCFA)'],
    ['Budget (GNF par an)', true, 'GNF', 'Budget (GNF)'],
    ['Budget (F.CFA)', true, 'F.CFA', 'Budget (F.CFA)'],
    ['Budget (min)', false, 'FCFA', 'Budget (min)'],
    ['Budget  de', false, 'FCFA', 'Budget'],
    ['Budget', true, '', 'Budget (FCFA)'],
    ['Budget', true, undefined, 'Budget (FCFA)'],
  ])('%j, montant %j, %j → %j', (libelle, monetaire, devise, attendu) => {
    expect(libelleAvecDevise(libelle, monetaire, devise)).toBe(attendu);
  });
});

describe('libellePartage', () => {
  it.each([
    [{ cle: 'duree_minutes', libelle: 'Durée (min)' }, 'Durée'],
    [{ cle: 'budget_montage', libelle: 'Budget production (FCFA)' }, 'Budget production'],
    [{ cle: 'kilometrage', libelle: 'Compteur départ' }, 'Kilométrage'],
    [{ cle: 'x', libelle: '(auto)' }, '(auto)'],
    [{ cle: 'x', libelle: 'Lieu (salle)  ou (quartier) de' }, 'Lieu ou'],
    [{ cle: 'lieu' }, ''],
    [undefined, ''],
  ])('%j → %j', (champ, attendu) => {
    expect(libellePartage(champ)).toBe(attendu);
  });
});
