// The sharing card: what the server is doing, the button that starts or stops it, the screen's
// message line and, while sharing, the devices connected with the way to cut each one off.
import type { ComponentChildren } from 'preact';
import { libelleRole } from '../../core/comptes/roles';
import { sessionsWifi, type SessionWifi } from '../../team/protocole';
import type { StatutServeurWifi } from '../../core/hote/commandes';
import { BoutonAction } from '../../kit/BoutonAction';
import { Icone } from '../../kit/Icone';

interface ProprietesCartePartage {
  statut: StatutServeurWifi;
  enCours: boolean;
  basculer: () => void;
  revoquer: (session: SessionWifi) => void;
  ouvrirApercu?: (() => void) | undefined;
  imprimer?: (() => Promise<void>) | undefined;
  // The screen's message line, shown inside the card as the screen's first answer.
  children: ComponentChildren;
}

function heureLocale(ms: number): string {
  return new Date(ms).toLocaleTimeString('fr-FR', { hour: '2-digit', minute: '2-digit', second: '2-digit' });
}

function Appareils({ sessions, revoquer }: { sessions: SessionWifi[]; revoquer: (s: SessionWifi) => void }) {
  return (
    <div class="korvel-equipe-appareils">
      <h3>Appareils secondaires connectés ({sessions.length})</h3>
      {sessions.length === 0 ? (
        <p class="korvel-page-doux">
          Aucun collaborateur connecté pour le moment. Créez un collaborateur ci-dessous et partagez-lui son QR Code ou
          son lien d'invitation (15 min).
        </p>
      ) : (
        <div class="korvel-equipe-defilement">
          <table class="korvel-equipe-table">
            <thead>
              <tr>
                <th>Collaborateur</th>
                <th>Rôle</th>
                <th>Appareil</th>
                <th>Dernière activité</th>
                <th>Action</th>
              </tr>
            </thead>
            <tbody>
              {sessions.map((session) => (
                <tr key={session.token} data-appareil={session.identifiant}>
                  <td>
                    {session.nom_complet} ({session.identifiant})
                  </td>
                  <td>{libelleRole(session.role)}</td>
                  <td>{session.device_label}</td>
                  <td>{heureLocale(session.derniere_activite_ms)}</td>
                  <td>
                    <button
                      type="button"
                      class="korvel-bouton korvel-bouton-danger"
                      onClick={() => {
                        revoquer(session);
                      }}
                    >
                      Révoquer cet appareil
                    </button>
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
    </div>
  );
}

export function CartePartage({
  statut,
  enCours,
  basculer,
  revoquer,
  ouvrirApercu,
  imprimer,
  children,
}: ProprietesCartePartage) {
  return (
    <section class="korvel-carte korvel-equipe-partage" aria-labelledby="korvel-equipe-titre-partage">
      <h2 id="korvel-equipe-titre-partage">Partage Wi-Fi local multi-appareils</h2>
      <p>
        Transformez cet appareil maître en serveur Wi-Fi local (zéro cloud). Vos collaborateurs se connectent via leur
        navigateur ou QR Code sur le même réseau Wi-Fi.
      </p>
      <div class="korvel-page-actions">
        {ouvrirApercu && (
          <button type="button" class="korvel-bouton" onClick={ouvrirApercu}>
            <Icone nom="apercu" />
            Aperçu & PDF A4
          </button>
        )}
        {imprimer && (
          <BoutonAction type="button" class="korvel-bouton" action={imprimer}>
            <Icone nom="imprimer" />
            Imprimer
          </BoutonAction>
        )}
      </div>
      <div class="korvel-equipe-etat">
        <span class="korvel-equipe-badge" data-actif={statut.actif ? 'oui' : 'non'} id="korvel-equipe-badge">
          {statut.actif ? `Actif · ${statut.url_base}` : 'Serveur Wi-Fi arrêté'}
        </span>
        <BoutonAction
          type="button"
          id="korvel-equipe-basculer"
          class={statut.actif ? 'korvel-bouton korvel-bouton-danger' : 'korvel-bouton korvel-bouton-principal'}
          enCours={enCours}
          onClick={basculer}
        >
          <Icone nom="partage" />
          {statut.actif ? 'Arrêter le partage Wi-Fi' : 'Activer le partage Wi-Fi local'}
        </BoutonAction>
      </div>
      {children}
      {statut.actif && <Appareils sessions={sessionsWifi(statut.sessions)} revoquer={revoquer} />}
    </section>
  );
}
