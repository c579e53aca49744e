// The invitation created last in this screen: its code, exact link and ready message, the ways to
// hand them over, and the link's QR code.
import type { Invitation } from '../../team/invitations';
import { Icone } from '../../kit/Icone';

export const TAILLE_QR_AFFICHE = 176;

interface ProprietesBlocInvitation {
  invitation: Invitation;
  message: string;
  // The QR code of the link as an image address.
  qr: string;
  copierLien: () => void;
  copierMessage: () => void;
  envoyerWhatsApp: () => void;
}

export function BlocInvitation({
  invitation,
  message,
  qr,
  copierLien,
  copierMessage,
  envoyerWhatsApp,
}: ProprietesBlocInvitation) {
  return (
    <section
      class="korvel-carte korvel-equipe-invitation"
      aria-label="Invitation en cours"
      id="korvel-equipe-invitation"
    >
      <div class="korvel-equipe-invitation-texte">
        <p>
          Code d'invitation 15 minutes : <strong id="korvel-equipe-code">{invitation.code}</strong>
        </p>
        <p class="korvel-equipe-lien">
          Lien exact : <span id="korvel-equipe-lien">{invitation.lien_local}</span>
        </p>
        <pre class="korvel-equipe-message">{message}</pre>
        <div class="korvel-page-actions">
          <button type="button" class="korvel-bouton" onClick={copierLien}>
            <Icone nom="copier" />
            Copier le lien
          </button>
          <button type="button" class="korvel-bouton" onClick={copierMessage}>
            <Icone nom="copier" />
            Copier l'invitation
          </button>
          <button type="button" class="korvel-bouton korvel-bouton-principal" onClick={envoyerWhatsApp}>
            <Icone nom="partage" />
            Envoyer sur WhatsApp
          </button>
        </div>
      </div>
      <figure class="korvel-equipe-qr">
        <img
          src={qr}
          width={TAILLE_QR_AFFICHE}
          height={TAILLE_QR_AFFICHE}
          alt={`QR Code invitation ${invitation.code}`}
        />
        <figcaption>Scanner pour rejoindre</figcaption>
      </figure>
    </section>
  );
}
