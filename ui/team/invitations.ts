// Team invitations: a six-digit code valid 15 minutes, its join link and its WhatsApp message, and
// the check of a code typed by hand. The list is kept newest first under "invitations_equipe".
import { estObjet } from '../core/commun/objets';
import { baseLocale, TABLE_META } from '../core/donnees/base-locale';
import { META_INVITATIONS } from '../core/donnees/cles-stockage';
import { lireMeta } from '../core/donnees/lectures';
import type { Compte } from '../core/comptes/compte';
import { CHEMIN_INVITATION, PARAMETRE_INVITATION } from './protocole';

export const DUREE_INVITATION_MS = 15 * 60 * 1000;
export const MAX_INVITATIONS = 30;
const CODES_POSSIBLES = 1_000_000;
const CHIFFRES_CODE = 6;
// Each form written whole: a network name typed as "le Wi-Fi du théâtre" must not make "à le …".
const phraseReseau = (reseau: string) =>
  reseau.trim() === ''
    ? "Connectez votre appareil au réseau Wi-Fi de l'équipe."
    : `Connectez votre appareil au réseau Wi-Fi « ${reseau.trim()} ».`;
// The network name field's first value.
export const RESEAU_WIFI_DEFAUT = 'Wi-Fi Équipe';

/** `Invitation`: one element of the stored list. */
export interface Invitation {
  code: string;
  collaborateur_id: string;
  identifiant: string;
  nom_complet: string;
  telephone_whatsapp: string;
  lien_local: string;
  cree_le: string;
  expire_le: string;
  expire_le_ms: number;
  statut: string;
}

export function estInvitation(valeur: unknown): valeur is Invitation {
  return estObjet(valeur) && typeof valeur['code'] === 'string' && typeof valeur['identifiant'] === 'string';
}

export function invitationsDepuis(valeur: unknown): Invitation[] {
  return Array.isArray(valeur) ? valeur.filter(estInvitation) : [];
}

// A 32-bit value of the cryptographic source, modulo one million: the bias towards low codes is
// below one in four thousand, far under what guessing one of them would need.
export function genererCode(valeur32: number = crypto.getRandomValues(new Uint32Array(1))[0] ?? 0): string {
  return String(valeur32 % CODES_POSSIBLES).padStart(CHIFFRES_CODE, '0');
}

// The number field starts with the country's dialling code alone ("+242 "): left so, it names
// nobody, and a link to "242" would open a chat with no one real.
const CHIFFRES_NUMERO_MIN = 6;

export function numeroWhatsApp(saisie: string): string {
  const propre = saisie.trim();
  return propre.replace(/\D/gu, '').length < CHIFFRES_NUMERO_MIN ? '' : propre;
}

export function lienInvitation(base: string, code: string): string {
  return `${base.replace(/\/+$/u, '')}${CHEMIN_INVITATION}?${PARAMETRE_INVITATION}=${code}`;
}

export function genererInvitation(
  compte: Compte,
  base: string,
  telephone: string,
  maintenant: Date = new Date(),
  code: string = genererCode(),
): Invitation {
  const echeance = maintenant.getTime() + DUREE_INVITATION_MS;
  return {
    code,
    collaborateur_id: compte.id,
    identifiant: compte.identifiant,
    nom_complet: compte.nom_complet,
    telephone_whatsapp: numeroWhatsApp(telephone) || numeroWhatsApp(compte.telephone_whatsapp ?? ''),
    lien_local: lienInvitation(base, code),
    cree_le: maintenant.toISOString(),
    expire_le: new Date(echeance).toISOString(),
    expire_le_ms: echeance,
    statut: 'active',
  };
}

export function ajouterInvitation(liste: readonly Invitation[], invitation: Invitation): Invitation[] {
  return [invitation, ...liste].slice(0, MAX_INVITATIONS);
}

export type Verification = { valide: true } | { valide: false; raison: string };

export function verifierInvitation(invitation: Invitation, code: string, maintenant: number): Verification {
  if (invitation.statut === 'annulee') return { valide: false, raison: 'Cette invitation a été annulée.' };
  if (invitation.statut === 'consommee') return { valide: false, raison: 'Cette invitation a déjà été utilisée.' };
  const echeance = Date.parse(invitation.expire_le);
  if (maintenant > echeance) {
    return {
      valide: false,
      raison: 'Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.',
    };
  }
  if (invitation.code !== code.trim()) return { valide: false, raison: "Code d'invitation incorrect." };
  return { valide: true };
}

function heureLocale(iso: string): string {
  return new Date(iso).toLocaleTimeString('fr-FR', { hour: '2-digit', minute: '2-digit' });
}

export function messageInvitation(
  application: string,
  invitation: Invitation,
  reseau: string,
  proprietaire: string,
): string {
  return [
    "*KORVEL | Invitation à rejoindre l'équipe*",
    '',
    `Bonjour *${invitation.nom_complet}*,`,
    '',
    `Votre accès collaborateur à *${application}* est prêt.`,
    '',
    "*1. Rejoignez le Wi-Fi de l'équipe*",
    `${phraseReseau(reseau)} L'appareil maître doit être allumé et le partage local actif.`,
    '',
    '*2. Ouvrez votre invitation*',
    invitation.lien_local,
    `Code d'invitation : *${invitation.code}*`,
    `Valable jusqu'à *${heureLocale(invitation.expire_le)}*, soit 15 minutes après sa génération.`,
    '',
    '*3. Connectez-vous à votre compte*',
    `Sur « Rejoindre l'équipe », saisissez le code d'invitation. Sur « Connexion collaborateur », utilisez votre identifiant *${invitation.identifiant}*, votre mot de passe et votre PIN personnel à six chiffres.`,
    '',
    `Si votre invitation a expiré, demandez-en une nouvelle à ${proprietaire}.`,
  ].join('\n');
}

export async function lireInvitations(): Promise<Invitation[]> {
  return invitationsDepuis(await lireMeta(META_INVITATIONS));
}

export function enregistrementInvitations(liste: readonly Invitation[]): { cle: string; valeur: Invitation[] } {
  return { cle: META_INVITATIONS, valeur: [...liste] };
}

export async function stockerInvitations(liste: readonly Invitation[]): Promise<void> {
  const base = await baseLocale();
  await base.put(TABLE_META, enregistrementInvitations(liste));
}
