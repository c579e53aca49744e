// The join and login screen of a team member's device: the invitation code tab, then the login tab
// (with the choice of a personal password and PIN at the first access). The checks and the server's
// answers are in team/connexion-collaborateur; this screen keeps what was typed and shows the steps.
import '../../kit/page-secondaire.css';
import './rejoindre.css';
import { useMemo, useState } from 'preact/hooks';
import { identiteApplication } from '../../core/identite/identite-application';
import { nettoyerPin } from '../../core/comptes/secrets';
import { uneALaFois } from '../../core/commun/une-a-la-fois';
import { BoutonAction } from '../../kit/BoutonAction';
import { Onglets } from '../../kit/Onglets';
import {
  COMPTE_INCONNU,
  seConnecter,
  validerInvitation,
  type CompteVise,
  type Progression,
  type SaisieConnexion,
} from '../../team/connexion-collaborateur';
import { chiffresInvitation } from '../../team/detection';
import type { ReponseWifi } from '../../team/client-wifi';

export interface ProprietesEcranRejoindreEquipe {
  readonly structureNom?: string | undefined;
  readonly invite: string;
  readonly message: string;
  readonly surConnexion: (jeton: string, reponse: ReponseWifi) => Promise<void> | void;
}

type Tab = 'invitation' | 'connexion';

const SAISIE_VIDE: SaisieConnexion = {
  identifiant: '',
  pin: '',
  motDePasse: '',
  nouveauMotDePasse: '',
  confirmationMotDePasse: '',
  nouveauPin: '',
  confirmationPin: '',
};

// A text, a password, a 6-digit PIN typed hidden, or the 6-digit invitation code typed in sight;
// the digit fields drop whatever is not a digit as it is typed.
type Genre = 'texte' | 'secret' | 'pin' | 'code';

const ATTRIBUTS_GENRE = {
  texte: { type: 'text' },
  secret: { type: 'password' },
  pin: { type: 'password', inputMode: 'numeric', maxLength: 6, placeholder: '••••••' },
  code: { type: 'text', inputMode: 'numeric', maxLength: 6, placeholder: '000000' },
} as const;

function Champ({
  id,
  libelle,
  valeur,
  surSaisie,
  genre = 'texte',
  lectureSeule = false,
  autoComplete,
}: {
  id: string;
  libelle: string;
  valeur: string;
  surSaisie: (valeur: string) => void;
  genre?: Genre;
  lectureSeule?: boolean;
  autoComplete?: string;
}) {
  const chiffres = genre === 'pin' || genre === 'code';
  return (
    <>
      <label class="korvel-rejoindre-libelle" for={id}>
        {libelle}
      </label>
      <input
        id={id}
        class={genre === 'code' ? 'korvel-rejoindre-champ korvel-rejoindre-code' : 'korvel-rejoindre-champ'}
        {...ATTRIBUTS_GENRE[genre]}
        value={valeur}
        readOnly={lectureSeule}
        autoComplete={autoComplete}
        autoCapitalize="off"
        spellcheck={false}
        onInput={(evenement) => {
          const brut = evenement.currentTarget.value;
          const propre = chiffres ? nettoyerPin(brut) : brut;
          if (propre !== brut) evenement.currentTarget.value = propre;
          surSaisie(propre);
        }}
      />
    </>
  );
}

// The personal password and PIN chosen at the first access, each typed twice.
const CHAMPS_PREMIER_ACCES = [
  {
    cle: 'nouveauMotDePasse',
    id: 'korvel-rejoindre-nouveau-mdp',
    libelle: 'Nouveau mot de passe personnel (6+ car.) *',
    genre: 'secret',
  },
  {
    cle: 'confirmationMotDePasse',
    id: 'korvel-rejoindre-confirmation-mdp',
    libelle: 'Confirmer le nouveau mot de passe *',
    genre: 'secret',
  },
  { cle: 'nouveauPin', id: 'korvel-rejoindre-nouveau-pin', libelle: 'Nouveau PIN (6 chiffres) *', genre: 'pin' },
  {
    cle: 'confirmationPin',
    id: 'korvel-rejoindre-confirmation-pin',
    libelle: 'Confirmer le nouveau PIN *',
    genre: 'pin',
  },
] as const;

export function EcranRejoindreEquipe(p: ProprietesEcranRejoindreEquipe) {
  const [onglet, setOnglet] = useState<Tab>('invitation');
  const [code, setCode] = useState(() => chiffresInvitation(p.invite));
  const [compte, setCompte] = useState<CompteVise>(COMPTE_INCONNU);
  const [saisie, setSaisie] = useState<SaisieConnexion>(SAISIE_VIDE);
  const [information, setInformation] = useState('');
  const [erreur, setErreur] = useState(p.message);
  const [enCours, setEnCours] = useState(false);
  const [progression, setProgression] = useState<Progression>();

  const modifier = (cle: keyof SaisieConnexion) => (valeur: string) => {
    setSaisie((s) => ({ ...s, [cle]: valeur }));
  };

  const valider = useMemo(
    () =>
      uneALaFois(async (codeSaisi: string) => {
        setErreur('');
        const resultat = await validerInvitation(codeSaisi);
        if ('erreur' in resultat) {
          setErreur(resultat.erreur);
          return;
        }
        setCompte(resultat.compte);
        setSaisie({ ...SAISIE_VIDE, identifiant: resultat.compte.identifiant });
        setInformation(resultat.information);
        setOnglet('connexion');
      }, setEnCours),
    [],
  );

  const connecter = useMemo(
    () =>
      uneALaFois(async (saisieCourante: SaisieConnexion, compteCourant: CompteVise) => {
        setErreur('');
        try {
          const resultat = await seConnecter(saisieCourante, compteCourant, { surProgression: setProgression });
          if ('erreur' in resultat) {
            if (resultat.compte) setCompte(resultat.compte);
            setErreur(resultat.erreur);
            return;
          }
          await p.surConnexion(resultat.jeton, resultat.reponse);
        } finally {
          setProgression(undefined);
        }
      }, setEnCours),
    [p.surConnexion],
  );

  const premierAcces = compte.premierAcces;
  const nomApplication = identiteApplication.nom;
  return (
    <main class="korvel-rejoindre">
      <form
        class="korvel-rejoindre-carte"
        aria-busy={enCours}
        onSubmit={(evenement) => {
          evenement.preventDefault();
          if (onglet === 'invitation') void valider.lancer(code);
          else void connecter.lancer(saisie, compte);
        }}
      >
        <header class="korvel-rejoindre-tete">
          <div class="korvel-rejoindre-marques">
            <img src="/icon-192.png" alt="" width={44} height={44} />
            <img src="/medias/logos/logo-korvel-editeur.svg" alt="KORVEL" width={110} height={30} />
          </div>
          <p class="korvel-rejoindre-application">{nomApplication}</p>
          <h1>{onglet === 'invitation' ? "Rejoindre l'équipe" : 'Connexion collaborateur'}</h1>
          <p class="korvel-rejoindre-sous-titre">
            {nomApplication} · {p.structureNom || "Réseau Wi-Fi local de l'équipe"}
          </p>
        </header>

        <Onglets
          libelle="Mode d'accès"
          onglets={[
            { id: 'invitation', libelle: "Code d'invitation (15 min)" },
            { id: 'connexion', libelle: 'Connexion directe' },
          ]}
          actif={onglet}
          onChoisir={(id) => {
            if (enCours || id === onglet) return;
            if (id === 'connexion') {
              setCompte(COMPTE_INCONNU);
              setCode('');
              setOnglet('connexion');
            } else setOnglet('invitation');
          }}
        />

        {information && (
          <p class="korvel-rejoindre-information" role="status">
            {information}
          </p>
        )}
        {erreur && (
          <p class="korvel-rejoindre-erreur" role="alert">
            {erreur}
          </p>
        )}

        {onglet === 'invitation' ? (
          <>
            <p class="korvel-rejoindre-aide">
              Saisissez le code d'invitation à 6 chiffres (valable 15 minutes) communiqué par le Propriétaire de
              l'appareil maître.
            </p>
            <Champ
              key="code"
              id="korvel-rejoindre-code"
              libelle="Code d'invitation à 6 chiffres *"
              genre="code"
              autoComplete="one-time-code"
              valeur={code}
              surSaisie={setCode}
            />
            <BoutonAction type="submit" class="korvel-bouton korvel-bouton-principal" enCours={enCours}>
              {enCours ? 'Vérification en cours...' : "Valider le code d'invitation"}
            </BoutonAction>
          </>
        ) : (
          <>
            {compte.nom && (
              <p class="korvel-rejoindre-collaborateur">
                Collaborateur : <strong>{compte.nom}</strong>
              </p>
            )}
            <Champ
              key="identifiant"
              id="korvel-rejoindre-identifiant"
              libelle="Identifiant collaborateur *"
              valeur={saisie.identifiant}
              lectureSeule={compte.code !== ''}
              autoComplete="username"
              surSaisie={(valeur) => {
                modifier('identifiant')(valeur);
                // Another name: the salt read for the previous one no longer applies.
                if (compte.code === '') setCompte(COMPTE_INCONNU);
              }}
            />
            {compte.aMotDePasse && (
              <Champ
                id="korvel-rejoindre-mot-de-passe"
                libelle={
                  premierAcces ? 'Mot de passe initial (remis par le Propriétaire) *' : 'Mot de passe personnel *'
                }
                genre="secret"
                autoComplete="current-password"
                valeur={saisie.motDePasse}
                surSaisie={modifier('motDePasse')}
              />
            )}
            <Champ
              id="korvel-rejoindre-pin"
              libelle={premierAcces ? 'Code PIN initial à 6 chiffres *' : 'Code PIN personnel à 6 chiffres *'}
              genre="pin"
              valeur={saisie.pin}
              surSaisie={modifier('pin')}
            />
            {premierAcces && (
              <fieldset class="korvel-rejoindre-premier-acces">
                <legend>Premier accès — Personnalisation obligatoire</legend>
                {CHAMPS_PREMIER_ACCES.map((champ) => (
                  <Champ
                    key={champ.cle}
                    id={champ.id}
                    libelle={champ.libelle}
                    genre={champ.genre}
                    autoComplete={champ.genre === 'secret' ? 'new-password' : undefined}
                    valeur={saisie[champ.cle]}
                    surSaisie={modifier(champ.cle)}
                  />
                ))}
              </fieldset>
            )}
            {progression && (
              <div class="korvel-rejoindre-progression" role="status">
                <progress max={progression.total} value={progression.faites} />
                <span>
                  Calcul sécurisé des clés : {progression.faites}/{progression.total}
                </span>
              </div>
            )}
            <BoutonAction type="submit" class="korvel-bouton korvel-bouton-principal" enCours={enCours}>
              {enCours
                ? 'Authentification sécurisée...'
                : premierAcces
                  ? "Enregistrer mes accès et ouvrir l'application"
                  : "Se connecter à l'équipe"}
            </BoutonAction>
          </>
        )}
      </form>
    </main>
  );
}
