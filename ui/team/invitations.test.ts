import { describe, expect, it } from 'vitest';
import type { Compte } from '../core/comptes/compte';
import { genererCode, genererInvitation, lienInvitation, messageInvitation } from './invitations';

const compte = { id: 'c1', identifiant: 'awa', nom_complet: 'Awa Koné', telephone_whatsapp: '+242 06' } as Compte;

describe('invitation', () => {
  it.each([
    [0, '000000'],
    [42, '000042'],
    [4_294_967_295, '967295'],
  ])('code de la valeur 32 bits %i : %s', (valeur, code) => {
    expect(genererCode(valeur)).toBe(code);
  });

  it('construit son lien sans barres obliques doublées', () => {
    expect(lienInvitation('http://192.168.1.20:47820//', '012345')).toBe(
      'http://192.168.1.20:47820/rejoindre-equipe?invite=012345',
    );
  });

  it('écrit le message de 18 lignes, le nom de réseau vide remplacé', () => {
    const invitation = genererInvitation(compte, 'http://10.0.0.2:47820', '', new Date(2026, 11, 14, 9, 5), '012345');
    const lignes = messageInvitation('KORVEL Scenarel Pro', invitation, '  ', 'Moïse Mabiala').split('\n');
    expect(lignes).toHaveLength(18);
    expect(lignes[2]).toBe('Bonjour *Awa Koné*,');
    expect(lignes[7]).toBe(
      "Connectez votre appareil au réseau Wi-Fi de l'équipe. L'appareil maître doit être allumé et le partage local actif.",
    );
    expect(lignes.slice(10, 13)).toEqual([
      'http://10.0.0.2:47820/rejoindre-equipe?invite=012345',
      "Code d'invitation : *012345*",
      "Valable jusqu'à *09:20*, soit 15 minutes après sa génération.",
    ]);
    expect(lignes[17]).toBe('Si votre invitation a expiré, demandez-en une nouvelle à Moïse Mabiala.');
    expect(invitation.telephone_whatsapp).toBe('');
  });

  it.each([
    ['', "Connectez votre appareil au réseau Wi-Fi de l'équipe."],
    ['  ', "Connectez votre appareil au réseau Wi-Fi de l'équipe."],
    [' Troupe-Loango ', 'Connectez votre appareil au réseau Wi-Fi « Troupe-Loango ».'],
  ])('nomme le réseau %j dans une phrase française entière', (reseau, phrase) => {
    const invitation = genererInvitation(compte, 'http://10.0.0.2:47820', '', new Date(2026, 11, 14, 9, 5), '012345');
    const ligne = messageInvitation('KORVEL Scenarel Pro', invitation, reseau, 'Moïse Mabiala').split('\n')[7];
    expect(ligne).toBe(`${phrase} L'appareil maître doit être allumé et le partage local actif.`);
  });

  it('prend le numéro saisi, sinon celui du compte, un indicatif seul ne comptant pour rien', () => {
    const avecNumero = { ...compte, telephone_whatsapp: '+242 06 555 44 33' };
    expect(genererInvitation(avecNumero, '', '+242 ').telephone_whatsapp).toBe('+242 06 555 44 33');
    expect(genererInvitation(avecNumero, '', ' +242 05 111 22 33 ').telephone_whatsapp).toBe('+242 05 111 22 33');
  });
});
