// The audit journal screen: the most recent entries, the chain check and the journal's document.
//
// Props:
// - `role`: the current account's role; without `peutVoirAudit` nothing of the journal is shown.
// - `structure`: the organisation identity, for the document's letterhead.
// - `ouvrirDocument` (optional): opens the document viewer; "Aperçu & PDF A4" is offered only with it.
// - `imprimerDocument` (optional): prints a document directly; "Imprimer" is offered only with it,
//   and its outcome shows in the screen's message line.
import { useEffect, useState } from 'preact/hooks';
import '../../kit/page-secondaire.css';
import { texteErreur } from '../../core/commun/erreurs';
import './journal.css';
import type { DocumentAOuvrir } from '../../core/commun/document-a4';
import { permissions } from '../../core/comptes/roles';
import type { EntreeJournal } from '../../core/journal/entree-journal';
import { documentJournal, ENTREES_AFFICHEES, messageVerification } from '../../core/journal/presentation-journal';
import { dernieresEntrees } from '../../core/journal/stockage-journal';
import { verifierJournal } from '../../core/journal/verifier-journal';
import type { Structure } from '../../core/parametres/structure';
import { BoutonAction } from '../../kit/BoutonAction';
import { Icone } from '../../kit/Icone';
import { LigneMessage } from '../../kit/LigneMessage';
import type { ResultatAction } from '../../documents/impression';
import { TableJournal } from './TableJournal';

export interface ProprietesEcranJournal {
  role: unknown;
  structure: Structure;
  ouvrirDocument?: (document: DocumentAOuvrir) => void;
  imprimerDocument?: (document: DocumentAOuvrir) => Promise<ResultatAction>;
}

type Verification = { etat: 'ok' | 'ko'; texte: string };

const MESSAGE_LECTURE_IMPOSSIBLE = 'Lecture du journal impossible : ';

export function EcranJournal({ role, structure, ouvrirDocument, imprimerDocument }: ProprietesEcranJournal) {
  const autorise = permissions(role).peutVoirAudit;
  const [entrees, setEntrees] = useState<EntreeJournal[]>();
  const [verification, setVerification] = useState<Verification>();
  const [enVerification, setEnVerification] = useState(false);
  const [message, setMessage] = useState('');

  // Read once when the screen opens; the list is not refreshed while it stays open.
  useEffect(() => {
    if (!autorise) return;
    dernieresEntrees(ENTREES_AFFICHEES).then(setEntrees, (erreur: unknown) => {
      setEntrees([]);
      setVerification({ etat: 'ko', texte: MESSAGE_LECTURE_IMPOSSIBLE + texteErreur(erreur) });
    });
  }, [autorise]);

  if (!autorise) return null;

  const verifier = async () => {
    setEnVerification(true);
    try {
      const resultat = await verifierJournal();
      setVerification({ etat: resultat.intact ? 'ok' : 'ko', texte: messageVerification(resultat) });
    } catch (erreur) {
      setVerification({ etat: 'ko', texte: `Vérification impossible : ${texteErreur(erreur)}` });
    } finally {
      setEnVerification(false);
    }
  };

  const vide = !entrees || entrees.length === 0;
  const documentCourant = () => documentJournal(entrees ?? [], structure, verification?.texte);

  return (
    <div class="korvel-page korvel-ecran-journal">
      <div class="korvel-page-entete">
        <h1>Journal d'audit SHA-256</h1>
        <div class="korvel-page-actions">
          {ouvrirDocument && (
            <button
              type="button"
              class="korvel-bouton"
              disabled={vide}
              onClick={() => {
                ouvrirDocument(documentCourant());
              }}
            >
              <Icone nom="apercu" />
              Aperçu & PDF A4
            </button>
          )}
          {imprimerDocument && (
            <BoutonAction
              type="button"
              class="korvel-bouton"
              disabled={vide}
              action={async () => {
                setMessage((await imprimerDocument(documentCourant())).message);
              }}
            >
              <Icone nom="imprimer" />
              Imprimer
            </BoutonAction>
          )}
          <button
            type="button"
            class="korvel-bouton korvel-bouton-principal"
            id="korvel-verifier-journal"
            disabled={enVerification}
            onClick={() => void verifier()}
          >
            <Icone nom="certificat" />
            {enVerification ? 'Vérification…' : "Vérifier l'intégrité SHA-256"}
          </button>
        </div>
      </div>
      <LigneMessage
        message={message}
        onFermer={() => {
          setMessage('');
        }}
      />
      {verification && (
        <div class="korvel-bandeau" role="status" data-etat={verification.etat} id="korvel-bandeau-journal">
          <span>{verification.texte}</span>
          <button
            type="button"
            class="korvel-bouton-lien"
            onClick={() => {
              setVerification(undefined);
            }}
          >
            Fermer
          </button>
        </div>
      )}
      <TableJournal entrees={entrees} />
    </div>
  );
}
