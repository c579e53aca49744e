// What each menu offers: the modules drawer, the "Plus" drawer and the sidebar. Entries bound to
// a permission are left out when the session lacks it or the device does not offer them.
import type { Appareil } from '../../core/appareil/appareil';
import type { PermissionsRole } from '../../core/comptes/roles';
import { listeModules } from '../../core/modules/liste-modules';
import type { DefinitionModule } from '../../core/modules/types';
import { ecranPermis, type DemandeNavigation } from './navigation';
import type { Ecran } from './table-ecrans';

export type ActionMenu = DemandeNavigation | { readonly type: 'theme' } | { readonly type: 'verrouiller' };

export interface EntreeMenu {
  readonly cle: string;
  readonly libelle: string;
  readonly icone: string;
  readonly action: ActionMenu;
  readonly rappelMiseAJour?: boolean;
}

export interface SectionMenu {
  readonly titre: string;
  readonly entrees: readonly EntreeMenu[];
}

export interface ContexteMenu {
  readonly droits: PermissionsRole;
  readonly appareil: Pick<Appareil, 'poste' | 'peut'>;
  readonly themeSombre: boolean;
  readonly rappelMiseAJour: boolean;
}

const ouvrir = (ecran: Exclude<Ecran, 'module'>, remiseAZero = false): DemandeNavigation => ({
  type: 'ecran',
  ecran,
  remiseAZero,
});

function entreeModule(module: DefinitionModule, court: boolean): EntreeMenu {
  return {
    cle: module.id,
    libelle: court ? (module.nomCourt ?? module.nom) : module.nom,
    icone: module.icone,
    action: { type: 'module', moduleId: module.id },
  };
}

type EcranOutil = Exclude<Ecran, 'accueil' | 'module'>;

const ICONES_OUTILS: Readonly<Record<EcranOutil, string>> = {
  parametres: 'parametres',
  mises_a_jour: 'rafraichir',
  equipe: 'equipe',
  journal: 'journal',
  formation: 'formation',
  aide: 'aide',
  apropos: 'info',
  agenda: 'calendrier',
  corbeille: 'corbeille',
  troupe: 'equipe',
};

function outilOffert(ecran: EcranOutil, { droits, appareil }: ContexteMenu): boolean {
  if (ecran === 'mises_a_jour') return appareil.peut.misesAJour;
  return ecranPermis(ecran, droits, appareil.peut);
}

// The tools and administration entries, in the order and with the texts of the menu at hand.
function entreesOutils(contexte: ContexteMenu, libelles: readonly (readonly [EcranOutil, string])[]): EntreeMenu[] {
  return libelles
    .filter(([ecran]) => outilOffert(ecran, contexte))
    .map(([ecran, libelle]) => ({
      cle: ecran,
      libelle,
      icone: ICONES_OUTILS[ecran],
      action: ouvrir(ecran),
      ...(ecran === 'mises_a_jour' && contexte.rappelMiseAJour ? { rappelMiseAJour: true } : {}),
    }));
}

function entreeTheme(contexte: ContexteMenu): EntreeMenu {
  return {
    cle: 'theme',
    libelle: contexte.themeSombre ? 'Mode clair' : 'Mode sombre',
    icone: contexte.themeSombre ? 'mode-clair' : 'mode-sombre',
    action: { type: 'theme' },
  };
}

function entreeSession(contexte: ContexteMenu, verrouiller: string): EntreeMenu {
  return contexte.appareil.poste === 'secondaire'
    ? { cle: 'session', libelle: 'Déconnexion Wi-Fi', icone: 'deconnexion', action: { type: 'verrouiller' } }
    : { cle: 'session', libelle: verrouiller, icone: 'cadenas', action: { type: 'verrouiller' } };
}

// Every role, on every device, reads the agenda: it sits right after the modules it is made of,
// and the troupe's members, whom the agenda calls, right after it.
const entreesAgendaTroupe = (agenda: string): EntreeMenu[] => [
  { cle: 'agenda', libelle: agenda, icone: ICONES_OUTILS.agenda, action: ouvrir('agenda') },
  { cle: 'troupe', libelle: 'Troupe', icone: ICONES_OUTILS.troupe, action: ouvrir('troupe') },
];

const ENTREE_ACCUEIL: EntreeMenu = {
  cle: 'accueil',
  libelle: 'Tableau de bord',
  icone: 'dashboard',
  action: ouvrir('accueil', true),
};

export function menuModules(contexte: ContexteMenu): SectionMenu[] {
  return [
    { titre: 'Navigation', entrees: [ENTREE_ACCUEIL] },
    {
      titre: 'Modules métier',
      entrees: [...listeModules.map((m) => entreeModule(m, false)), ...entreesAgendaTroupe('Agenda de la troupe')],
    },
    {
      titre: 'Compte, Outils & Administration',
      entrees: entreesOutils(contexte, [
        ['parametres', 'Paramètres'],
        ['mises_a_jour', 'Mises à jour & Nouveautés'],
        ['equipe', 'Équipe & Wi-Fi'],
        ['journal', 'Journal SHA-256'],
        ['corbeille', 'Corbeille'],
        ['formation', 'Formation'],
        ['aide', 'Aide interactive'],
        ['apropos', 'À propos'],
      ]),
    },
    {
      titre: 'Session & Affichage',
      entrees: [entreeTheme(contexte), entreeSession(contexte, 'Verrouiller la session')],
    },
  ];
}

// The phone's bottom bar shows the first three modules; "Plus" holds the others.
export const MODULES_BARRE_INFERIEURE = 3;

export function menuPlus(contexte: ContexteMenu): SectionMenu[] {
  return [
    {
      titre: 'Autres modules',
      entrees: [
        ...listeModules.slice(MODULES_BARRE_INFERIEURE).map((m) => entreeModule(m, false)),
        ...entreesAgendaTroupe('Agenda de la troupe'),
      ],
    },
    {
      titre: 'Compte, Outils & Administration',
      entrees: [
        ENTREE_ACCUEIL,
        ...entreesOutils(contexte, [
          ['parametres', 'Paramètres'],
          ['mises_a_jour', 'Mises à jour & Nouveautés'],
          ['equipe', 'Équipe & Wi-Fi'],
          ['journal', 'Audit SHA-256'],
          ['corbeille', 'Corbeille'],
          ['formation', 'Formation'],
          ['aide', 'Aide'],
          ['apropos', 'À propos'],
        ]),
      ],
    },
    { titre: 'Affichage & Session', entrees: [entreeTheme(contexte), entreeSession(contexte, 'Verrouiller')] },
  ];
}

export function menuLateral(contexte: ContexteMenu, tablette: boolean): EntreeMenu[] {
  return [
    { ...ENTREE_ACCUEIL, libelle: 'Accueil' },
    ...listeModules.map((m) => entreeModule(m, tablette)),
    ...entreesAgendaTroupe('Agenda'),
    ...entreesOutils(contexte, [
      ['equipe', 'Équipe'],
      ['journal', 'Audit'],
      ['corbeille', 'Corbeille'],
      ['formation', 'Formation'],
      ['aide', 'Aide'],
      ['mises_a_jour', tablette ? 'MAJ' : 'Mises à jour'],
      ['apropos', 'À propos'],
    ]),
  ];
}
