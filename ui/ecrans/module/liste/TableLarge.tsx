import { useRef } from 'preact/hooks';
import { valeurInsecable } from '../../../core/formatage/classement';
import { champParCle } from '../../../core/modules/liste-modules';
import { LIGNE_EN_TETE, resoudreAlignement } from '../../../workspace/liste/alignement';
import { idDe, styleAlignement } from '../../../workspace/liste/cellules';
import type { ControleurEcran } from '../controleur-ecran';
import { CaseSelection, CaseToutSelectionner, classeLigne } from './CaseSelection';
import { LigneEspace, useFenetreLignes } from './FenetreLignes';
import { Icone } from '../../../kit/Icone';
import { ValeurLarge } from './ValeurLarge';
import { classeRetrait, rangsDeRetrait } from '../../../workspace/liste/colonnes-larges';

// The list on a wide window: check box, the module's first six columns (a narrow frame hides the
// ones ranked for it, by its width alone), actions.

export const COLONNES_LARGES = 6;

const classeCellule = (ciblee: boolean, insecable: boolean, retrait: string | undefined) =>
  [ciblee && 'korvel-cellule-ciblee', insecable && 'korvel-cellule-insecable', retrait].filter(Boolean).join(' ') ||
  undefined;

export function TableLarge({ controleur }: { controleur: ControleurEcran }) {
  const { config, devise } = controleur.entrees();
  const etat = controleur.etat();
  const affiches = controleur.affiches();
  const { peutEcrire } = controleur.droits();
  const { modeAlignement, preferencesAlignement: preferences, tri, selection, dernierEnregistre } = etat;
  const corps = useRef<HTMLTableSectionElement>(null);
  const fenetre = useFenetreLignes(affiches.length, corps);
  const rendus = affiches.slice(fenetre.debut, fenetre.fin);
  const cles = config.colonnes.slice(0, COLONNES_LARGES);
  const champs = cles.map((cle) => champParCle(config, cle));
  const retraits = rangsDeRetrait(champs.map((champ) => champ?.type)).map(classeRetrait);
  const toutCoche = affiches.length > 0 && selection.size === affiches.length;
  const cible = modeAlignement.actif ? modeAlignement.cible : undefined;
  const estCible = (idLigne: string, cle: string) => cible?.idLigne === idLigne && cible.cle === cle;
  const nombreColonnes = cles.length + 2;

  return (
    <div class="korvel-table-cadre">
      <table class={`korvel-table korvel-densite-${preferences.densiteGlobale}`}>
        <thead>
          <tr>
            <CaseToutSelectionner coche={toutCoche} controleur={controleur} />
            {cles.map((cle, rang) => {
              const champ = champs[rang];
              const sens = tri.colonne === cle ? (tri.sens === 'asc' ? ' [A-Z]' : ' [Z-A]') : '';
              return (
                <th
                  key={cle}
                  class={classeCellule(estCible(LIGNE_EN_TETE, cle), false, retraits[rang])}
                  style={styleAlignement(resoudreAlignement(preferences, LIGNE_EN_TETE, cle, champ?.type))}
                  title={
                    modeAlignement.actif
                      ? 'Cliquer pour aligner cette colonne'
                      : 'Cliquer pour trier (double-clic pour aligner)'
                  }
                  aria-sort={tri.colonne === cle ? (tri.sens === 'asc' ? 'ascending' : 'descending') : undefined}
                >
                  <button
                    type="button"
                    class="korvel-tete-tri"
                    onClick={(evenement) => {
                      // The second click of a double click is the double click's business.
                      if (evenement.detail < 2) controleur.cliquerEnTete(cle, false);
                    }}
                    onDblClick={() => {
                      controleur.cliquerEnTete(cle, true);
                    }}
                  >
                    {(champ?.libelle ?? cle) + sens}
                  </button>
                </th>
              );
            })}
            <th class="korvel-colonne-actions">Actions</th>
          </tr>
        </thead>
        <tbody ref={corps}>
          <LigneEspace hauteur={fenetre.espaceHaut} colonnes={nombreColonnes} />
          {rendus.map((enregistrement) => {
            const id = idDe(enregistrement);
            const exemple = enregistrement['est_exemple'] === true;
            return (
              <tr key={id} data-ligne="" class={classeLigne(selection.has(id), id === dernierEnregistre)}>
                <CaseSelection
                  enregistrement={enregistrement}
                  selectionnee={selection.has(id)}
                  controleur={controleur}
                />
                {cles.map((cle, rang) => {
                  const champ = champs[rang];
                  const valeur = enregistrement[cle];
                  return (
                    <td
                      key={cle}
                      class={classeCellule(estCible(id, cle), valeurInsecable(cle, champ?.type), retraits[rang])}
                      style={styleAlignement(resoudreAlignement(preferences, id, cle, champ?.type))}
                      onClick={() => {
                        controleur.cliquerCellule(id, cle, false);
                      }}
                      onDblClick={() => {
                        controleur.cliquerCellule(id, cle, true);
                      }}
                    >
                      {rang === 0 && exemple && <span class="korvel-badge-exemple">EXEMPLE</span>}
                      <ValeurLarge champ={champ} valeur={valeur} devise={devise} />
                    </td>
                  );
                })}
                <td class="korvel-colonne-actions">
                  <div class="korvel-actions-ligne">
                    <button
                      type="button"
                      class="korvel-bouton korvel-bouton-discret"
                      onClick={() => {
                        controleur.ouvrirFiche(enregistrement);
                      }}
                    >
                      Ouvrir
                    </button>
                    {peutEcrire && (
                      <button
                        type="button"
                        class="korvel-bouton-icone"
                        aria-label="Modifier"
                        title="Modifier"
                        onClick={() => {
                          controleur.ouvrirModification(enregistrement);
                        }}
                      >
                        <Icone nom="crayon" />
                      </button>
                    )}
                  </div>
                </td>
              </tr>
            );
          })}
          <LigneEspace hauteur={fenetre.espaceBas} colonnes={nombreColonnes} />
        </tbody>
      </table>
    </div>
  );
}
