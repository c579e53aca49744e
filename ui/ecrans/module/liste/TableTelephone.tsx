import { useRef } from 'preact/hooks';
import { TexteMotsLongs } from './TexteMotsLongs';
import { REFERENCE_ENTIERE_CARACTERES } from '../../../workspace/liste/mots-longs';
import { valeurInsecable } from '../../../core/formatage/classement';
import { champParCle } from '../../../core/modules/liste-modules';
import { nomAffichage } from '../../../core/formatage/nom-affichage';
import { enTexte } from '../../../core/formatage/texte';
import { statutCourt } from '../../../workspace/liste/abreviations';
import { colonnesListeTelephone, totauxTelephone, type ColonneTelephone } from '../../../workspace/liste/telephone';
import { BadgeStatut } from '../../../kit/BadgeStatut';
import { idDe, texteCellule } from '../../../workspace/liste/cellules';
import type { ControleurEcran } from '../controleur-ecran';
import { CaseSelection, CaseToutSelectionner, classeLigne } from './CaseSelection';
import { LigneEspace, useFenetreLignes } from './FenetreLignes';

// The list on a phone: three chosen columns, a totals row, and a "⋮" action sheet per record.

// A phone's title column holds about this many characters on a line.
const MOT_LONG_TELEPHONE = 12;

function classeCellule(colonne: ColonneTelephone): string | undefined {
  if (colonne.reference) return 'korvel-cellule-insecable korvel-cellule-reference';
  return valeurInsecable(colonne.cle, colonne.type) ? 'korvel-cellule-insecable' : undefined;
}

function Cellule({ colonne, valeur, texte }: { colonne: ColonneTelephone; valeur: unknown; texte: string }) {
  if (colonne.type === 'statut')
    return <BadgeStatut statut={valeur} texte={statutCourt(valeur)} titre={enTexte(valeur)} />;
  return (
    <span class="korvel-cellule-texte" title={colonne.estMontant ? undefined : texte}>
      <TexteMotsLongs texte={texte} motLong={colonne.reference ? REFERENCE_ENTIERE_CARACTERES : MOT_LONG_TELEPHONE} />
    </span>
  );
}

export function TableTelephone({ controleur }: { controleur: ControleurEcran }) {
  const { config, devise } = controleur.entrees();
  const { tri, selection, dernierEnregistre } = controleur.etat();
  const affiches = controleur.affiches();
  const colonnes = colonnesListeTelephone(config);
  const totaux = totauxTelephone(colonnes, affiches, devise);
  const corps = useRef<HTMLTableSectionElement>(null);
  const fenetre = useFenetreLignes(affiches.length, corps);
  const toutCoche = affiches.length > 0 && selection.size === affiches.length;
  const nombreColonnes = colonnes.length + 2;

  // The styles wrap a pasted reference at the length the program keeps references whole to.
  return (
    <table
      class="korvel-table korvel-table-telephone"
      style={{ '--korvel-reference-caracteres': String(REFERENCE_ENTIERE_CARACTERES) }}
    >
      <thead>
        <tr>
          <CaseToutSelectionner coche={toutCoche} controleur={controleur} />
          {colonnes.map((colonne) => (
            <th key={colonne.cle} style={{ textAlign: colonne.alignement }}>
              <button
                type="button"
                class="korvel-tete-tri"
                onClick={() => {
                  controleur.cliquerEnTete(colonne.cle, false);
                }}
              >
                {colonne.enTete}
                {tri.colonne === colonne.cle ? (tri.sens === 'asc' ? ' ▲' : ' ▼') : ''}
              </button>
            </th>
          ))}
          <th class="korvel-colonne-menu">
            <span class="korvel-masque">Actions</span>
          </th>
        </tr>
      </thead>
      <tbody ref={corps}>
        <LigneEspace hauteur={fenetre.espaceHaut} colonnes={nombreColonnes} />
        {affiches.slice(fenetre.debut, fenetre.fin).map((enregistrement) => {
          const id = idDe(enregistrement);
          const ouvrir = () => {
            controleur.ouvrirFiche(enregistrement);
          };
          return (
            <tr key={id} data-ligne="" class={classeLigne(selection.has(id), id === dernierEnregistre)}>
              <CaseSelection enregistrement={enregistrement} selectionnee={selection.has(id)} controleur={controleur} />
              {colonnes.map((colonne, rang) => {
                const valeur = enregistrement[colonne.cle];
                return (
                  <td
                    key={colonne.cle}
                    class={classeCellule(colonne)}
                    style={{ textAlign: colonne.alignement }}
                    onClick={ouvrir}
                  >
                    {rang === 0 && enregistrement['est_exemple'] === true && (
                      <span class="korvel-tag-exemple" title="Exemple pré-rempli">
                        EX
                      </span>
                    )}
                    <Cellule
                      colonne={colonne}
                      valeur={valeur}
                      texte={texteCellule(champParCle(config, colonne.cle), valeur, devise)}
                    />
                  </td>
                );
              })}
              <td class="korvel-colonne-menu">
                <button
                  type="button"
                  class="korvel-bouton-menu"
                  aria-label={`Actions pour ${nomAffichage(enregistrement)}`}
                  onClick={() => {
                    controleur.ouvrirActions(id);
                  }}
                >
                  ⋮
                </button>
              </td>
            </tr>
          );
        })}
        <LigneEspace hauteur={fenetre.espaceBas} colonnes={nombreColonnes} />
      </tbody>
      {totaux && (
        <tfoot>
          <tr class="korvel-table-total-row">
            <td />
            {colonnes.map((colonne, rang) => (
              <td
                key={colonne.cle}
                class={rang > 0 && colonne.estMontant ? 'korvel-cellule-insecable' : undefined}
                style={{ textAlign: rang === 0 ? 'left' : colonne.alignement }}
                // A total is longer than the amounts above it: it may run over the empty "⋮" column.
                colSpan={rang === colonnes.length - 1 ? 2 : undefined}
              >
                {rang === 0 ? totaux.libelle : (totaux.valeurs[rang] ?? '')}
              </td>
            ))}
          </tr>
        </tfoot>
      )}
    </table>
  );
}
