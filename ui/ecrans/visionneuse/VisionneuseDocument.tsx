import { useEffect, useRef, useState } from 'preact/hooks';
import type { DemandeDocument } from '../../documents/demande-document';
import type { ResultatAction } from '../../documents/impression';
import { partagerFichier } from '../../documents/partage';
import { produirePdf, TYPE_MIME_PDF } from '../../documents/pdf';
import type { ProgressionPdf, SuiviPdf } from '../../documents/pdf-en-fond';
import { VisionneuseA4 } from './VisionneuseA4';

// The viewer bound to a screen's document request: runs the request's actions and shows their
// messages in the status line; a new orientation redraws the same document.

const PARTAGE_IMPOSSIBLE = 'Partage PDF impossible.';

export function VisionneuseDocument({ demande, onFermer }: { demande: DemandeDocument; onFermer: () => void }) {
  const [courante, setCourante] = useState(demande);
  const [statut, setStatut] = useState('');
  const montrer = (resultat: ResultatAction) => {
    setStatut(resultat.message);
  };
  // The PDF being written, if any: its progress and the way to stop it.
  const [enCours, setEnCours] = useState<{ progression?: ProgressionPdf } | undefined>();
  const arret = useRef<AbortController | undefined>(undefined);
  // Its bar and "Annuler" live in the viewer: a viewer closed mid-way drops the PDF, rather than
  // letting a file arrive later, unannounced, and its success or failure told to no one.
  useEffect(
    () => () => {
      arret.current?.abort();
    },
    [],
  );
  // A save, or the print of a long list, through its PDF: the bar shows once the PDF starts.
  const parPdf = async (action: (suivi: SuiviPdf) => Promise<ResultatAction>) => {
    if (arret.current) return;
    const controleur = new AbortController();
    arret.current = controleur;
    try {
      montrer(
        await action({
          signal: controleur.signal,
          surDebut: () => {
            setEnCours({});
          },
          surProgression: (progression) => {
            setEnCours({ progression });
          },
        }),
      );
    } finally {
      arret.current = undefined;
      setEnCours(undefined);
    }
  };
  const enregistrer = (ouvrirApres: boolean) => parPdf((suivi) => courante.enregistrer(ouvrirApres, suivi));
  const partagerPdf = async () => {
    try {
      const { base64 } = await produirePdf(courante.definition);
      if (base64 === '') {
        await enregistrer(false);
        return;
      }
      montrer(await partagerFichier(courante.nomFichierPdf, TYPE_MIME_PDF, base64));
    } catch {
      setStatut(PARTAGE_IMPOSSIBLE);
    }
  };
  const changer = courante.changerOrientation;
  const partagePropre = courante.partager;
  return (
    <VisionneuseA4
      document={courante.definition}
      typeDocument={courante.typeDocument}
      {...(courante.titreOfficiel ? { modeOfficielKorvel: courante.titreOfficiel } : {})}
      statutOperation={statut}
      {...(enCours
        ? {
            travailPdf: {
              ...enCours,
              onAnnuler: () => {
                arret.current?.abort();
              },
            },
          }
        : {})}
      {...(changer
        ? {
            onChangerOrientation: (orientation) => {
              setCourante(changer(orientation));
              setStatut('');
            },
          }
        : {})}
      onImprimer={() => parPdf((suivi) => courante.imprimer(suivi))}
      onTelechargerPdf={() => enregistrer(false)}
      onOuvrirExterne={() => enregistrer(true)}
      onPartager={
        partagePropre
          ? async () => {
              montrer(await partagePropre());
            }
          : partagerPdf
      }
      onFermer={onFermer}
    />
  );
}
