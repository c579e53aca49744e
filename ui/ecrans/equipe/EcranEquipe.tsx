// The team screen of the main device: local network sharing, collaborators, invitations, the
// accounts and the sync packages.
//
// Props:
// - `compte`: the session's account; its identifier signs the journal entries, its full name the
//   invitation message.
// - `structure`: the organisation (documents, the country's dialling code of the WhatsApp number).
// - `ouvrirDocument` / `imprimerDocument`: the document viewer and direct printing.
// - `surDonnees`: called after a package import changed records.
import { useCallback, useEffect, useMemo, useState } from 'preact/hooks';
import '../../kit/page-secondaire.css';
import './equipe.css';
import type { DocumentAOuvrir } from '../../core/commun/document-a4';
import { uneALaFois } from '../../core/commun/une-a-la-fois';
import type { Compte } from '../../core/comptes/compte';
import { lireComptes } from '../../core/comptes/lecture-comptes';
import { permissions, ROLE_COLLABORATEUR_DEFAUT } from '../../core/comptes/roles';
import { copierTexte } from '../../core/hote/presse-papiers';
import { identiteApplication } from '../../core/identite/identite-application';
import { paysParCode } from '../../core/parametres/pays';
import type { Structure } from '../../core/parametres/structure';
import type { ResultatAction } from '../../documents/impression';
import { partagerWhatsApp } from '../../documents/partage';
import {
  basculerActivationCompte,
  chargerInvitations,
  creerCollaborateur,
  nouvelleInvitation,
  validerCodeInvitation,
  type ResultatInvitation,
} from '../../team/collaborateurs';
import { documentEtatEquipe } from '../../team/etat-equipe';
import { ecouterPartage, etatPartage } from '../../team/etat-partage';
import { messageInvitation, RESEAU_WIFI_DEFAUT, type Invitation } from '../../team/invitations';
import { basculerPartageWifi, baseLiens, revoquerAppareil } from '../../team/partage-wifi';
import type { SessionWifi } from '../../team/protocole';
import { LigneMessage } from '../../kit/LigneMessage';
import { qrCodeInvitation } from '../../team/qr/qr-code-invitation';
import { BlocInvitation } from './BlocInvitation';
import { CartePartage } from './CartePartage';
import { FormulaireCollaborateur, type SaisieFormulaire } from './FormulaireCollaborateur';
import { PaquetsSync } from './PaquetsSync';
import { TableComptes } from './TableComptes';
import { VerificationCode } from './VerificationCode';

interface ProprietesEcranEquipe {
  compte: { identifiant: string; nom_complet: string; role: string };
  structure: Structure;
  ouvrirDocument?: (document: DocumentAOuvrir) => void;
  imprimerDocument?: (document: DocumentAOuvrir) => Promise<ResultatAction>;
  surDonnees: () => void;
}

// An invitation without a number goes to whoever the owner picks in WhatsApp, never to support.
const SANS_DESTINATAIRE = '';
// Drawn at this size, shown at 176 pixels.
const TAILLE_QR_GENERE = 200;

const VIDE = { nomComplet: '', identifiant: '', pin: '', motDePasse: '' };

export function EcranEquipe({
  compte,
  structure,
  ouvrirDocument,
  imprimerDocument,
  surDonnees,
}: ProprietesEcranEquipe) {
  const autorise = permissions(compte.role).peutGererEquipe;
  const utilisateur = compte.identifiant;
  const [partage, setPartage] = useState(etatPartage);
  const [comptes, setComptes] = useState<Compte[]>([]);
  const [courante, setCourante] = useState<Invitation>();
  const [message, setMessage] = useState('');
  const [code, setCode] = useState('');
  const [enCours, setEnCours] = useState({ partage: false, creation: false, code: false });
  const [saisie, setSaisie] = useState<SaisieFormulaire>(() => ({
    ...VIDE,
    telephone: `${paysParCode(structure.paysCode).indicatif} `,
    role: ROLE_COLLABORATEUR_DEFAUT,
    reseau: RESEAU_WIFI_DEFAUT,
  }));

  const rechargerComptes = useCallback(() => {
    lireComptes().then(setComptes, () => undefined);
  }, []);

  useEffect(() => {
    rechargerComptes();
    void chargerInvitations().catch(() => undefined);
    return ecouterPartage((evenement, etat) => {
      setPartage(etat);
      if (evenement === 'comptes') rechargerComptes();
    });
  }, [rechargerComptes]);

  const occupe = (cle: keyof typeof enCours) => (valeur: boolean) => {
    setEnCours((e) => ({ ...e, [cle]: valeur }));
  };
  const actions = useMemo(
    () => ({
      basculer: uneALaFois(async (actuelle: Invitation | undefined) => {
        const resultat = await basculerPartageWifi(utilisateur, actuelle);
        setCourante(resultat.courante);
        setMessage(resultat.message);
      }, occupe('partage')),
      creer: uneALaFois(async (aCreer: SaisieFormulaire) => {
        const resultat = await creerCollaborateur(aCreer, utilisateur, baseLiens());
        montrerInvitation(resultat);
        if (resultat.ok) {
          setSaisie((s) => ({ ...s, ...VIDE }));
          rechargerComptes();
        }
      }, occupe('creation')),
      valider: uneALaFois(async (saisi: string) => {
        const resultat = await validerCodeInvitation(saisi);
        setMessage(resultat.message);
        if (resultat.ok) setCode('');
      }, occupe('code')),
      compte: uneALaFois(async (operation: () => Promise<string>) => {
        setMessage(await operation());
      }),
    }),
    // The actions close over setters only, and the session's identifier, fixed for the screen.
    [utilisateur],
  );

  function montrerInvitation(resultat: ResultatInvitation) {
    setMessage(resultat.message);
    if (resultat.ok) setCourante(resultat.invitation);
  }

  if (!autorise) {
    return (
      <div class="korvel-page">
        <p>La gestion de l'équipe est réservée au Propriétaire.</p>
      </div>
    );
  }

  const { statut } = partage;
  const texteInvitation = courante
    ? messageInvitation(identiteApplication.nom, courante, saisie.reseau, compte.nom_complet)
    : '';
  const documentCourant = () => documentEtatEquipe(comptes, statut.actif ? statut.url_base : '', structure);

  return (
    <div class="korvel-page korvel-ecran-equipe">
      <h1>Équipe & Wi-Fi local</h1>
      <CartePartage
        statut={statut}
        enCours={enCours.partage}
        basculer={() => void actions.basculer.lancer(courante)}
        revoquer={(session: SessionWifi) => void actions.compte.lancer(() => revoquerAppareil(session, utilisateur))}
        ouvrirApercu={
          ouvrirDocument &&
          (() => {
            ouvrirDocument(documentCourant());
          })
        }
        imprimer={
          imprimerDocument &&
          (async () => {
            setMessage((await imprimerDocument(documentCourant())).message);
          })
        }
      >
        <LigneMessage
          message={message}
          onFermer={() => {
            setMessage('');
          }}
        />
      </CartePartage>
      <FormulaireCollaborateur
        saisie={saisie}
        changer={(modification) => {
          setSaisie((s) => ({ ...s, ...modification }));
        }}
        enCours={enCours.creation}
        creer={() => void actions.creer.lancer(saisie)}
      />
      {courante && (
        <BlocInvitation
          invitation={courante}
          message={texteInvitation}
          qr={qrCodeInvitation(courante.lien_local, TAILLE_QR_GENERE)}
          copierLien={() => {
            void copierTexte(courante.lien_local).finally(() => {
              setMessage("Lien d'invitation exact copié dans le presse-papiers.");
            });
          }}
          copierMessage={() => {
            void copierTexte(texteInvitation).finally(() => {
              setMessage("Message d'invitation copié dans le presse-papiers.");
            });
          }}
          envoyerWhatsApp={() => {
            void partagerWhatsApp(texteInvitation, courante.telephone_whatsapp, SANS_DESTINATAIRE).then((r) => {
              setMessage(r.message);
            });
          }}
        />
      )}
      <VerificationCode
        code={code}
        changer={setCode}
        enCours={enCours.code}
        valider={() => void actions.valider.lancer(code)}
      />
      <TableComptes
        comptes={comptes}
        inviter={(aInviter) => {
          void actions.compte.lancer(async () => {
            const resultat = await nouvelleInvitation(aInviter, baseLiens());
            if (resultat.ok) setCourante(resultat.invitation);
            return resultat.message;
          });
        }}
        basculer={(aBasculer) => {
          void actions.compte.lancer(async () => {
            const texte = await basculerActivationCompte(aBasculer, utilisateur);
            rechargerComptes();
            return texte;
          });
        }}
      />
      <PaquetsSync utilisateur={utilisateur} signaler={setMessage} surImport={surDonnees} />
    </div>
  );
}
