import { describe, expect, it } from 'vitest';
import { couleurStatut, fondBadgeStatut } from './statuts';

describe('couleurStatut', () => {
  it.each([
    ['Filage validé', 'vert'],
    ['Soldé', ''],
    ['Payé', 'vert'],
    ['Terminé', 'vert'],
    ['En service', 'vert'],
    ['Contrat confirmé', 'vert'],
    ['Avance versée', 'vert'],
    ['À réparer', 'orange'],
    ['A REPARER', 'orange'],
    ['En attente', 'orange'],
    ['En cours', 'orange'],
    ['Stock bas', 'orange'],
    ['Planifiée', 'orange'],
    ['Paiement partiel', 'orange'],
    ['Facture impayée', 'rouge'],
    ['Règlement partiel', 'orange'],
    ['Annulée', 'rouge'],
    ['Rejeté', 'rouge'],
    ['En retard', 'rouge'],
    ['Suspendu', 'rouge'],
    ['Impayé', 'rouge'],
    ['Archivé', 'gris'],
    ['Clos', 'gris'],
    ['Clôturée', 'gris'],
    ['En tournée', ''],
    ['Reportée', ''],
    ['Programmée', ''],
    ['', ''],
  ])('%j → %j', (statut, couleur) => {
    expect(couleurStatut(statut)).toBe(couleur);
  });

  it('accepte une valeur absente', () => {
    expect(couleurStatut(undefined)).toBe('');
    expect(couleurStatut(null)).toBe('');
  });

  it.each([
    ['Filage validé', '#15803D'],
    ['À réparer', '#B45309'],
    ['Annulée', '#DC2626'],
    ['Archivé', '#6B7280'],
    ['En tournée', '#2563EB'],
  ])('badge de %j sur %s', (statut, fond) => {
    expect(fondBadgeStatut(statut)).toBe(fond);
  });
});
