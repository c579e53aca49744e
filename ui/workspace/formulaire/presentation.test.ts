import { describe, expect, it } from 'vitest';
import { listeModules } from '../../core/modules/liste-modules';
import type { DefinitionChamp } from '../../core/modules/types';
import { presentationChamp, presentationsChamps, texteDemiColonne } from './presentation';

describe('presentationChamp : les exemples de référence', () => {
  it('montant obligatoire : libellé avec devise, trop large pour une demi-colonne', () => {
    const champ: DefinitionChamp = {
      cle: 'budget_montage',
      libelle: 'Budget production',
      type: 'montant',
      obligatoire: true,
    };
    expect(presentationChamp(champ, 'FCFA')).toEqual({
      label: 'Budget production (FCFA)',
      labelComplet: 'Budget production',
      placeholder: 'Ex. 25 000',
      hint: 'Chiffres uniquement (espaces auto)',
      tooltip: 'Budget production — Chiffres uniquement (espaces auto)',
      largeurEmEstimee: 12.87,
      compatibleDemiColonne: false,
      compatibleTiersColonne: false,
    });
  });

  it('entier avec unité entre parenthèses : l’aide reprend l’unité', () => {
    const champ: DefinitionChamp = { cle: 'duree_minutes', libelle: 'Durée (min)', type: 'entier', obligatoire: true };
    expect(presentationChamp(champ, 'FCFA')).toMatchObject({
      label: 'Durée (min)',
      placeholder: 'Ex. 1',
      hint: 'Min',
      tooltip: 'Durée (min) — Min',
      largeurEmEstimee: 6.08,
      compatibleDemiColonne: true,
      compatibleTiersColonne: true,
    });
  });

  it('référence automatique : texte court en demi-colonne', () => {
    const champ: DefinitionChamp = {
      cle: 'code_piece',
      libelle: 'Réf. création',
      type: 'texte',
      obligatoire: true,
      court: true,
      auto: () => 'CAI-2026-0001',
    };
    expect(presentationChamp(champ, 'FCFA')).toMatchObject({
      label: 'Réf. création',
      placeholder: 'Saisir réf. création',
      hint: 'Renseigner : réf. création',
      largeurEmEstimee: 6.91,
      compatibleDemiColonne: true,
      compatibleTiersColonne: false,
    });
  });
});

describe('presentationChamp : libellés courts', () => {
  const label = (libelle: string, type: DefinitionChamp['type'] = 'texte', cle = 'champ', devise = 'FCFA') =>
    presentationChamp({ cle, libelle, type }, devise).label;

  it.each([
    ['Numéro de la facture', 'N° facture'],
    ["Numéro d'ordre", 'N° ordre'],
    ['Numero du dossier', 'N° dossier'],
    ['Numéro de série', 'N° série'],
    ['Numéro client', 'N° client'],
    ["Date d'expiration du permis", 'Fin permis'],
    ["Date d'expiration de l'assurance", 'Fin assurance'],
    ['Date de mise en service', 'Date service'],
    ['Date prévue de livraison', 'Date livraison'],
    ['Montant total encaissé', 'Total encaissé'],
    ['Montant total enregistré', 'Total'],
    ['Montant restant à payer', 'Reste à payer'],
    ['Quantité totale livrée', 'Qté livrée'],
    ['Quantité commandée', 'Qté commandée'],
    ['Nombre total de places', 'Nb places'],
    ['Nombre de comédiens', 'Nb comédiens'],
    ['Référence de la pièce', 'Réf. pièce'],
    ["Reference d'achat", 'Réf. achat'],
    ['Stock actuellement disponible', 'Stock disponible'],
    ['Montant concerné', 'Montant'],
    ['Véhicules constatés', 'Véhicules'],
    ['Moyenne indicative / jour ouvré', 'Moyenne / jour ouvré'],
    ['Code (anti-doublon)', 'Code'],
    ['Remise (si applicable)', 'Remise'],
    ['Solde (calculé)', 'Solde'],
    ['Prix (ex. 1500)', 'Prix'],
    ['Durée (en minutes de jeu)', 'Durée'],
    ['Durée (min)', 'Durée (min)'],
    ['lieu de', 'Lieu'],
    ['Adresse, ville -', 'Adresse, ville'],
    ['Liste des accessoires…', 'Liste des accessoires'],
    ['Costumes / ', 'Costumes'],
    ['Réf. date tournée', 'Réf. date tournée'],
    ['Diffuseur / Comédien / Tiers', 'Diffuseur / Comédien / Tiers'],
    ['   ', 'Champ'],
  ])('%j → %j', (libelle, attendu) => {
    expect(label(libelle)).toBe(attendu);
  });

  it('raccourcit avant la virgule ou le « et » d’un libellé trop long', () => {
    expect(label('Costumes de scène, coiffes et accessoires de jeu')).toBe('Costumes de scène');
    expect(label('Nom, prénom et adresse complète du contact')).toBe('Nom, prénom et adresse complète du contact');
    expect(label('Accessoires de plateau et de coulisses pour la tournée')).toBe('Accessoires de plateau');
    expect(label('Son et lumière pour toute la tournée régionale')).toBe(
      'Son et lumière pour toute la tournée régionale',
    );
  });

  it('retire toute parenthèse de devise et ajoute la devise de la structure aux montants', () => {
    expect(label('Cachet (FCFA)', 'montant', 'cachet')).toBe('Cachet (FCFA)');
    expect(label('Cachet (F  CFA par soir)', 'montant', 'cachet', 'CDF')).toBe('Cachet (CDF)');
    expect(label('Cachet ( xof )', 'texte', 'observation_cachet')).toBe('Cachet');
    expect(label('Prix (CDF)', 'calcule', 'prix_total', 'CDF')).toBe('Prix (CDF)');
    expect(label('Nb places (FCFA)', 'entier', 'nb_places')).toBe('Nb places');
  });

  it('retombe sur le libellé de base quand les règles ne laissent rien', () => {
    expect(label('(exemple : 12)')).toBe('(exemple : 12)');
    expect(label('De')).toBe('De');
  });
});

describe('presentationChamp : aides et exemples', () => {
  it.each([
    [
      { cle: 'kilometrage', libelle: 'Kilométrage départ', type: 'entier' },
      'Ex. 148 200',
      'Renseigner : kilométrage départ',
    ],
    [{ cle: 'poids', libelle: 'Poids', type: 'decimal' }, 'Ex. 10,5', 'Renseigner : poids'],
    [
      { cle: 'reste_a_payer', libelle: 'Solde restant', type: 'calcule' },
      'Ex. 25 000',
      'Chiffres uniquement (espaces auto)',
    ],
    [{ cle: 'ecart', libelle: 'Écart', type: 'calcule' }, 'Saisir écart', 'Calcul automatique en temps réel'],
    [{ cle: 'statut', libelle: 'Statut', type: 'statut' }, 'Saisir statut', 'Choisir une option'],
    [
      { cle: 'observations', libelle: 'Notes', type: 'textarea' },
      'Précisions ou notes (facultatif)',
      'Notes facultatives',
    ],
    [{ cle: 'cachet', libelle: 'Cachet (fcfa)', type: 'montant' }, 'Ex. 25 000', 'Chiffres uniquement (espaces auto)'],
    [{ cle: 'code', libelle: 'Code (auto)', type: 'texte' }, 'Saisir code', 'Renseigner : code'],
    [{ cle: 'lieu', libelle: 'Lieu (salle ou plein air)', type: 'texte' }, 'Saisir lieu', 'Salle ou plein air'],
  ] as const)('%j', (champ, placeholder, hint) => {
    expect(presentationChamp(champ, 'FCFA')).toMatchObject({ placeholder, hint });
  });

  it('accepte un champ absent ou incomplet', () => {
    expect(presentationChamp(undefined, undefined)).toEqual({
      label: '',
      labelComplet: '',
      placeholder: 'Saisir ',
      hint: 'Renseigner : ',
      tooltip: ' — Renseigner : ',
      largeurEmEstimee: 0,
      compatibleDemiColonne: false,
      compatibleTiersColonne: false,
    });
    expect(presentationChamp({ cle: 'code_lot' }, 'FCFA').labelComplet).toBe('code_lot');
  });
});

describe('presentationChamp : largeur de colonne sur téléphone', () => {
  it.each([
    [
      'select à options courtes',
      { cle: 'mode_reglement', libelle: 'Règlement', type: 'select', options: ['Espèces'] },
      true,
    ],
    [
      'select à option longue',
      { cle: 'mode_reglement', libelle: 'Règlement', type: 'select', options: ['x'.repeat(25)] },
      false,
    ],
    ['select de pays', { cle: 'pays', libelle: 'Pays', type: 'select', options: ['Congo'] }, false],
    ['date', { cle: 'date_x', libelle: 'Date', type: 'date' }, true],
    ['texte long', { cle: 'titre', libelle: 'Titre', type: 'texte' }, false],
    ['texte court', { cle: 'titre', libelle: 'Titre', type: 'texte', court: true }, true],
    ['référence vers une table', { cle: 'code_client', libelle: 'Client', type: 'texte', reference: 'clients' }, false],
    ['zone de texte', { cle: 'code', libelle: 'Code', type: 'textarea' }, false],
    ['booléen', { cle: 'actif', libelle: 'Actif', type: 'booleen' }, false],
  ] as const)('%s', (_, champ, attendu) => {
    expect(presentationChamp(champ as Partial<DefinitionChamp>, 'FCFA').compatibleDemiColonne).toBe(attendu);
  });
});

describe('texteDemiColonne', () => {
  it.each([
    [{ cle: 'telephone_contact', type: 'texte' }, true],
    [{ cle: 'contact_whatsapp', type: 'texte' }, true],
    [{ cle: 'ville', type: 'texte' }, true],
    [{ cle: 'adresse_code', type: 'texte', court: true }, false],
    [{ cle: 'nom_complet', type: 'texte', auto: () => 'x' }, false],
    [{ cle: 'designation', type: 'texte', court: true }, false],
    [{ cle: 'libre', type: 'texte', auto: () => 'x' }, true],
    [{ cle: 'libre', type: 'texte', court: true }, true],
    [{ cle: 'libre', type: 'texte' }, false],
    [{ cle: 'code', type: 'reference' }, false],
    [{ cle: 'code', type: 'textarea' }, false],
  ] as const)('%j → %j', (champ, attendu) => {
    expect(texteDemiColonne(champ as Partial<DefinitionChamp>)).toBe(attendu);
  });

  it('refuse un champ absent', () => {
    expect(texteDemiColonne(undefined)).toBe(false);
  });
});

describe('presentationsChamps', () => {
  // Demi-colonne and tiers de colonne of every field of the five modules, in definition order.
  const DISPOSITION_ATTENDUE: Record<string, string> = {
    module1:
      'code_piece:D date_creation:D titre_spectacle:- auteur_dramaturge:- genre_dramatique:- duree_minutes:DT nb_artistes:D budget_montage:- statut:D observations:-',
    module2:
      'code_repetition:D date_seance:D piece_travaillee:- lieu_plateau:D etape_travail:- comediens_presents:D frais_collation_transport:- statut:D observations:-',
    module3:
      'code_date:D date_spectacle:D spectacle_joue:- lieu_diffusion:- type_diffusion:- public_present:DT recette_soiree:- statut:D observations:-',
    module4:
      'code_malle:- date_verification:D designation_scenique:- departement_regie:- spectacle_rattache:- quantite_elements:DT valeur_assurance:- statut:D observations:-',
    module5:
      'code_contrat:- date_operation:D partenaire_artiste:- nature_flux:- mode_reglement:D montant_attendu:- montant_verse:- reste_a_payer:- statut:D observations:-',
  };

  it.each(listeModules.map((module) => [module.id, module] as const))('dispose les champs de %s', (id, module) => {
    const presentations = presentationsChamps(module.champs, 'FCFA');
    const disposition = module.champs
      .map(({ cle }) => {
        const presentation = presentations[cle];
        const drapeaux = `${presentation?.compatibleDemiColonne ? 'D' : ''}${presentation?.compatibleTiersColonne ? 'T' : ''}`;
        return `${cle}:${drapeaux === '' ? '-' : drapeaux}`;
      })
      .join(' ');
    expect(disposition).toBe(DISPOSITION_ATTENDUE[id]);
  });

  it('ajoute la devise aux montants des cinq modules', () => {
    const labels = listeModules
      .flatMap((module) => Object.values(presentationsChamps(module.champs, 'CDF')))
      .map(({ label }) => label)
      .filter((label) => label.endsWith('(CDF)'));
    expect(labels).toEqual([
      'Budget production (CDF)',
      'Transport & Eau (CDF)',
      'Billetterie / Cachet (CDF)',
      'Valeur estimée (CDF)',
      'Montant convenu (CDF)',
      'Somme encaissée/payée (CDF)',
      'Solde restant (CDF)',
    ]);
  });

  it('rend leur libellé complet aux champs dont les libellés courts coïncident', () => {
    const champs: DefinitionChamp[] = [
      { cle: 'numero_facture', libelle: 'Numéro de facture (obligatoire)', type: 'texte', obligatoire: true },
      { cle: 'num_facture_fournisseur', libelle: 'N° facture', type: 'texte' },
      { cle: 'montant_total_ttc', libelle: 'Montant total TTC', type: 'montant' },
      { cle: 'total_ttc', libelle: 'total TTC (FCFA)', type: 'montant' },
      { cle: 'titre', libelle: 'Titre', type: 'texte' },
    ];
    const presentations = presentationsChamps(champs, 'FCFA');
    expect(presentations['numero_facture']).toMatchObject({
      label: 'Numéro de facture (obligatoire)',
      largeurEmEstimee: 15.31,
    });
    expect(presentations['num_facture_fournisseur']?.label).toBe('N° facture');
    expect(presentations['montant_total_ttc']?.label).toBe('Montant total TTC (FCFA)');
    expect(presentations['total_ttc']?.label).toBe('total TTC (FCFA)');
    expect(presentations['titre']?.label).toBe('Titre');
  });

  it('accepte une liste absente', () => {
    expect(presentationsChamps(undefined, 'FCFA')).toEqual({});
    expect(presentationsChamps([null, undefined], 'FCFA')).toHaveProperty('');
  });
});
