import { useState } from 'preact/hooks';
import { BoutonAction } from '../../kit/BoutonAction';
import { enregistrerDiagnostic, texteDiagnostic } from '../../core/diagnostic/diagnostic';
import type { EtatVerification } from '../../core/diagnostic/verifications';

export function BoutonDiagnostic({ verifications }: { verifications: Record<string, EtatVerification | undefined> }) {
  const [message, setMessage] = useState<{ ok: boolean; texte: string }>();
  const enregistrer = async () => {
    const resultat = await enregistrerDiagnostic(texteDiagnostic(verifications, new Date()));
    setMessage({ ok: resultat.ok, texte: resultat.message });
  };
  return (
    <div class="korvel-diagnostic">
      <BoutonAction type="button" class="korvel-bouton" id="korvel-enregistrer-diagnostic" action={() => enregistrer()}>
        <img src="/icones/exporter.svg" alt="" width={18} height={18} />
        Enregistrer le diagnostic
      </BoutonAction>
      {message && (
        <p class="korvel-message" role="status" data-etat={message.ok ? 'ok' : 'ko'} id="korvel-message-diagnostic">
          <span>{message.texte}</span>
          <button
            type="button"
            class="korvel-bouton-lien"
            onClick={() => {
              setMessage(undefined);
            }}
          >
            Fermer
          </button>
        </p>
      )}
    </div>
  );
}
