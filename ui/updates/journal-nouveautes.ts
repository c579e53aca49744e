// What each version brought, readable without any connection. Each release adds its entry at the
// head of `versions`.
export type CategorieChangement = 'Nouveautés' | 'Améliorations' | 'Corrections';
export type FiltreJournal = 'Tout' | CategorieChangement;

export interface Changement {
  readonly categorie: CategorieChangement;
  readonly texte: string;
}

export interface EntreeVersion {
  readonly version: string;
  readonly date: string;
  readonly resume: string;
  readonly changements: readonly Changement[];
}

export const journalNouveautes: { readonly garantie: string; readonly versions: readonly EntreeVersion[] } = {
  garantie:
    "Installer une nouvelle version conserve toutes vos fiches, vos réglages, vos comptes et votre journal : rien n'est effacé.",
  versions: [
    {
      version: '2.1.0',
      date: '01/12/2026',
      resume:
        'Version complète prête à travailler sans connexion Internet avec vos 5 espaces métier (Créations, Pièces & Distribution, Répétitions, Filages & Troupe, Représentations & Tournées, Costumes, Décors & Régie technique, Billetterie, Cachets & Trésorerie).',
      changements: [
        {
          categorie: 'Nouveautés',
          texte:
            "Vos 5 espaces de travail sont prêts dès l'ouverture : Créations, Pièces & Distribution, Répétitions, Filages & Troupe, Représentations & Tournées, Costumes, Décors & Régie technique, Billetterie, Cachets & Trésorerie.",
        },
        {
          categorie: 'Nouveautés',
          texte:
            'Aperçu sur feuille A4, impression directe et enregistrement en document PDF propre pour vos fiches, vos tableaux, vos certificats et vos bilans.',
        },
        {
          categorie: 'Nouveautés',
          texte:
            'Nouvel écran Mises à jour et Nouveautés pour vérifier en un clic si une amélioration officielle est disponible, sans jamais perdre vos données.',
        },
        {
          categorie: 'Améliorations',
          texte:
            'Formulaires rapides sur téléphone (deux ou trois cases côte à côte), montants clairs avec espaces de milliers et mode sombre conservé même après verrouillage.',
        },
        {
          categorie: 'Corrections',
          texte:
            "Le bouton Retour du téléphone ferme proprement la fenêtre ouverte sans jamais vous faire sortir brusquement de l'application.",
        },
      ],
    },
  ],
};

export const categoriesJournal: readonly FiltreJournal[] = ['Tout', 'Nouveautés', 'Améliorations', 'Corrections'];

/** "filtre-maj-" and the choice in lower case without accents. */
export function idTestFiltre(filtre: FiltreJournal): string {
  return `filtre-maj-${filtre
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .toLowerCase()}`;
}

export interface BlocVersion {
  readonly version: string;
  readonly date: string;
  readonly resume: string;
  readonly actuelle: boolean;
  readonly changements: readonly Changement[];
}

/**
 * The version blocks to draw under a filter: the newest one under the installed version's number,
 * and none for a version with nothing to show.
 */
export function blocsJournal(
  filtre: FiltreJournal,
  versionInstallee: string,
  versions: readonly EntreeVersion[] = journalNouveautes.versions,
): BlocVersion[] {
  return versions.flatMap((entree, rang) => {
    const changements =
      filtre === 'Tout' ? entree.changements : entree.changements.filter((c) => c.categorie === filtre);
    if (changements.length === 0) return [];
    return [
      {
        version: rang === 0 ? versionInstallee : entree.version,
        date: entree.date,
        resume: entree.resume,
        actuelle: rang === 0,
        changements,
      },
    ];
  });
}

export function libellePoints(nombre: number): string {
  return `${nombre} point${nombre > 1 ? 's' : ''}`;
}
