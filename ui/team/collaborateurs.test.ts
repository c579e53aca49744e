// @vitest-environment happy-dom
import 'fake-indexeddb/auto';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { TABLE_COMPTES } from '../core/donnees/base-locale';
import { META_INVITATIONS } from '../core/donnees/cles-stockage';
import { lireMeta, lireTable } from '../core/donnees/lectures';
import { statutParDefaut } from '../core/hote/serveur-wifi';
import { lireJournal } from '../core/journal/stockage-journal';
import type { Compte } from '../core/comptes/compte';
import {
  creerCollaborateur,
  MESSAGE_IDENTIFIANT_EXISTANT,
  MESSAGE_SAISIE_INCOMPLETE,
  nouvelleInvitation,
  validerCodeInvitation,
  type SaisieCollaborateur,
} from './collaborateurs';
import { changerInvitations, changerStatut, etatPartage } from './etat-partage';
import { MAX_INVITATIONS, type Invitation } from './invitations';
import { basculerPartageWifi, MESSAGE_SANS_HOTE } from './partage-wifi';
import { baseNeuveAChaqueEssai } from '../core/donnees/base-neuve-essai';

const ORIGINE = 'http://localhost:5173';
// The real derivation costs 600,000 rounds; what is stored is what it answers.
const deriver = (secret: string, sel: string) => Promise.resolve(`cle(${secret},${sel})`);

const saisie = (modif: Partial<SaisieCollaborateur> = {}): SaisieCollaborateur => ({
  nomComplet: 'Awa Koné',
  identifiant: 'awa',
  pin: '123456',
  motDePasse: 'secret1',
  telephone: '+242 06 000 00 00',
  role: 'operateur',
  ...modif,
});

baseNeuveAChaqueEssai();

beforeEach(() => {
  changerStatut(statutParDefaut());
  changerInvitations([]);
});

afterEach(() => {
  delete window.__KORVEL__;
  vi.useRealTimers();
});

describe('creerCollaborateur', () => {
  it('stocke l’identifiant sans espaces et en minuscules et refuse celui qui ne diffère que par la casse', async () => {
    const cree = await creerCollaborateur(saisie({ identifiant: '  Awa.Kone ' }), 'proprietaire', ORIGINE, deriver);
    expect(cree.ok).toBe(true);
    const [compte] = await lireTable<Compte>(TABLE_COMPTES);
    expect(compte).toMatchObject({
      identifiant: 'awa.kone',
      nom_affiche: 'awa.kone',
      premier_acces: true,
      actif: true,
      pin_hash_hex: `cle(123456,${compte?.sel_hex ?? ''})`,
      mot_de_passe_hash_hex: `cle(secret1,${compte?.sel_hex ?? ''})`,
    });
    expect(compte?.sel_hex).toMatch(/^[0-9a-f]{32}$/u);
    const [invitation] = (await lireMeta(META_INVITATIONS)) as Invitation[];
    expect(invitation).toMatchObject({ identifiant: 'awa.kone', collaborateur_id: compte?.id, statut: 'active' });
    expect(invitation?.lien_local).toBe(`${ORIGINE}/rejoindre-equipe?invite=${invitation?.code ?? ''}`);
    expect((await lireJournal()).map((e) => [e.action, e.cible, e.details])).toEqual([
      ['AJOUT_COLLABORATEUR', 'awa.kone', 'operateur'],
    ]);

    expect(await creerCollaborateur(saisie({ identifiant: 'AWA.KONE' }), 'proprietaire', ORIGINE, deriver)).toEqual({
      ok: false,
      message: MESSAGE_IDENTIFIANT_EXISTANT,
    });
    expect(await lireTable(TABLE_COMPTES)).toHaveLength(1);
  });

  it.each<[string, Partial<SaisieCollaborateur>]>([
    ['un PIN de cinq chiffres', { pin: '12345' }],
    ['un mot de passe de cinq caractères', { motDePasse: '12345' }],
    ['un nom fait d’espaces', { nomComplet: '   ' }],
    ['un identifiant vide', { identifiant: ' ' }],
  ])('refuse %s sans rien écrire', async (_cas, modif) => {
    expect(await creerCollaborateur(saisie(modif), 'proprietaire', ORIGINE, deriver)).toEqual({
      ok: false,
      message: MESSAGE_SAISIE_INCOMPLETE,
    });
    expect(await lireTable(TABLE_COMPTES)).toEqual([]);
    expect(await lireJournal()).toEqual([]);
  });
});

describe('invitations', () => {
  it('garde les 30 plus récentes : la 31e fait sortir la plus ancienne de la liste stockée', async () => {
    const cree = await creerCollaborateur(saisie(), 'proprietaire', ORIGINE, deriver);
    if (!cree.ok) throw new Error(cree.message);
    const [compte] = await lireTable<Compte>(TABLE_COMPTES);
    if (!compte) throw new Error('compte absent');
    for (let i = 1; i < MAX_INVITATIONS; i++) await nouvelleInvitation(compte, ORIGINE);
    expect((await lireMeta(META_INVITATIONS)) as Invitation[]).toHaveLength(MAX_INVITATIONS);
    const avant = (await lireMeta(META_INVITATIONS)) as Invitation[];
    const trente = await nouvelleInvitation(compte, ORIGINE);
    const apres = (await lireMeta(META_INVITATIONS)) as Invitation[];
    expect(apres).toHaveLength(MAX_INVITATIONS);
    // The whole list, not creation times: invitations made in one millisecond share theirs.
    expect(apres).toEqual([trente.ok && trente.invitation, ...avant.slice(0, -1)]);
  });

  it('laisse un code expiré tel quel, et consomme un code valable au nom du collaborateur', async () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date('2026-12-14T10:00:00.000Z'));
    const cree = await creerCollaborateur(saisie(), 'proprietaire', ORIGINE, deriver);
    if (!cree.ok) throw new Error(cree.message);
    const { code } = cree.invitation;

    const tard = Date.parse('2026-12-14T10:15:00.001Z');
    expect((await validerCodeInvitation(code, tard)).message).toBe(
      'Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.',
    );
    expect(((await lireMeta(META_INVITATIONS)) as Invitation[])[0]?.statut).toBe('active');
    expect(etatPartage().invitations[0]?.statut).toBe('active');

    const valide = await validerCodeInvitation(` ${code}`, Date.parse('2026-12-14T10:15:00.000Z'));
    expect(valide.message).toBe(
      `Invitation ${code} vérifiée et validée pour Awa Koné (awa). Ce collaborateur peut se connecter.`,
    );
    expect(((await lireMeta(META_INVITATIONS)) as Invitation[])[0]?.statut).toBe('consommee');
    expect((await lireJournal()).at(-1)).toMatchObject({
      action: 'INVITATION_VALIDEE',
      utilisateur: 'awa',
      cible: code,
    });
    expect((await validerCodeInvitation(code, tard - 1)).message).toBe('Cette invitation a déjà été utilisée.');
  });

  it.each([
    ['12345', "Saisissez le code d'invitation à 6 chiffres."],
    ['12a456', "Saisissez le code d'invitation à 6 chiffres."],
    ['999999', "Aucun code d'invitation correspondant trouvé sur cet appareil maître."],
  ])('refuse le code « %s »', async (code, message) => {
    expect((await validerCodeInvitation(code)).message).toBe(message);
  });
});

describe('basculerPartageWifi', () => {
  it('refuse dans un simple navigateur en conseillant le paquet de synchronisation', async () => {
    expect((await basculerPartageWifi('proprietaire')).message).toBe(MESSAGE_SANS_HOTE);
  });

  it('réécrit le lien de l’invitation affichée sur l’adresse du serveur, jamais celui stocké', async () => {
    const cree = await creerCollaborateur(saisie(), 'proprietaire', ORIGINE, deriver);
    if (!cree.ok) throw new Error(cree.message);
    const urlBase = 'http://192.168.1.20:47820';
    const statut = { actif: true, ip: '192.168.1.20', port: 47820, url_base: urlBase, sessions: [], revision: 1 };
    window.__KORVEL__ = {
      core: {
        invoke: (commande) =>
          commande === 'demarrer_serveur_wifi'
            ? Promise.resolve(JSON.stringify(statut))
            : Promise.reject(new Error('inattendu')),
      },
    };
    const resultat = await basculerPartageWifi('proprietaire', cree.invitation);
    expect(resultat.message).toBe(
      `Partage Wi-Fi local actif sur ${urlBase}. Vos collaborateurs peuvent scanner le QR Code ou ouvrir le lien d'invitation.`,
    );
    expect(resultat.courante?.lien_local).toBe(`${urlBase}/rejoindre-equipe?invite=${cree.invitation.code}`);
    expect(((await lireMeta(META_INVITATIONS)) as Invitation[])[0]?.lien_local).toBe(cree.invitation.lien_local);
    expect((await lireJournal()).at(-1)).toMatchObject({ action: 'DEMARRAGE_WIFI_LOCAL', cible: urlBase });
  });

  it('rapporte un démarrage que l’hôte a refusé et laisse le partage arrêté', async () => {
    window.__KORVEL__ = { core: { invoke: () => Promise.reject(new Error('Port 47820 déjà utilisé')) } };
    expect((await basculerPartageWifi('proprietaire')).message).toBe(
      'Impossible de basculer le serveur Wi-Fi local : Port 47820 déjà utilisé',
    );
    expect(etatPartage().statut.actif).toBe(false);
  });
});
