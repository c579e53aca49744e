// The frame around every working screen: header, sidebar or bottom bar, context bar, drawers and
// the unsaved-form dialog, laid out for the window's width.
import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import './coquille.css';
import type { DemandeDocument } from '../../documents/demande-document';
import { Dialogue } from '../../kit/Dialogue';
import { LigneMessage } from '../../kit/LigneMessage';
import { fileConflits } from '../../core/synchro/file-conflits';
import { FenetreConflit } from '../../ecrans/conflits/FenetreConflit';
import type { DonneesDemarrage } from '../demarrage/demarrage';
import type { CompteSession } from '../demarrage/session';
import { ID_CONTENU, LienContenu } from './LienContenu';
import type { Theme } from './theme';
import { estProfilTelephone, suivreClassesFenetre } from './classes-fenetre';
import { BandeauFormation } from './BandeauFormation';
import { ImpressionsEnCours } from './ImpressionsEnCours';
import { EcranCourant } from '../navigation/EcranCourant';
import { Entete } from './Entete';
import { VUE_LISTE, type EtatCoquille } from '../navigation/etat-coquille';
import { menuLateral, menuModules, menuPlus, type ActionMenu, type ContexteMenu } from '../navigation/menus';
import { BarreContextuelle, BarreInferieure, BarreLaterale, Tiroir } from '../navigation/Menus';
import { tableEcrans } from '../navigation/table-ecrans';
import { useCoquille } from '../navigation/useCoquille';
import { differe, prechargerEcransDifferes } from '../navigation/differe';

const VisionneuseDocument = differe(() =>
  import('../../ecrans/visionneuse/VisionneuseDocument').then((m) => m.VisionneuseDocument),
);
import { useDisposition } from './useDisposition';
import { useAvisPartage, useEnregistrementsTires } from '../demarrage/usePartageWifi';
import { avisMajDemarrage, oublierNouvelleVersion, oublierRappelMaj } from '../demarrage/avis-maj';
import { recompter } from '../demarrage/demarrage';
import type { AppareilsPoste } from '../demarrage/appareils';
import { BandeauWifi } from './BandeauWifi';
import {
  MESSAGE_DECONNEXION_UTILISATEUR,
  type EtatSecondaire,
  type SessionSecondaire,
} from '../../team/session-secondaire';
import { appliquerReglagesFormulaire, lireReglagesFormulaire } from '../../core/parametres/reglages-formulaire';

// The two drawers: the modules slide in from the left, everything else from the right.
const TIROIRS = [
  { titre: 'Modules', cote: 'gauche', menu: menuModules, ouvert: (etat: EtatCoquille) => etat.tiroirModules },
  { titre: 'Plus', cote: 'droite', menu: menuPlus, ouvert: (etat: EtatCoquille) => etat.tiroirPlus },
] as const;

type DonneesOuvertes = DonneesDemarrage & { session: { etat: 'ouverte' } };

function DialogueGarde({ continuer, quitter }: { continuer: () => void; quitter: () => void }) {
  return (
    <Dialogue
      titre="Modifications non enregistrées"
      libelleAccessible="Quitter le formulaire en cours"
      onAnnuler={continuer}
      actions={
        <>
          <button type="button" class="korvel-bouton" onClick={continuer}>
            Continuer la saisie
          </button>
          <button type="button" class="korvel-bouton korvel-bouton-danger" onClick={quitter}>
            Quitter sans enregistrer
          </button>
        </>
      }
    >
      Un formulaire en cours comporte des modifications non enregistrées. Voulez-vous rester sur ce formulaire ou
      quitter sans enregistrer ?
    </Dialogue>
  );
}

function useProfilTelephone(): boolean {
  const [profil, setProfil] = useState(estProfilTelephone);
  useEffect(() => {
    const arreter = suivreClassesFenetre();
    const suivre = () => {
      setProfil(estProfilTelephone());
    };
    window.addEventListener('resize', suivre);
    window.addEventListener('orientationchange', suivre);
    return () => {
      arreter();
      window.removeEventListener('resize', suivre);
      window.removeEventListener('orientationchange', suivre);
    };
  }, []);
  return profil;
}

// A secondary device's link to the main device: its session's state and operations.
export interface LienWifi {
  readonly etat: EtatSecondaire;
  readonly session: SessionSecondaire;
}

export function Cadre({
  donnees,
  appareils,
  verrouiller,
  wifi,
}: {
  donnees: DonneesOuvertes;
  appareils: AppareilsPoste;
  // The main device's lock; a secondary device's session ends through `wifi`.
  verrouiller?: (compte: CompteSession, theme: Theme) => void;
  wifi?: LienWifi;
}) {
  const { compte } = donnees.session;
  // The document a screen asked to see; the viewer stands above the screen until closed.
  const [documentAffiche, setDocumentAffiche] = useState<DemandeDocument>();
  const [hauteurWifi, setHauteurWifi] = useState(0);
  const visionneuse = useRef(false);
  visionneuse.current = documentAffiche !== undefined;
  const visionneuseAffichee = useCallback(() => visionneuse.current, []);
  const { reel } = appareils;
  const recompterReel = useCallback(() => recompter(reel), [reel]);
  const coquille = useCoquille({
    compte,
    peut: reel.peut,
    comptesInitiaux: donnees.comptes,
    recompter: recompterReel,
    visionneuseModuleAffichee: visionneuseAffichee,
  });
  useEnregistrementsTires(coquille.rafraichirComptes);
  const disposition = useDisposition();
  const profilTelephone = useProfilTelephone();
  const [menuMasque, setMenuMasque] = useState(false);
  const [messageConflit, setMessageConflit] = useState('');
  useAvisPartage(setMessageConflit);
  const [avisMaj, setAvisMaj] = useState(() => avisMajDemarrage(reel.peut.misesAJour));
  // Settings edits apply at once to every screen that shows the organisation.
  const [structure, setStructure] = useState(donnees.structure);
  // Training mode: module screens then work on the training records only.
  const [modeFormation, setModeFormation] = useState(false);
  // On a secondary device the structure and the tables follow the main device's.
  useEffect(() => {
    setStructure(donnees.structure);
  }, [donnees.structure]);
  useEffect(prechargerEcransDifferes, []);
  const { rafraichirComptes } = coquille;
  // A device that receives its tables counts them as they come; the first ones may be in already.
  useEffect(() => {
    if (reel.peut.viaMaitre) rafraichirComptes();
    return reel.suivre(rafraichirComptes);
  }, [reel, rafraichirComptes]);
  // The form display settings of the account, for the profile the window is on.
  useEffect(() => {
    const profil = profilTelephone ? 'telephone' : 'bureau';
    appliquerReglagesFormulaire(lireReglagesFormulaire(profil, compte.id), profil, compte.id);
  }, [profilTelephone, compte.id]);
  const { etat } = coquille;
  const ecran = etat.navigation.position.ecran;
  const definition = tableEcrans[ecran];
  const telephone = disposition === 'telephone';
  const contexteMenu: ContexteMenu = {
    droits: coquille.droits,
    appareil: reel,
    themeSombre: coquille.theme === 'sombre',
    rappelMiseAJour: avisMaj.rappel,
  };
  const verrouillerSession = wifi
    ? () => {
        void wifi.session.terminer(MESSAGE_DECONNEXION_UTILISATEUR, true);
      }
    : verrouiller
      ? () => {
          verrouiller(compte, coquille.theme);
        }
      : undefined;
  const agir = (action: ActionMenu) => {
    if (action.type === 'theme') coquille.basculerTheme();
    else if (action.type === 'verrouiller') verrouillerSession?.();
    else if (action.type === 'module') coquille.ouvrirModule(action.moduleId);
    else coquille.ouvrirEcran(action.ecran, action.remiseAZero);
  };
  // Where the session cannot be ended from here, its menu entries are left out.
  const sansSession = (sections: ReturnType<typeof menuModules>) =>
    verrouillerSession
      ? sections
      : sections.map((s) => ({ ...s, entrees: s.entrees.filter((e) => e.action.type !== 'verrouiller') }));
  const laterale = disposition !== 'telephone' && !(disposition === 'bureau' && menuMasque);
  const barreInferieure = telephone && definition.afficherBarreInferieure && etat.vueModule === VUE_LISTE;
  return (
    <div
      class="korvel-application"
      data-disposition={disposition}
      data-ecran={ecran}
      data-laterale={laterale ? 'oui' : 'non'}
      data-barre-inferieure={barreInferieure ? 'oui' : 'non'}
      data-formation={modeFormation ? 'oui' : 'non'}
      style={{ '--korvel-hauteur-wifi': `${String(hauteurWifi)}px` }}
    >
      <LienContenu />
      {modeFormation && (
        <BandeauFormation
          revenir={() => {
            setModeFormation(false);
          }}
        />
      )}
      {wifi && (
        <BandeauWifi
          etat={wifi.etat}
          synchroniser={() => {
            void wifi.session.battement();
          }}
          deconnecter={verrouillerSession ?? (() => undefined)}
          fermerAvis={wifi.session.fermerAvisNonAppliques}
          surHauteur={setHauteurWifi}
        />
      )}
      <Entete
        poste={reel.poste}
        disposition={disposition}
        profilTelephone={profilTelephone}
        surAccueil={ecran === 'accueil'}
        tiroirModulesOuvert={etat.tiroirModules}
        menuMasque={menuMasque}
        theme={coquille.theme}
        offrirParametres={reel.peut.reglages && coquille.droits.peutGererParametres}
        identifiant={compte.identifiant}
        retour={coquille.retour}
        basculerTiroirModules={() => {
          coquille.basculerTiroir('modules');
        }}
        basculerMenu={() => {
          setMenuMasque((masque) => !masque);
        }}
        basculerTheme={coquille.basculerTheme}
        ouvrirParametres={() => {
          coquille.ouvrirEcran('parametres');
        }}
        verrouiller={verrouillerSession}
      />
      {laterale && (
        <BarreLaterale entrees={menuLateral(contexteMenu, disposition === 'tablette')} etat={etat} agir={agir} />
      )}
      {telephone && definition.afficherBarreContextuelle && (
        <BarreContextuelle
          definition={definition}
          retour={coquille.retour}
          accueil={() => {
            coquille.ouvrirEcran('accueil');
          }}
        />
      )}
      <main class="korvel-contenu" id={ID_CONTENU} tabIndex={-1}>
        <LigneMessage
          message={messageConflit}
          onFermer={() => {
            setMessageConflit('');
          }}
        />
        <EcranCourant
          coquille={coquille}
          donnees={donnees}
          appareil={modeFormation ? appareils.formation : reel}
          appareilReel={reel}
          connecte={wifi?.etat.connecte}
          telephone={telephone}
          profilTelephone={profilTelephone}
          structure={structure}
          surStructure={setStructure}
          ouvrirDocument={setDocumentAffiche}
          entrerEnFormation={(moduleId) => {
            setModeFormation(true);
            // On the module already, the switch alone reloads it; the form's draft stays under its key.
            const { position } = etat.navigation;
            if (position.ecran !== 'module' || position.moduleId !== moduleId) coquille.ouvrirModule(moduleId);
          }}
          nouvelleVersion={avisMaj.nouvelleVersion}
          rappelMaj={avisMaj.rappel}
          acquitterRappelMaj={() => {
            oublierRappelMaj();
            setAvisMaj((avant) => ({ ...avant, rappel: false }));
          }}
          acquitterNouvelleVersion={() => {
            oublierNouvelleVersion();
            setAvisMaj((avant) => ({ ...avant, nouvelleVersion: undefined }));
          }}
        />
      </main>
      {documentAffiche && (
        <VisionneuseDocument
          demande={documentAffiche}
          onFermer={() => {
            setDocumentAffiche(undefined);
          }}
        />
      )}
      {barreInferieure && (
        <BarreInferieure
          etat={etat}
          agir={agir}
          ouvrirPlus={() => {
            coquille.basculerTiroir('plus');
          }}
        />
      )}
      {TIROIRS.filter((tiroir) => tiroir.ouvert(etat)).map((tiroir) => (
        <Tiroir
          key={tiroir.titre}
          titre={tiroir.titre}
          cote={tiroir.cote}
          sections={sansSession(tiroir.menu(contexteMenu))}
          etat={etat}
          agir={agir}
          fermer={coquille.fermerTiroirs}
        />
      ))}
      <FenetreConflit
        file={fileConflits}
        utilisateur={compte.identifiant}
        {...(wifi ? { resoudre: (conflit, choix) => wifi.session.resoudreConflit(conflit, choix) } : {})}
        surResolu={(message) => {
          setMessageConflit(message);
          coquille.signalerDonneesModifiees();
        }}
      />
      <ImpressionsEnCours />
      {etat.navigationEnAttente && (
        <DialogueGarde continuer={coquille.continuerSaisie} quitter={coquille.quitterSansEnregistrer} />
      )}
    </div>
  );
}
