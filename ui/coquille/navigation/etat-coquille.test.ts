import { DROITS_PRINCIPAL } from '../../core/appareil/appareil-local';
import { DROITS_SECONDAIRE } from '../../core/appareil/appareil-secondaire';
import { describe, expect, it } from 'vitest';
import { permissions } from '../../core/comptes/roles';
import type { IdModule } from '../../core/modules/types';
import {
  continuerSaisie,
  demanderNavigation,
  ETAT_COQUILLE_INITIAL,
  quitterSansEnregistrer,
  retour,
  type EtatCoquille,
  type SondesRetour,
} from './etat-coquille';
import { TAILLE_MAX_PILE, type DemandeNavigation, type Position } from './navigation';
import type { Ecran } from './table-ecrans';

const proprietaire = { droits: permissions('proprietaire'), appareil: DROITS_PRINCIPAL };

const module = (moduleId: IdModule): DemandeNavigation => ({ type: 'module', moduleId });
const ecran = (cible: Exclude<Ecran, 'module'>, remiseAZero = false): DemandeNavigation => ({
  type: 'ecran',
  ecran: cible,
  remiseAZero,
});

// Every listener lets the events through, nothing is open: only the shell's own steps apply.
function sondes(annulees: readonly string[] = []): SondesRetour & { envoyes: string[] } {
  const envoyes: string[] = [];
  return {
    envoyes,
    visionneuseModuleAffichee: () => false,
    calendrierOuvert: () => false,
    envoyer: (evenement) => {
      envoyes.push(evenement);
      return !annulees.includes(evenement);
    },
  };
}

type Pas = DemandeNavigation | 'retour';

function jouer(pas: readonly Pas[], depart: EtatCoquille = ETAT_COQUILLE_INITIAL): EtatCoquille {
  return pas.reduce(
    (etat, p) => (p === 'retour' ? retour(etat, sondes()).etat : demanderNavigation(etat, p, proprietaire).etat),
    depart,
  );
}

const nom = (position: Position) => (position.ecran === 'module' ? position.moduleId : position.ecran);

describe('navigation et retour', () => {
  it.each<{ cas: string; pas: Pas[]; position: string; pile: string[] }>([
    {
      cas: 'module 2 → module 4 → aide, puis trois retours : module 4, module 2, accueil',
      pas: [module('module2'), module('module4'), ecran('aide'), 'retour', 'retour', 'retour'],
      position: 'accueil',
      pile: [],
    },
    {
      cas: 'les deux premiers retours de la même suite',
      pas: [module('module2'), module('module4'), ecran('aide'), 'retour', 'retour'],
      position: 'module2',
      pile: ['accueil'],
    },
    {
      cas: "retour sur l'accueil sans historique : rien ne change",
      pas: ['retour', 'retour'],
      position: 'accueil',
      pile: [],
    },
    {
      cas: 'le même module deux fois ne crée qu’une entrée',
      pas: [module('module3'), module('module3')],
      position: 'module3',
      pile: ['accueil'],
    },
    {
      cas: "l'accueil vide la pile",
      pas: [module('module2'), ecran('aide'), ecran('accueil')],
      position: 'accueil',
      pile: [],
    },
    {
      cas: 'la remise à zéro vide la pile',
      pas: [module('module2'), ecran('apropos', true)],
      position: 'apropos',
      pile: [],
    },
    {
      cas: "pile vide hors de l'accueil : le retour mène à l'accueil",
      pas: [ecran('aide', true), 'retour'],
      position: 'accueil',
      pile: [],
    },
  ])('$cas', ({ pas, position, pile }) => {
    const etat = jouer(pas);
    expect(nom(etat.navigation.position)).toBe(position);
    expect(etat.navigation.pile.map(nom)).toEqual(pile);
  });

  it(`garde au plus ${String(TAILLE_MAX_PILE)} positions, en oubliant les plus anciennes`, () => {
    const modules: IdModule[] = ['module1', 'module2', 'module3', 'module4', 'module5'];
    const pas = Array.from({ length: 41 }, (_, i) => module(modules[i % 5] ?? 'module1'));
    const etat = jouer(pas);
    expect(etat.navigation.pile).toHaveLength(TAILLE_MAX_PILE);
    // 41 positions were left behind; the dashboard, the oldest, is the one forgotten.
    expect(nom(etat.navigation.pile[0] ?? { ecran: 'accueil' })).toBe('module1');
  });

  it('sélectionne le module de la position retrouvée et recompte en revenant à l’accueil', () => {
    const dansAide = jouer([module('module2'), ecran('aide')]);
    expect(dansAide.moduleCourant).toBe('module2');
    const vers4 = jouer([module('module4'), 'retour']);
    expect(vers4.moduleCourant).toBe('module4');
    expect(retour(jouer([module('module4')]), sondes()).effets).toEqual(['haut-de-page', 'recompter']);
  });
});

describe('droits', () => {
  it.each<[string, Exclude<Ecran, 'module'>, boolean]>([
    ['operateur', 'parametres', false],
    ['operateur', 'equipe', false],
    ['operateur', 'journal', false],
    ['operateur', 'aide', true],
    ['gestionnaire', 'journal', true],
    ['gestionnaire', 'parametres', false],
    ['proprietaire', 'equipe', true],
  ])('un %s qui demande « %s » : ouvert = %s', (role, cible, ouvert) => {
    const transition = demanderNavigation(ETAT_COQUILLE_INITIAL, ecran(cible), {
      droits: permissions(role),
      appareil: DROITS_PRINCIPAL,
    });
    expect(transition.etat.navigation.position.ecran).toBe(ouvert ? cible : 'accueil');
  });

  it('sur un appareil secondaire, ni équipe, ni journal, ni paramètres, même pour le propriétaire', () => {
    for (const cible of ['equipe', 'journal', 'parametres'] as const) {
      const transition = demanderNavigation(ETAT_COQUILLE_INITIAL, ecran(cible), {
        ...proprietaire,
        appareil: DROITS_SECONDAIRE,
      });
      expect(transition.etat).toBe(ETAT_COQUILLE_INITIAL);
    }
  });
});

describe('garde du formulaire non enregistré', () => {
  const enSaisie: EtatCoquille = {
    ...jouer([module('module1')]),
    vueModule: 'formulaire',
    saisieModifiee: true,
    tiroirModules: true,
  };

  it('retient la navigation, ferme les tiroirs et ouvre le dialogue', () => {
    const { etat } = demanderNavigation(enSaisie, ecran('parametres'), proprietaire);
    expect(etat).toMatchObject({
      navigationEnAttente: ecran('parametres'),
      tiroirModules: false,
      saisieModifiee: true,
    });
    expect(etat.navigation.position.ecran).toBe('module');
  });

  it('« Continuer la saisie » garde le formulaire', () => {
    const retenu = demanderNavigation(enSaisie, ecran('parametres'), proprietaire).etat;
    const etat = continuerSaisie(retenu);
    expect(etat).toMatchObject({ navigationEnAttente: undefined, saisieModifiee: true, vueModule: 'formulaire' });
    expect(etat.navigation.position.ecran).toBe('module');
  });

  it('« Quitter sans enregistrer » ouvre les paramètres, formulaire oublié', () => {
    const retenu = demanderNavigation(enSaisie, ecran('parametres'), proprietaire).etat;
    const { etat } = quitterSansEnregistrer(retenu);
    expect(etat).toMatchObject({ navigationEnAttente: undefined, saisieModifiee: false, vueModule: 'liste' });
    expect(etat.navigation.position.ecran).toBe('parametres');
    expect(nom(etat.navigation.pile.at(-1) ?? { ecran: 'accueil' })).toBe('module1');
  });

  it('le retour ferme le dialogue et garde le formulaire', () => {
    const retenu = demanderNavigation(enSaisie, ecran('aide'), proprietaire).etat;
    const { etat } = retour(retenu, sondes());
    expect(etat.navigationEnAttente).toBeUndefined();
    expect(etat.navigation.position.ecran).toBe('module');
  });
});

describe('étapes du retour', () => {
  const dansModule = jouer([module('module2'), module('module3')]);

  it('la visionneuse de la coquille se ferme d’abord, sans aucun événement', () => {
    const s = sondes();
    const { etat } = retour({ ...dansModule, documentOuvert: true, tiroirPlus: true }, s);
    expect(etat).toMatchObject({ documentOuvert: false, tiroirPlus: true });
    expect(s.envoyes).toEqual([]);
  });

  it('une visionneuse de module qui annule arrête le retour ; sinon le retour continue', () => {
    const arret = { ...sondes(['korvel-back-viewer']), visionneuseModuleAffichee: () => true };
    expect(retour(dansModule, arret).etat).toBe(dansModule);
    const suite = { ...sondes(), visionneuseModuleAffichee: () => true };
    expect(nom(retour(dansModule, suite).etat.navigation.position)).toBe('module2');
    expect(suite.envoyes).toEqual(['korvel-back-viewer', 'korvel-back-module']);
  });

  it('un calendrier ouvert reçoit « korvel-back-cal » et rien d’autre ne bouge', () => {
    const s = { ...sondes(), calendrierOuvert: () => true };
    expect(retour(dansModule, s).etat).toBe(dansModule);
    expect(s.envoyes).toEqual(['korvel-back-cal']);
  });

  it.each<[string, Partial<EtatCoquille>, Partial<EtatCoquille>]>([
    ['le dialogue de sauvegarde', { dialogueSauvegarde: true }, { dialogueSauvegarde: false }],
    ['la file des conflits', { conflits: 2 }, { conflits: 0 }],
    ['un tiroir', { tiroirModules: true }, { tiroirModules: false, tiroirPlus: false }],
  ])('%s se ferme sans quitter le module', (_, avant, apres) => {
    const { etat } = retour({ ...dansModule, ...avant }, sondes());
    expect(etat).toMatchObject(apres);
    expect(nom(etat.navigation.position)).toBe('module3');
  });

  it('le module qui ferme sa sous-vue annule « korvel-back-module » : la position reste', () => {
    expect(retour(dansModule, sondes(['korvel-back-module'])).etat).toBe(dansModule);
  });
});
