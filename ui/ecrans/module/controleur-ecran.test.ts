import { beforeEach, describe, expect, it, vi } from 'vitest';
import { definitionCreations } from '../../core/modules/creations';
import { definitionRepetitions } from '../../core/modules/repetitions';
import type { ValeursChamps } from '../../core/modules/types';
import { cleBrouillonFormulaire } from '../../core/donnees/cles-stockage';
import type { Appareil } from '../../core/appareil/appareil';
import { creerAppareilLocal, DROITS_PRINCIPAL, type BaseLocale } from '../../core/appareil/appareil-local';
import {
  creerAppareilSecondaire,
  type EnvoyerMutation,
  type TablesRecues,
} from '../../core/appareil/appareil-secondaire';
import { creerControleurEcran, MESSAGE_REFUS_SUPPRESSION_ROLE, type ControleurEcran } from './controleur-ecran';
import type { EntreesEcran } from './etat-ecran';
import { MESSAGE_CREE, MESSAGE_REFUS_CREATION, MESSAGE_REFUS_ENREGISTREMENT } from './formulaire/operations-formulaire';
import { stockageMemoire } from '../../core/donnees/stockage-memoire';
import type { CalculAvertissements, PreparerAvertissements } from '../../workspace/formulaire/avertissements';
import { demanderFiche } from '../../workspace/liste/fiche-demandee';
import { TAMPON_DEPLACEMENT_DEFAUT_MINUTES } from '../../core/parametres/structure';

const piece = (id: string, plus: ValeursChamps = {}): ValeursChamps => ({
  ...definitionCreations.exemples[0],
  id,
  modifie_le: `2026-01-0${id.slice(-1)}T00:00:00.000Z`,
  cree_le: '2026-01-01T00:00:00.000Z',
  version_enregistrement: 3,
  est_exemple: false,
  est_formation: false,
  ...plus,
});

let tables: Map<string, ValeursChamps[]>;
let stockage: ReturnType<typeof stockageMemoire>;
let enregistrer: ReturnType<typeof vi.fn<BaseLocale['enregistrer']>>;
let supprimer: ReturnType<typeof vi.fn<BaseLocale['supprimer']>>;
let principal: Appareil;
let rappels: { vues: string[]; dirty: boolean[]; modifiees: number };
let positions: number[];
let defilement: number;

beforeEach(() => {
  tables = new Map([
    [
      definitionCreations.table,
      [
        piece('p1', { titre_spectacle: 'Théâtre du soir' }),
        piece('p3'),
        piece('p2'),
        piece('f9', { est_formation: true }),
      ],
    ],
  ]);
  stockage = stockageMemoire();
  enregistrer = vi.fn<BaseLocale['enregistrer']>((table, valeurs) => {
    const liste = tables.get(table) ?? [];
    const id = typeof valeurs['id'] === 'string' ? valeurs['id'] : `n${String(liste.length + 1)}`;
    const avant = liste.find((e) => e['id'] === id);
    const stocke = {
      ...avant,
      ...valeurs,
      id,
      modifie_le: '2026-12-31T00:00:00.000Z',
      version_enregistrement: Number(avant?.['version_enregistrement'] ?? 0) + 1,
    };
    tables.set(table, [...liste.filter((e) => e['id'] !== id), stocke]);
    return Promise.resolve(stocke);
  });
  supprimer = vi.fn<BaseLocale['supprimer']>((table, ids) => {
    tables.set(
      table,
      (tables.get(table) ?? []).filter((e) => !ids.includes(String(e['id']))),
    );
    return Promise.resolve(ids.length);
  });
  principal = local(false);
  rappels = { vues: [], dirty: [], modifiees: 0 };
  positions = [];
  defilement = 0;
});

function local(
  formation: boolean,
  lireTable: BaseLocale['lireTable'] = (table) => Promise.resolve(tables.get(table) ?? []),
  autres: Partial<BaseLocale> = {},
) {
  return creerAppareilLocal(
    { poste: 'principal', formation, peut: DROITS_PRINCIPAL },
    {
      lireTable,
      enregistrer,
      supprimer,
      enregistrerLot: () => Promise.reject(new Error('pas de lot ici')),
      ...autres,
    },
  );
}

// A secondary device over received tables that the test replaces, as the session would.
function secondaire(recues: TablesRecues, envoyer: EnvoyerMutation = () => Promise.resolve({ ok: true })) {
  const ecouteurs = new Set<() => void>();
  const rafraichir = vi.fn(() => Promise.resolve());
  let courantes = recues;
  const appareil = creerAppareilSecondaire({
    tables: () => courantes,
    envoyer,
    rafraichir,
    abonner: (ecouteur) => {
      ecouteurs.add(ecouteur);
      return () => ecouteurs.delete(ecouteur);
    },
  });
  const recevoir = (nouvelles: TablesRecues) => {
    courantes = nouvelles;
    for (const ecouteur of ecouteurs) ecouteur();
  };
  return { appareil, recevoir, rafraichir };
}

function entrees(plus: Partial<EntreesEcran> = {}): EntreesEcran {
  return {
    config: definitionCreations,
    utilisateur: 'proprietaire',
    role: 'proprietaire',
    devise: 'FCFA',
    tamponMinutes: TAMPON_DEPLACEMENT_DEFAUT_MINUTES,
    appareil: principal,
    onVueChange: (vue, titre) => rappels.vues.push(`${vue}:${titre}`),
    onDirtyChange: (dirty) => rappels.dirty.push(dirty),
    onDonneesModifiees: () => (rappels.modifiees += 1),
    ...plus,
  };
}

async function ouvrir(plus: Partial<EntreesEcran> = {}): Promise<ControleurEcran> {
  const controleur = creerControleurEcran(
    entrees(plus),
    {
      stockage,
      defilement: { lire: () => defilement, aller: (y) => positions.push(y) },
    },
    false,
  );
  await vi.waitFor(() => {
    expect(controleur.etat().chargement).toBe(false);
  });
  return controleur;
}

const ids = (c: ControleurEcran) => c.affiches().map((e) => e['id']);

describe('chargement et liste', () => {
  it('charge les enregistrements hors formation, les plus récents d’abord, puis trie par défaut', async () => {
    const c = await ouvrir();
    expect(c.etat().enregistrements.map((e) => e['id'])).toEqual(['p3', 'p2', 'p1']);
    expect(c.etat().tri).toEqual({ colonne: 'date_creation', sens: 'desc' });
    expect(rappels.vues).toEqual(['liste:Créations, Pièces & Distribution']);
  });

  it('dit pourquoi la lecture des données a échoué', async () => {
    const c = creerControleurEcran(
      entrees({ appareil: local(false, () => Promise.reject(new Error('Base de données indisponible.'))) }),
      {
        stockage,
        defilement: { lire: () => defilement, aller: (y) => positions.push(y) },
      },
      false,
    );
    await vi.waitFor(() => {
      expect(c.etat().chargement).toBe(false);
    });
    expect(c.etat().message).toBe('Lecture des données impossible : Base de données indisponible.');
  });

  it('en formation ne montre que les enregistrements de formation', async () => {
    const c = await ouvrir({ appareil: local(true) });
    expect(c.etat().enregistrements.map((e) => e['id'])).toEqual(['f9']);
  });

  it('sur un appareil secondaire lit les tables reçues et suit leurs changements', async () => {
    const { appareil, recevoir } = secondaire({
      [definitionCreations.table]: [piece('s1'), piece('s2', { est_formation: true })],
    });
    const c = await ouvrir({ appareil });
    expect(c.etat().enregistrements.map((e) => e['id'])).toEqual(['s1']);
    c.ouvrirFiche(c.affiches()[0] ?? {});
    recevoir({ [definitionCreations.table]: [piece('s1', { titre_spectacle: 'Nouveau' })] });
    await vi.waitFor(() => {
      expect(c.etat().fiche?.['titre_spectacle']).toBe('Nouveau');
    });
  });

  it('passe en formation sur un appareil secondaire : rouvre sur les fiches de formation et ne suit plus les tables reçues', async () => {
    const { appareil, recevoir } = secondaire({ [definitionCreations.table]: [piece('s1')] });
    const lireFormation = vi.fn((table: string) => Promise.resolve(tables.get(table) ?? []));
    const c = await ouvrir({ appareil });
    c.mettreAJourEntrees(entrees({ appareil: local(true, lireFormation) }));
    await vi.waitFor(() => {
      expect(c.etat().enregistrements.map((e) => e['id'])).toEqual(['f9']);
    });
    const lectures = lireFormation.mock.calls.length;
    recevoir({ [definitionCreations.table]: [piece('s2')] });
    await new Promise((fin) => setTimeout(fin, 0));
    expect(lireFormation).toHaveBeenCalledTimes(lectures);
  });

  it('une fois fermé, ne relit plus rien quand les tables reçues changent', async () => {
    const { appareil, recevoir } = secondaire({ [definitionCreations.table]: [piece('s1')] });
    const c = await ouvrir({ appareil });
    c.fermer();
    recevoir({ [definitionCreations.table]: [piece('s2')] });
    await new Promise((fin) => setTimeout(fin, 0));
    expect(c.etat().enregistrements.map((e) => e['id'])).toEqual(['s1']);
  });

  it('garde la sélection quand la recherche masque des lignes, et « Tout sélectionner » suit l’affichage', async () => {
    const c = await ouvrir();
    c.basculerSelection('p1');
    c.basculerSelection('p2');
    c.changerRecherche('theatre');
    expect(ids(c)).toEqual(['p1']);
    expect(c.etat().selection.size).toBe(2);
    c.basculerToutSelectionner();
    expect([...c.etat().selection]).toEqual(['p1']);
    c.basculerToutSelectionner();
    expect(c.etat().selection.size).toBe(0);
  });

  it('retrouve recherche, filtre et tri en revenant sur un module, mais pas la sélection', async () => {
    const c = await ouvrir();
    c.changerRecherche('soir');
    c.cliquerEnTete('titre_spectacle', false);
    c.basculerSelection('p1');
    c.mettreAJourEntrees(entrees({ config: definitionRepetitions }));
    expect(c.etat().recherche).toBe('');
    c.mettreAJourEntrees(entrees());
    await vi.waitFor(() => {
      expect(c.etat().chargement).toBe(false);
    });
    expect(c.etat()).toMatchObject({ recherche: 'soir', tri: { colonne: 'titre_spectacle', sens: 'asc' } });
    expect(c.etat().selection.size).toBe(0);
  });
});

describe('formulaire', () => {
  it('refuse la création, la modification et l’enregistrement à un lecteur', async () => {
    const c = await ouvrir({ role: 'lecteur' });
    c.ouvrirNouveau();
    expect(c.etat()).toMatchObject({ vue: 'liste', message: MESSAGE_REFUS_CREATION });
    c.ouvrirModification(piece('p1'));
    expect(c.etat().message).toBe("Rôle Lecteur : la modification n'est pas autorisée.");
    expect(await c.enregistrerFormulaire()).toBe(false);
    expect(c.etat().message).toBe(MESSAGE_REFUS_ENREGISTREMENT);
  });

  it('garde le brouillon après « Abandonner » et repart des valeurs par défaut après un enregistrement', async () => {
    const c = await ouvrir();
    c.ouvrirNouveau();
    expect(rappels.vues.at(-1)).toBe('formulaire:Nouveau — Création théâtrale');
    c.modifierValeur('titre_spectacle', 'Les Griots');
    expect(rappels.dirty).toEqual([true]);
    c.quitterFormulaire(false);
    expect(c.etat().dialogueQuitter).toBe(true);
    c.quitterFormulaire(true);
    expect(c.etat().vue).toBe('liste');
    expect(rappels.dirty).toEqual([true, false]);
    c.ouvrirNouveau();
    expect(c.etat().formulaire?.valeurs['titre_spectacle']).toBe('Les Griots');

    for (const [cle, valeur] of Object.entries({
      auteur_dramaturge: 'A',
      duree_minutes: 60,
      nb_artistes: 4,
      budget_montage: 1000,
    })) {
      c.modifierValeur(cle, valeur);
    }
    expect(await c.enregistrerFormulaire()).toBe(true);
    expect(enregistrer).toHaveBeenCalledWith(
      definitionCreations.table,
      expect.objectContaining({ titre_spectacle: 'Les Griots', est_exemple: false }),
      'proprietaire',
      false,
    );
    expect(enregistrer.mock.calls[0]?.[1]).not.toHaveProperty('id');
    expect(c.etat()).toMatchObject({ vue: 'liste', message: MESSAGE_CREE });
    expect(c.etat().enregistrements).toHaveLength(4);
    expect(rappels.modifiees).toBe(1);
    expect(stockage.valeurs.has(cleBrouillonFormulaire('module1', false))).toBe(false);
    c.ouvrirNouveau();
    expect(c.etat().formulaire?.valeurs['titre_spectacle']).toBe('');
  });

  it('montre les erreurs sous leurs champs sans rien enregistrer, et ferme le dialogue', async () => {
    const c = await ouvrir();
    c.ouvrirNouveau();
    c.modifierValeur('date_creation', '31/02/2026');
    c.quitterFormulaire(false);
    expect(await c.enregistrerFormulaire()).toBe(false);
    expect(enregistrer).not.toHaveBeenCalled();
    expect(c.etat().dialogueQuitter).toBe(false);
    expect(c.etat().formulaire?.erreurs).toMatchObject({
      date_creation: "La date 31/02/2026 n'existe pas dans le calendrier.",
      titre_spectacle: 'Le champ « Titre de la pièce » est obligatoire.',
    });
  });

  it('modifie un enregistrement avec sa version de base et revient à la position de la liste', async () => {
    const c = await ouvrir();
    defilement = 420;
    c.ouvrirFiche(piece('p1'));
    defilement = 0;
    c.ouvrirModification(c.etat().fiche ?? {});
    expect(rappels.vues.slice(-2)).toEqual([
      'fiche:Fiche — Création théâtrale',
      'formulaire:Modifier — Création théâtrale',
    ]);
    c.modifierValeur('duree_minutes', 80);
    expect(stockage.valeurs.size).toBe(0);
    expect(await c.enregistrerFormulaire()).toBe(true);
    expect(enregistrer.mock.calls[0]?.[1]).toMatchObject({ id: 'p1', duree_minutes: 80 });
    expect(c.etat().message).toBe('Modifications enregistrées.');
    expect(positions.at(-1)).toBe(420);
  });

  it('garde le formulaire ouvert si la base refuse, et le ferme sur un conflit', async () => {
    const c = await ouvrir();
    c.ouvrirModification(piece('p1'));
    enregistrer.mockRejectedValueOnce(new Error('disque plein'));
    expect(await c.enregistrerFormulaire()).toBe(false);
    expect(c.etat()).toMatchObject({ vue: 'formulaire', message: 'Enregistrement impossible : disque plein' });

    const conflit = await ouvrir({
      appareil: secondaire({ [definitionCreations.table]: [piece('p1')] }, () =>
        Promise.resolve({ ok: false, conflit: true }),
      ).appareil,
    });
    conflit.ouvrirModification(piece('p1'));
    expect(await conflit.enregistrerFormulaire()).toBe(false);
    expect(conflit.etat()).toMatchObject({
      vue: 'liste',
      message: 'Conflit détecté : choisissez la version dans la fenêtre de résolution.',
    });
  });

  it('sur un appareil secondaire, demande les tables à l’ouverture et suit la dernière version tant que rien n’est saisi', async () => {
    const table = definitionCreations.table;
    const envoyer = vi.fn<EnvoyerMutation>(() => Promise.resolve({ ok: true }));
    const { appareil, recevoir, rafraichir } = secondaire({ [table]: [piece('p1')] }, envoyer);
    const avec = (...lignes: ValeursChamps[]) => {
      recevoir({ [table]: lignes });
    };
    const c = await ouvrir({ appareil });
    c.ouvrirModification(c.etat().enregistrements[0] ?? {});
    expect(rafraichir).toHaveBeenCalledTimes(1);

    avec(piece('p1', { version_enregistrement: 4, duree_minutes: 80 }));
    await vi.waitFor(() => {
      expect(c.etat().formulaire).toMatchObject({ versionBase: 4, valeurs: { duree_minutes: 80 } });
    });
    c.modifierValeur('titre_spectacle', 'Ma version');
    avec(piece('p1', { version_enregistrement: 5, duree_minutes: 90 }));
    await vi.waitFor(() => {
      expect(c.etat().enregistrements[0]?.['version_enregistrement']).toBe(5);
    });
    expect(c.etat().formulaire).toMatchObject({ versionBase: 4, valeurs: { duree_minutes: 80 } });
    await c.enregistrerFormulaire();
    expect(envoyer.mock.calls[0]?.[0]).toMatchObject({
      base_version: 4,
      record: { titre_spectacle: 'Ma version', duree_minutes: 80 },
    });
  });

  it('n’écrit qu’une fois quand l’enregistrement est redemandé pendant qu’il tourne, et marque la fiche', async () => {
    const c = await ouvrir();
    c.ouvrirModification(piece('p1'));
    c.modifierValeur('duree_minutes', 81);
    const premier = c.enregistrerFormulaire();
    expect(c.etat().ecritureEnCours).toBe(true);
    expect(await c.enregistrerFormulaire()).toBe(false);
    expect(await premier).toBe(true);
    expect(enregistrer).toHaveBeenCalledTimes(1);
    expect(c.etat()).toMatchObject({ ecritureEnCours: false, dernierEnregistre: 'p1' });

    c.demanderSuppression(['p2'], 'cette fiche (Création théâtrale)');
    await Promise.all([c.confirmerSuppression(), c.confirmerSuppression()]);
    expect(supprimer).toHaveBeenCalledTimes(1);
  });

  it('retire l’erreur d’un champ dès que sa valeur devient bonne, garde celle d’un champ encore faux', async () => {
    const c = await ouvrir();
    c.ouvrirNouveau();
    c.modifierValeur('date_creation', '');
    await c.enregistrerFormulaire();
    c.modifierValeur('date_creation', '20/11/2026');
    c.modifierValeur('titre_spectacle', '  ');
    expect(c.etat().formulaire?.erreurs['date_creation']).toBeUndefined();
    expect(c.etat().formulaire?.erreurs['titre_spectacle']).toBe('Le champ « Titre de la pièce » est obligatoire.');
  });

  it('refuse d’écrire localement sur un appareil secondaire sans lien', async () => {
    const c = await ouvrir({ appareil: secondaire({}, () => Promise.resolve({ ok: false })).appareil });
    c.ouvrirNouveau();
    c.modifierValeur('titre_spectacle', 'x');
    await c.enregistrerFormulaire();
    expect(enregistrer).not.toHaveBeenCalled();
  });
});

describe('suppression', () => {
  it('supprime la sélection en une fois et la retire de la sélection', async () => {
    const c = await ouvrir();
    c.basculerSelection('p1');
    c.basculerSelection('p2');
    c.changerRecherche('theatre');
    c.demanderSuppression([...c.etat().selection], '2 élément(s) sélectionné(s)');
    await c.confirmerSuppression();
    expect(supprimer).toHaveBeenCalledWith(definitionCreations.table, ['p1', 'p2'], 'proprietaire');
    expect(c.etat()).toMatchObject({ suppression: undefined, message: '2 élément(s) supprimé(s) définitivement.' });
    expect(c.etat().selection.size).toBe(0);
    expect(c.etat().enregistrements.map((e) => e['id'])).toEqual(['p3']);
    expect(rappels.modifiees).toBe(1);
  });

  it('avec une corbeille : « Fiche supprimée — Annuler » la rend, et l’offre cesse avec son message', async () => {
    const corbeille = new Map<string, ValeursChamps>();
    const supprimerVersCorbeille = vi.fn<BaseLocale['supprimer']>(async (table, ids, utilisateur) => {
      for (const e of tables.get(table) ?? []) if (ids.includes(String(e['id']))) corbeille.set(String(e['id']), e);
      return supprimer(table, ids, utilisateur);
    });
    const restaurer = vi.fn<NonNullable<BaseLocale['restaurer']>>((table, ids) => {
      const rendus = ids.flatMap((id): ValeursChamps[] => {
        const e = corbeille.get(id);
        return e ? [e] : [];
      });
      tables.set(table, [...(tables.get(table) ?? []), ...rendus]);
      return Promise.resolve(rendus.map((e) => String(e['id'])));
    });
    const avecCorbeille = { supprimer: supprimerVersCorbeille, restaurer };
    const c = await ouvrir({ appareil: local(false, undefined, avecCorbeille) });
    c.demanderSuppression(['p3'], 'cette fiche (Création théâtrale)');
    await c.confirmerSuppression();
    expect(c.etat()).toMatchObject({
      message: 'Fiche supprimée',
      suppressionAnnulable: { table: definitionCreations.table, ids: ['p3'] },
    });
    await c.annulerDerniereSuppression();
    expect(restaurer).toHaveBeenCalledWith(definitionCreations.table, ['p3'], 'proprietaire');
    expect(c.etat()).toMatchObject({ message: 'Fiche restaurée.', suppressionAnnulable: undefined });
    expect(c.etat().enregistrements.map((e) => e['id'])).toContain('p3');

    // Deleted again, then a form opened: its own "Annuler" is the one offered.
    c.demanderSuppression(['p3'], 'cette fiche (Création théâtrale)');
    await c.confirmerSuppression();
    c.ouvrirNouveau();
    expect(c.etat().suppressionAnnulable).toBeUndefined();
    c.quitterFormulaire(true);
    await c.annulerDerniereSuppression();
    expect(restaurer).toHaveBeenCalledTimes(1);

    // Deleted again, then the notice closed: nothing left to undo.
    c.demanderSuppression(['p1', 'p2'], '2 élément(s) sélectionné(s)');
    await c.confirmerSuppression();
    expect(c.etat().message).toBe('2 fiches supprimées');
    c.fermerMessage();
    await c.annulerDerniereSuppression();
    expect(restaurer).toHaveBeenCalledTimes(1);
    // In training, deletions are not kept in the bin.
    const formation = await ouvrir({ appareil: local(true, undefined, avecCorbeille) });
    formation.demanderSuppression(['p3'], 'cette fiche (Création théâtrale)');
    await formation.confirmerSuppression();
    expect(formation.etat().suppressionAnnulable).toBeUndefined();
  });

  it('revient à la liste quand la fiche ouverte est supprimée', async () => {
    const c = await ouvrir();
    c.ouvrirFiche(piece('p3'));
    c.demanderSuppression(['p3'], 'cette fiche (Création théâtrale)');
    await c.confirmerSuppression();
    expect(c.etat().vue).toBe('liste');
  });

  it('refuse la demande à un rôle sans suppression', async () => {
    const c = await ouvrir({ role: 'operateur' });
    c.demanderSuppression(['p1'], 'CRE');
    expect(c.etat()).toMatchObject({ suppression: undefined, message: MESSAGE_REFUS_SUPPRESSION_ROLE });
  });
});

describe('alignement et retour', () => {
  it('un double clic sur une tête aligne sans changer le tri ; un choix est enregistré aussitôt', async () => {
    const c = await ouvrir();
    const tri = c.etat().tri;
    c.cliquerEnTete('titre_spectacle', false);
    c.cliquerEnTete('titre_spectacle', true);
    expect(c.etat().tri).toEqual(tri);
    expect(c.etat().modeAlignement).toEqual({
      actif: true,
      cible: { idLigne: '__header__', cle: 'titre_spectacle' },
      portee: 'colonne',
    });
    c.choisirAlignement({ h: 'right' });
    expect(c.etat().preferencesAlignement.colonnes['titre_spectacle']).toEqual({ h: 'right' });
    expect(stockage.valeurs.get('korvel-table-align-v1')).toContain('"titre_spectacle":{"h":"right"}');
    c.reinitialiserAlignement();
    expect(c.etat().preferencesAlignement.colonnes).toEqual({});
  });

  it('le mode d’alignement cible d’abord la première cellule affichée', async () => {
    const c = await ouvrir();
    c.basculerAlignement();
    expect(c.etat().modeAlignement.cible).toEqual({ idLigne: String(c.affiches()[0]?.['id']), cle: 'code_piece' });
  });

  it('ferme une chose à la fois, puis revient à la liste', async () => {
    const c = await ouvrir();
    c.ouvrirNouveau();
    c.modifierValeur('titre_spectacle', 'x');
    c.quitterFormulaire(false);
    expect(c.retour()).toBe(true);
    expect(c.etat()).toMatchObject({ dialogueQuitter: false, vue: 'formulaire' });
    expect(c.retour()).toBe(true);
    expect(c.etat().dialogueQuitter).toBe(true);
    c.quitterFormulaire(true);
    c.basculerOutils();
    expect(c.retour()).toBe(true);
    expect(c.etat().outilsOuverts).toBe(false);
    expect(c.retour()).toBe(false);
  });
});

describe('fiche demandée par un autre écran et avertissements du formulaire', () => {
  it('ouvre la fiche demandée, une seule fois, et laisse le retour à l’écran qui l’a demandée', async () => {
    demanderFiche('module1', 'p3');
    const c = await ouvrir();
    await vi.waitFor(() => {
      expect(c.etat().vue).toBe('fiche');
    });
    expect(c.etat().fiche?.['id']).toBe('p3');
    expect(c.retour()).toBe(false);
    // Once the user moves on (here to the form), the record view is the module's own again.
    c.ouvrirModification(c.etat().fiche ?? {});
    c.quitterFormulaire(true);
    expect(c.etat().ficheDemandee).toBe(false);
    const suivante = await ouvrir();
    expect(suivante.etat().vue).toBe('liste');
  });

  it('demande les avertissements à chaque formulaire ouvert et les calcule sur les valeurs', async () => {
    const calcul: CalculAvertissements = (valeurs) => ({
      titre_spectacle: valeurs['titre_spectacle'] === 'X' ? ['attention'] : [],
    });
    const preparer = vi.fn<PreparerAvertissements>(() => Promise.resolve(calcul));
    const c = await ouvrir({ preparerAvertissements: preparer });
    c.ouvrirNouveau();
    await vi.waitFor(() => {
      expect(c.etat().avertissements).toBeDefined();
    });
    c.modifierValeur('titre_spectacle', 'X');
    const { formulaire, avertissements } = c.etat();
    expect(avertissements?.(formulaire?.valeurs ?? {}, undefined)).toEqual({ titre_spectacle: ['attention'] });
    c.quitterFormulaire(true);
    c.ouvrirModification(c.affiches()[0] ?? {});
    expect(preparer).toHaveBeenCalledTimes(2);
  });

  it('redemande les avertissements du formulaire ouvert avec le nouveau temps de trajet de l’appareil', async () => {
    const preparer = vi.fn<PreparerAvertissements>(() => Promise.resolve(undefined));
    const c = await ouvrir({ preparerAvertissements: preparer });
    // No form open: nothing to warn about yet.
    c.mettreAJourEntrees(entrees({ preparerAvertissements: preparer, tamponMinutes: 20 }));
    expect(preparer).not.toHaveBeenCalled();
    c.ouvrirNouveau();
    c.mettreAJourEntrees(entrees({ preparerAvertissements: preparer, tamponMinutes: 20 }));
    c.mettreAJourEntrees(entrees({ preparerAvertissements: preparer, tamponMinutes: 90 }));
    expect(preparer.mock.calls.map((appel) => appel[2])).toEqual([20, 90]);
  });
});
