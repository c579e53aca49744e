// Sharing out of the application: a record's summary handed to WhatsApp's click-to-chat link,
// or a PDF saved where the user can pick it up and send it.
import partage from '../../config/partage.json' with { type: 'json' };
import { enregistrerFichier } from '../core/hote/enregistrer-fichier';
import { pontHote } from '../core/hote/pont';
import type { DefinitionModule, ValeursChamps } from '../core/modules/types';
import { champMonetaire } from '../core/formatage/classement';
import { libellePartage } from '../core/formatage/libelles';
import { enTexte } from '../core/formatage/texte';
import { formaterValeur } from '../core/formatage/valeurs';
import type { ResultatAction } from './impression';

export const MESSAGE_WHATSAPP_OUVERT = "WhatsApp s'est ouvert avec votre message : appuyez sur Envoyer dans WhatsApp.";
export const MESSAGE_WHATSAPP_SANS_NUMERO =
  "WhatsApp s'est ouvert avec votre message : choisissez le destinataire, puis appuyez sur Envoyer dans WhatsApp.";
export const MESSAGE_RECAPITULATIF_ENVOYE = 'WhatsApp ouvert avec le récapitulatif de la fiche.';

/**
 * The number support chats go to when none is given, set for a build in config/partage.json. It
 * ships empty: a made-up number would send users' records to a stranger. Without one, WhatsApp's
 * link carries no number and WhatsApp asks the user whom to send the message to.
 */
export const NUMERO_SUPPORT_WHATSAPP = partage.numeroSupportWhatsApp.replace(/\D/gu, '');

export function texteRecapitulatif(
  module: DefinitionModule,
  enregistrement: ValeursChamps,
  nomOrganisme: string,
  devise?: string,
): string {
  const lignes = module.champs
    .filter((champ) => champMonetaire(champ.cle, champ.type) || enTexte(enregistrement[champ.cle]).trim() !== '')
    .map((champ) => `- ${libellePartage(champ)} : ${formaterValeur(champ, enregistrement[champ.cle], devise)}`);
  return [`*${nomOrganisme} — ${module.objetCentral}*`, ...lignes].join('\n');
}

export function destinataireWhatsApp(numero?: string, parDefaut: string = NUMERO_SUPPORT_WHATSAPP): string {
  const chiffres = (numero ?? '').replace(/\D/gu, '');
  return chiffres === '' ? parDefaut : chiffres;
}

export function lienWhatsApp(texte: string, numero?: string, parDefaut?: string): string {
  return `${partage.adresseWhatsApp}/${destinataireWhatsApp(numero, parDefaut)}?text=${encodeURIComponent(texte)}`;
}

export async function partagerWhatsApp(
  texte: string,
  numero?: string,
): Promise<{ ok: true; url: string; message: string }> {
  const url = lienWhatsApp(texte, numero);
  const invoquer = pontHote();
  let ouvert = false;
  if (invoquer) {
    try {
      await invoquer('ouvrir_url_externe', { url });
      ouvert = true;
    } catch {
      // The host refused (or failed): the page's own window takes the link instead.
    }
  }
  if (!ouvert) window.open(url, '_blank', 'noopener,noreferrer');
  const message = destinataireWhatsApp(numero) === '' ? MESSAGE_WHATSAPP_SANS_NUMERO : MESSAGE_WHATSAPP_OUVERT;
  return { ok: true, url, message };
}

export async function partagerFichier(nomFichier: string, typeMime: string, base64: string): Promise<ResultatAction> {
  const resultat = await enregistrerFichier({ nomFichier, typeMime, contenuBase64: base64, ouvrirApres: false });
  if (!resultat.ok) return resultat;
  return { ok: true, message: `Fichier prêt à partager : ${resultat.chemin === '' ? nomFichier : resultat.chemin}` };
}
