// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { moduleParId } from '../core/modules/liste-modules';
import {
  lienWhatsApp,
  MESSAGE_WHATSAPP_SANS_NUMERO,
  NUMERO_SUPPORT_WHATSAPP,
  partagerWhatsApp,
  texteRecapitulatif,
} from './partage';

const module5 = moduleParId('module5');

afterEach(() => {
  delete window.__KORVEL__;
  vi.restoreAllMocks();
});

describe('récapitulatif et WhatsApp', () => {
  it('liste les montants même nuls et saute les champs vides', () => {
    if (!module5) throw new Error('module5');
    const texte = texteRecapitulatif(
      module5,
      { code_contrat: 'CT-9', montant_attendu: 400000, montant_verse: 400000, reste_a_payer: 0, observations: ' ' },
      'Troupe',
    );
    const lignes = texte.split('\n');
    expect(lignes[0]).toBe('*Troupe — Contrat ou cachet*');
    expect(lignes).toContain('- Solde restant : 0 FCFA');
    expect(texte).not.toContain('Clé de répartition');
  });

  it.each([
    ['+242 06 123 45 67', '242055555555', 'https://wa.me/242061234567?text=Bonjour%20%26%20merci'],
    ['', '242055555555', 'https://wa.me/242055555555?text=Bonjour%20%26%20merci'],
    [undefined, '242055555555', 'https://wa.me/242055555555?text=Bonjour%20%26%20merci'],
    // No number set for this build: WhatsApp lets the user pick the recipient.
    [undefined, '', 'https://wa.me/?text=Bonjour%20%26%20merci'],
    ['+242 06 123 45 67', '', 'https://wa.me/242061234567?text=Bonjour%20%26%20merci'],
  ])('numéro %s, numéro par défaut %j', (numero, parDefaut, lien) => {
    expect(lienWhatsApp('Bonjour & merci', numero, parDefaut)).toBe(lien);
  });

  it('livré sans numéro inventé : sans numéro, le message demande de choisir le destinataire', async () => {
    expect(NUMERO_SUPPORT_WHATSAPP).toBe('');
    vi.spyOn(window, 'open').mockReturnValue(null);
    const resultat = await partagerWhatsApp('Salut');
    expect(resultat).toMatchObject({ url: 'https://wa.me/?text=Salut', message: MESSAGE_WHATSAPP_SANS_NUMERO });
  });

  it('passe le lien à l’hôte ; s’il refuse, ouvre une fenêtre sans lien de retour', async () => {
    const invoke = vi.fn().mockResolvedValue(null);
    window.__KORVEL__ = { core: { invoke } };
    const ouvrir = vi.spyOn(window, 'open').mockReturnValue(null);
    const resultat = await partagerWhatsApp('Salut', '242');
    expect(invoke).toHaveBeenCalledWith('ouvrir_url_externe', { url: 'https://wa.me/242?text=Salut' });
    expect(ouvrir).not.toHaveBeenCalled();
    expect(resultat.message).toBe("WhatsApp s'est ouvert avec votre message : appuyez sur Envoyer dans WhatsApp.");
    invoke.mockRejectedValueOnce(new Error('Lien refusé.'));
    await partagerWhatsApp('Salut', '242');
    expect(ouvrir).toHaveBeenCalledWith('https://wa.me/242?text=Salut', '_blank', 'noopener,noreferrer');
  });
});
