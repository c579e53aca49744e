import { describe, expect, it } from 'vitest';
import { enTeteCourt, statutCourt } from './abreviations';

describe('enTeteCourt', () => {
  it.each([
    ['Statut', 'statut', 'Statut'],
    ['Statut du dossier', 'texte', 'Statut'],
    ['Étape', 'statut', 'Statut'],
    ['Immatriculation du car', 'texte', 'Véhicule'],
    ['Réf. création', 'texte', 'Réf.'],
    ['N° répétition', 'texte', 'Réf.'],
    ['Numero de pièce', 'texte', 'Réf.'],
    ['Référence (interne)', 'texte', 'Réf.'],
    ['Catégorie', 'select', 'Cat.'],
    ['Conducteur principal', 'texte', 'Conducteur'],
    ['Date séance', 'date', 'Date'],
    ['Montant réellement versé', 'montant', 'Versé'],
    ['Versé (FCFA)', 'montant', 'Versé'],
    ['Montant attendu', 'montant', 'Attendu'],
    ['Reste à verser', 'montant', 'Arriéré'],
    ['Total des arriérés', 'montant', 'Arriéré'],
    ['Solde restant', 'calcule', 'Solde'],
    ['Coût total', 'montant', 'Coût'],
    ['Montant convenu', 'montant', 'Montant'],
    ['Total billets', 'montant', 'Montant'],
    ['Valeur estimée', 'montant', 'Prix'],
    ['Spectateurs', 'entier', 'Spectateurs'],
    ['Titre de la pièce', 'texte', 'Titre'],
    ['Costume, décor ou régie', 'texte', 'Costume'],
    ['Billetterie / Cachet', 'montant', 'Billetterie'],
    ['Un intitulé très long', 'texte', 'Un intitulé très long'],
    ['Diffuseur / Comédien / Tiers', 'texte', 'Diffuseur'],
    ['Durée (min)', 'entier', 'Durée'],
  ] as const)('%s → %s', (libelle, type, attendu) => {
    expect(enTeteCourt({ libelle, type })).toBe(attendu);
  });
});

describe('statutCourt', () => {
  it.each([
    ['', '—'],
    ['   ', '—'],
    [undefined, '—'],
    ['Soldé', 'Versé'],
    ['Filage validé', 'Validé'],
    ['Prêt en malle tournée', 'Prêt'],
    ['En règle', 'Conforme'],
    ['Contribution versée', 'Versée'],
    ['Somme encaissee', 'Versé'],
    ['Dossier clôturé', 'Clos'],
    ['Véhicule au garage', 'Réparation'],
    ['En attente de signature', 'En attente'],
    ['Suivi médical', 'En cours'],
    ['Loyer impayé', 'Retard'],
    ['Contrat résilié', 'Annulé'],
    ['Réglé', 'Payé'],
    ['Approuvé', 'Validé'],
    ['Jouée (Salle comble)', 'Jouée'],
    ['Cachets distribués', 'Cachets'],
    ['Avance reçue', 'Avance reçue'],
    ['En retouche atelier', 'En retouche atelier'],
    ['Tenue', 'Tenue'],
    ['Hors-circuit/dépôt', 'Hors'],
  ])('%j → %s', (statut, attendu) => {
    expect(statutCourt(statut)).toBe(attendu);
  });
});
