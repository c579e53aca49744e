// The join and login steps of a team member, without the screen: each step checks what was typed in
// a fixed order, asks the server, and says what to show next. PINs and passwords are derived here,
// in the page (a worker where the page has no WebCrypto); only derived keys are sent.
import { deriverCle } from '../core/comptes/derivation';
import { estPinValide, LONGUEUR_MOT_DE_PASSE_MIN, selAleatoire } from '../core/comptes/secrets';
import * as client from './client-wifi';
import { libelleAppareil } from './detection';

// What the server told about the account: by the invitation, or by the salt route.
export interface CompteVise {
  readonly identifiant: string;
  readonly nom: string;
  readonly sel: string;
  readonly aMotDePasse: boolean;
  readonly premierAcces: boolean;
  // The validated invitation code, or the empty text for a direct login.
  readonly code: string;
}

export const COMPTE_INCONNU: CompteVise = {
  identifiant: '',
  nom: '',
  sel: '',
  aMotDePasse: true,
  premierAcces: false,
  code: '',
};

export interface SaisieConnexion {
  readonly identifiant: string;
  readonly pin: string;
  readonly motDePasse: string;
  readonly nouveauMotDePasse: string;
  readonly confirmationMotDePasse: string;
  readonly nouveauPin: string;
  readonly confirmationPin: string;
}

export type Appels = Pick<typeof client, 'rejoindreParCode' | 'lireSel' | 'connexionCollaborateur'>;

const texte = (valeur: unknown): string => (typeof valeur === 'string' ? valeur : '');
const erreurOu = (reponse: client.ReponseWifi, defaut: string): string => texte(reponse.erreur) || defaut;

export type ResultatJonction =
  { readonly erreur: string } | { readonly compte: CompteVise; readonly information: string };

export async function validerInvitation(code: string, appels: Appels = client): Promise<ResultatJonction> {
  if (!/^[0-9]{6}$/.test(code))
    return { erreur: "Saisissez le code d'invitation à 6 chiffres fourni par le Propriétaire." };
  const reponse = await appels.rejoindreParCode(code, libelleAppareil());
  if (!reponse) return { erreur: "Impossible de joindre l'appareil maître sur le réseau Wi-Fi local." };
  const identifiant = texte(reponse['identifiant']);
  const sel = texte(reponse['sel_hex']);
  if (reponse.ok !== true || identifiant === '' || sel === '') {
    return { erreur: erreurOu(reponse, "Code d'invitation refusé par l'appareil maître.") };
  }
  const nom = texte(reponse['nom_complet']) || identifiant;
  const premierAcces = reponse['premier_acces'] === true;
  return {
    compte: { identifiant, nom, sel, aMotDePasse: reponse['a_mot_de_passe'] === true, premierAcces, code },
    information: premierAcces
      ? `Invitation validée pour ${nom}. Connectez-vous et personnalisez immédiatement votre mot de passe et votre PIN.`
      : `Invitation validée pour ${nom}. Saisissez vos identifiants.`,
  };
}

export type ResultatConnexion =
  | { readonly erreur: string; readonly compte?: CompteVise }
  | { readonly jeton: string; readonly reponse: client.ReponseWifi };

// A stage of the work the screen shows while the keys are derived (seconds each on a phone).
export interface Progression {
  readonly faites: number;
  readonly total: number;
}

export interface DependancesConnexion {
  readonly appels?: Appels;
  readonly deriver?: (secret: string, selHex: string) => Promise<string>;
  readonly surProgression?: (progression: Progression) => void;
}

function verifierPersonnalisation(saisie: SaisieConnexion, compte: CompteVise): string | undefined {
  if (saisie.nouveauMotDePasse.length < LONGUEUR_MOT_DE_PASSE_MIN) {
    return 'Votre nouveau mot de passe personnel doit contenir au moins 6 caractères.';
  }
  if (saisie.confirmationMotDePasse !== saisie.nouveauMotDePasse) {
    return 'La confirmation du nouveau mot de passe ne correspond pas.';
  }
  if (compte.aMotDePasse && saisie.nouveauMotDePasse === saisie.motDePasse) {
    return 'Choisissez un mot de passe différent du mot de passe initial.';
  }
  if (!estPinValide(saisie.nouveauPin)) return 'Votre nouveau PIN personnel doit comporter exactement 6 chiffres.';
  if (saisie.confirmationPin !== saisie.nouveauPin) return 'La confirmation du nouveau PIN ne correspond pas.';
  if (saisie.nouveauPin === saisie.pin) return 'Choisissez un PIN personnel différent du PIN initial.';
  return undefined;
}

export async function seConnecter(
  saisie: SaisieConnexion,
  compteConnu: CompteVise,
  dependances: DependancesConnexion = {},
): Promise<ResultatConnexion> {
  const appels = dependances.appels ?? client;
  const deriver = dependances.deriver ?? ((secret: string, sel: string) => deriverCle(secret, sel));
  const identifiant = saisie.identifiant.trim().toLowerCase();
  if (identifiant === '') return { erreur: 'Saisissez votre identifiant collaborateur.' };
  if (!estPinValide(saisie.pin)) return { erreur: 'Saisissez votre code PIN à 6 chiffres.' };
  let compte = compteConnu;
  if (compte.sel === '') {
    const reponse = await appels.lireSel(identifiant);
    const sel = texte(reponse?.['sel_hex']);
    if (reponse?.ok !== true || sel === '') {
      return { erreur: erreurOu(reponse ?? {}, "Compte collaborateur introuvable sur l'appareil maître.") };
    }
    compte = {
      ...compte,
      identifiant,
      sel,
      aMotDePasse: reponse['a_mot_de_passe'] === true,
      premierAcces: reponse['premier_acces'] === true,
    };
    if (compte.premierAcces && (saisie.nouveauMotDePasse === '' || saisie.nouveauPin === '')) {
      return {
        erreur:
          'Premier accès détecté : définissez votre nouveau mot de passe personnel et votre nouveau PIN à 6 chiffres ci-dessous.',
        compte,
      };
    }
  }
  const refus = (erreur: string): ResultatConnexion => ({ erreur, compte });
  if (compte.aMotDePasse && saisie.motDePasse === '') return refus('Saisissez votre mot de passe.');
  if (compte.premierAcces) {
    const erreur = verifierPersonnalisation(saisie, compte);
    if (erreur) return refus(erreur);
  }
  const nouveauPin = estPinValide(saisie.nouveauPin);
  const nouveauMotDePasse = nouveauPin && saisie.nouveauMotDePasse.length >= LONGUEUR_MOT_DE_PASSE_MIN;
  const motDePasse = saisie.motDePasse !== '';
  const total = 1 + (motDePasse ? 1 : 0) + (nouveauPin ? 1 : 0) + (nouveauMotDePasse ? 1 : 0);
  let faites = 0;
  const etape = async (secret: string, sel: string) => {
    dependances.surProgression?.({ faites, total });
    const cle = await deriver(secret, sel);
    faites += 1;
    dependances.surProgression?.({ faites, total });
    return cle;
  };
  let demande: client.DemandeConnexion;
  try {
    const nouveauSel = nouveauPin ? selAleatoire() : '';
    demande = {
      identifiant,
      pin_hash_hex: await etape(saisie.pin, compte.sel),
      mot_de_passe_hash_hex: motDePasse ? await etape(saisie.motDePasse, compte.sel) : '',
      code_invite: compte.code,
      nouveau_sel_hex: nouveauSel,
      nouveau_pin_hash_hex: nouveauPin ? await etape(saisie.nouveauPin, nouveauSel) : '',
      nouveau_mdp_hash_hex: nouveauMotDePasse ? await etape(saisie.nouveauMotDePasse, nouveauSel) : '',
      device_label: libelleAppareil(),
    };
  } catch (e) {
    return refus(e instanceof Error ? e.message : String(e));
  }
  const reponse = await appels.connexionCollaborateur(demande);
  if (!reponse) return refus("Erreur de communication avec l'appareil maître sur le Wi-Fi local.");
  const jeton = texte(reponse['token']);
  if (reponse.ok !== true || jeton === '' || typeof reponse['compte'] !== 'object' || reponse['compte'] === null) {
    return refus(erreurOu(reponse, "Connexion refusée par l'appareil maître."));
  }
  return { jeton, reponse };
}
