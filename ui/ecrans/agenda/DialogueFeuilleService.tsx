// The call sheet of one day, one click from the agenda's day: its A4 document in the viewer, and
// one WhatsApp message per person called, opened through the host's link opener.
import { useState } from 'preact/hooks';
import { isoVersDate } from '../../core/formatage/dates';
import type { StructureDocument } from '../../documents/definition';
import type { DemandeDocument } from '../../documents/demande-document';
import { demandeFeuilleService, messagesFeuilleService } from '../../documents/feuille-service';
import { partagerWhatsApp } from '../../documents/partage';
import { Dialogue } from '../../kit/Dialogue';
import type { SaisonAnalysee } from '../../workspace/troupe/saison';

export function DialogueFeuilleService({
  iso,
  saison,
  telephones,
  structure,
  ouvrirDocument,
  fermer,
}: {
  iso: string;
  saison: SaisonAnalysee;
  telephones: ReadonlyMap<string, string>;
  structure: StructureDocument;
  ouvrirDocument: (demande: DemandeDocument) => void;
  fermer: () => void;
}) {
  const [message, setMessage] = useState('');
  const messages = messagesFeuilleService(saison, iso, telephones, structure.nomOrganisme);
  return (
    <Dialogue
      titre={`Feuille de service du ${isoVersDate(iso)}`}
      onAnnuler={fermer}
      actions={
        <>
          <button
            type="button"
            class="korvel-bouton korvel-bouton-principal"
            onClick={() => {
              fermer();
              ouvrirDocument(demandeFeuilleService(saison, iso, structure));
            }}
          >
            Aperçu &amp; PDF A4
          </button>
          <button type="button" class="korvel-bouton" onClick={fermer}>
            Fermer
          </button>
        </>
      }
    >
      {messages.length === 0 ? (
        <p>Personne n'est convoqué ce jour-là : aucun message à envoyer.</p>
      ) : (
        <>
          <p>Un message WhatsApp par personne convoquée, avec ses seules convocations :</p>
          <ul class="korvel-agenda-feuille-liste" aria-label="Messages WhatsApp">
            {messages.map((m) => (
              <li key={m.membre_id}>
                <button
                  type="button"
                  class="korvel-bouton"
                  onClick={() => {
                    void partagerWhatsApp(m.texte, m.numero, '').then((r) => {
                      setMessage(`${m.nom} : ${r.message}`);
                    });
                  }}
                >
                  WhatsApp · {m.nom}
                </button>
                {m.numero === '' && <small> (sans numéro : choisissez le destinataire dans WhatsApp)</small>}
              </li>
            ))}
          </ul>
        </>
      )}
      {message !== '' && <p role="status">{message}</p>}
    </Dialogue>
  );
}
