import { describe, expect, it } from 'vitest';
import type { TypeChamp } from '../modules/types';
import { formaterValeur } from './valeurs';

const FINE = '\u202f';
const champ = (cle: string, type: TypeChamp, libelle = cle) => ({ cle, type, libelle });

describe('formaterValeur', () => {
  it.each([
    // Amounts: an empty amount still shows a figure.
    [champ('budget_montage', 'montant'), 650000, 'FCFA', '650 000 FCFA'],
    [champ('budget_montage', 'montant'), '', 'FCFA', '0 FCFA'],
    [champ('budget_montage', 'montant'), undefined, 'FCFA', '0 FCFA'],
    [champ('budget_montage', 'montant'), '12 500,6', 'CDF', '12 501 CDF'],
    [champ('budget_montage', 'montant'), `1${FINE}500`, 'FCFA', '1 500 FCFA'],
    [champ('budget_montage', 'montant'), 'beaucoup', 'FCFA', '0 FCFA'],
    [champ('reste_a_payer', 'calcule'), 200000, 'FCFA', '200 000 FCFA'],
    [champ('reste_a_payer', 'calcule'), null, undefined, '0 FCFA'],
    // Blank values.
    [champ('titre_spectacle', 'texte'), '', 'FCFA', '—'],
    [champ('titre_spectacle', 'texte'), '   ', 'FCFA', '—'],
    [champ('duree_minutes', 'entier'), undefined, 'FCFA', '—'],
    [champ('date_seance', 'date'), null, 'FCFA', '—'],
    // Mileage: by key, by label word, but never a price per kilometre.
    [champ('kilometrage_depart', 'entier'), 148200.4, 'FCFA', '148 200 km'],
    [champ('compteur', 'entier', 'Compteur (km)'), '12 000', 'FCFA', '12 000 km'],
    [champ('tarif_km', 'entier'), 300, 'FCFA', '300'],
    [champ('kilometrage', 'texte'), 'inconnu', 'FCFA', 'inconnu'],
    // Percentages.
    [champ('remise_pct', 'decimal'), 12.345, 'FCFA', '12,35 %'],
    [champ('taux', 'entier', 'Taux de remplissage (%)'), 80, 'FCFA', '80 %'],
    [champ('part_pourcentage', 'entier'), 1500, 'FCFA', `1${FINE}500 %`],
    [champ('montant_pct', 'entier'), 15, 'FCFA', '15'],
    // Whole and decimal numbers in the French format.
    [champ('duree_minutes', 'entier'), 75, 'FCFA', '75'],
    [champ('public_present', 'entier'), 1234, 'FCFA', `1${FINE}234`],
    [champ('public_present', 'entier'), 2.5, 'FCFA', '3'],
    [champ('public_present', 'entier'), -2.5, 'FCFA', '-3'],
    [champ('poids', 'decimal'), 1234.567, 'FCFA', `1${FINE}234,57`],
    [champ('poids', 'decimal'), '10,5', 'FCFA', '10,5'],
    [champ('poids', 'decimal'), 'n/a', 'FCFA', 'n/a'],
    // Everything else: the trimmed text.
    [champ('statut', 'statut'), ' En tournée ', 'FCFA', 'En tournée'],
    [champ('date_seance', 'date'), '20/11/2026', 'FCFA', '20/11/2026'],
    [champ('actif', 'booleen'), true, 'FCFA', 'true'],
    [champ('actif', 'booleen'), false, 'FCFA', 'false'],
    [champ('nb_artistes', 'texte'), 7, 'FCFA', '7'],
  ])('%j : %j → %j', (definition, valeur, devise, attendu) => {
    expect(formaterValeur(definition, valeur, devise)).toBe(attendu);
  });

  it('accepte un champ absent', () => {
    expect(formaterValeur(undefined, ' x ', undefined)).toBe('x');
    expect(formaterValeur(null, undefined, null)).toBe('—');
  });
});
