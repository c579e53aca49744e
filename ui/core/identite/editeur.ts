// The application's maker as its training certificates and diploma name it: texts and artwork
// fixed at build time in config/, never taken from the user's own organisation settings.
import editeur from '../../../config/editeur.json' with { type: 'json' };
import partage from '../../../config/partage.json' with { type: 'json' };
import logo from '../../../config/editeur/logo.svg?raw';
import signature from '../../../config/editeur/signature.svg?raw';
import cachet from '../../../config/editeur/cachet.svg?raw';

export interface Editeur {
  readonly nom: string;
  readonly slogan: string;
  /** Empty when the build ships no number: certificates then leave the line out. */
  readonly numeroSupport: string;
  readonly signataireTitre: string;
  readonly signataireNom: string;
  /** SVG documents, drawn as they are by the PDF writer and as data addresses on screen and paper. */
  readonly logoSvg: string;
  readonly signatureSvg: string;
  readonly cachetSvg: string;
}

export const editeurCertificats: Editeur = {
  ...editeur,
  // The same WhatsApp number the support links reach; empty when the build ships none.
  numeroSupport: partage.numeroSupportWhatsApp === '' ? '' : `+${partage.numeroSupportWhatsApp}`,
  logoSvg: logo,
  signatureSvg: signature,
  cachetSvg: cachet,
};

export const adresseSvg = (svg: string): string => `data:image/svg+xml;charset=utf-8,${encodeURIComponent(svg)}`;
