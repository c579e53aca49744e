import { DialogueConfirmation } from '../../../kit/DialogueConfirmation';
import type { QuestionImport } from '../etat-ecran';

// Before a doubtful CSV file is stored: how it was read (a Windows-1252 file shows its first rows,
// accents included) and every cell the form would refuse, with its line and column.

// Past this many, the report says how many more there are rather than listing them.
const ANOMALIES_LISTEES = 50;

export function DialogueImport({ question }: { question: QuestionImport }) {
  const { demande, repondre } = question;
  const [entetes = [], ...lignes] = demande.apercu;
  const restantes = demande.anomalies.length - ANOMALIES_LISTEES;
  return (
    <DialogueConfirmation
      titre="Vérifier le fichier CSV avant l'import"
      libelleConfirmer="Importer quand même"
      annuler={() => {
        repondre(false);
      }}
      confirmer={() => {
        repondre(true);
      }}
    >
      {demande.encodage === 'windows-1252' && (
        <>
          <p>
            Ce fichier n'est pas en UTF-8 : il est lu comme un export Windows-1252 (Excel, « CSV séparateur
            point-virgule »). Vérifiez ses accents sur les premières lignes :
          </p>
          <div class="korvel-import-apercu">
            <table>
              <thead>
                <tr>
                  {entetes.map((entete, i) => (
                    <th key={i}>{entete}</th>
                  ))}
                </tr>
              </thead>
              <tbody>
                {lignes.map((ligne, l) => (
                  <tr key={l}>
                    {entetes.map((_, i) => (
                      <td key={i}>{ligne[i] ?? ''}</td>
                    ))}
                  </tr>
                ))}
              </tbody>
            </table>
          </div>
        </>
      )}
      {demande.anomalies.length > 0 && (
        <>
          <p>
            {demande.anomalies.length} cellule(s) que le formulaire refuserait, sur {demande.lignes} ligne(s) :
          </p>
          <ul class="korvel-import-anomalies">
            {demande.anomalies.slice(0, ANOMALIES_LISTEES).map((anomalie) => (
              <li key={`${String(anomalie.ligne)}-${anomalie.colonne}`}>
                Ligne {anomalie.ligne}, « {anomalie.colonne} » : « {anomalie.valeur} ». {anomalie.motif}
              </li>
            ))}
            {restantes > 0 && <li>… et {restantes} autre(s).</li>}
          </ul>
        </>
      )}
    </DialogueConfirmation>
  );
}
