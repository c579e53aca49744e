import { champParCle } from '../../../core/modules/liste-modules';
import { resoudreAlignement, type AlignementResolu } from '../../../workspace/liste/alignement';
import { libelleCible, type ChoixAlignement } from '../../../workspace/liste/mode-alignement';
import type { ControleurEcran } from '../controleur-ecran';

// The bar of the alignment mode: what is targeted, and the choices applied to it.

interface Groupe {
  readonly titre: string;
  readonly choix: readonly (readonly [libelle: string, choix: ChoixAlignement])[];
  readonly actif: (resolu: Partial<AlignementResolu>) => (choix: ChoixAlignement) => boolean;
}

const GROUPES: readonly Groupe[] = [
  {
    titre: 'Horizontal',
    choix: [
      ['Gauche', { h: 'left' }],
      ['Centré', { h: 'center' }],
      ['Droite', { h: 'right' }],
    ],
    actif: (resolu) => (choix) => 'h' in choix && choix.h === resolu.h,
  },
  {
    titre: 'Vertical',
    choix: [
      ['Haut', { v: 'top' }],
      ['Milieu', { v: 'middle' }],
      ['Bas', { v: 'bottom' }],
    ],
    actif: (resolu) => (choix) => 'v' in choix && choix.v === resolu.v,
  },
  {
    titre: 'Marges',
    choix: [
      ['Compact', { pad: 'compact' }],
      ['Normal', { pad: 'normal' }],
      ['Confort', { pad: 'confort' }],
    ],
    actif: (resolu) => (choix) => 'pad' in choix && choix.pad === resolu.pad,
  },
];

export function BarreAlignement({ controleur }: { controleur: ControleurEcran }) {
  const { config } = controleur.entrees();
  const { modeAlignement, preferencesAlignement } = controleur.etat();
  const { cible, portee } = modeAlignement;
  // Without a target only the margins apply, to the whole table.
  const resolu: Partial<AlignementResolu> = cible
    ? resoudreAlignement(preferencesAlignement, cible.idLigne, cible.cle, champParCle(config, cible.cle)?.type)
    : { pad: preferencesAlignement.densiteGlobale };
  return (
    <div
      class="korvel-barre-alignement"
      role="toolbar"
      aria-label="Alignement & positionnement individualisé des cellules"
    >
      <strong class="korvel-alignement-cible">{libelleCible(modeAlignement, config, controleur.affiches())}</strong>
      <div class="korvel-groupe-boutons" role="group" aria-label="Portée">
        {(['cellule', 'colonne'] as const).map((valeur) => (
          <button
            key={valeur}
            type="button"
            class="korvel-bouton-choix"
            aria-pressed={portee === valeur}
            onClick={() => {
              controleur.changerPortee(valeur);
            }}
          >
            {valeur === 'cellule' ? 'Cellule' : 'Colonne'}
          </button>
        ))}
      </div>
      {GROUPES.map((groupe) => {
        const estActif = groupe.actif(resolu);
        return (
          <div key={groupe.titre} class="korvel-groupe-boutons" role="group" aria-label={groupe.titre}>
            <span class="korvel-groupe-titre">{groupe.titre}</span>
            {groupe.choix.map(([libelle, choix]) => (
              <button
                key={libelle}
                type="button"
                class="korvel-bouton-choix"
                aria-pressed={estActif(choix)}
                onClick={() => {
                  controleur.choisirAlignement(choix);
                }}
              >
                {libelle}
              </button>
            ))}
          </div>
        );
      })}
      <button type="button" class="korvel-bouton" onClick={controleur.reinitialiserAlignement}>
        Réinitialiser
      </button>
    </div>
  );
}
