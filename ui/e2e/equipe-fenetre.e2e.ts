// The whole road of a change made on a team member's device, with the real program in its window
// sharing on the local network and a scripted client doing what a secondary device does: join
// with the invitation code, log in with its first-access secrets, read, change a record. The main
// device stores the change as that collaborator, lists the device, and revoking it ends the session.
import { describe, expect, it } from 'vitest';
import type { SessionFenetre } from './outils/fenetre';
import { preparerFenetreProprietaire } from './outils/fenetre-proprietaire';
import { MESSAGE_FENETRE, cliquerParTexte, lireTableFenetre, texteParId } from './outils/gestes-fenetre';
import { garderCapture } from './outils/captures';
import { api } from './outils/api-wifi';
import { saisirDansFenetre } from './outils/compte';
import { corpsConnexion, mutationEnregistrement, ROUTES_WIFI } from '../team/protocole';
import type { Enregistrement } from '../core/donnees/types';

const TABLE = 'creations_pieces_theatre';
const ARRIVEE_MAX_MS = 2000;

let fenetre: SessionFenetre;

preparerFenetreProprietaire('korvel-equipe-fenetre-', (ouverte) => ({ fenetre } = ouverte));

const cliquerTexte = (selecteur: string, texte: string) => cliquerParTexte(fenetre, selecteur, texte);

const texteDe = (id: string) => texteParId(fenetre, id);

const lireBase = () => lireTableFenetre(fenetre, TABLE);

describe('équipe et partage Wi-Fi dans la fenêtre', () => {
  it('reçoit la modification d’un collaborateur invité, liste son appareil et le révoque', async () => {
    await fenetre.attendre("document.body.textContent.includes('Accès rapide aux cinq modules')");
    await cliquerTexte('button', 'Charger des exemples');
    await fenetre.attendre("!document.body.textContent.includes('Total enregistrements0')", 30_000);

    await fenetre.cliquer('.korvel-barre-laterale [data-cle="equipe"]');
    await fenetre.attendre("document.getElementById('korvel-equipe-basculer')");
    await saisirDansFenetre(fenetre, 'korvel-equipe-nomComplet', 'Awa Koné');
    await saisirDansFenetre(fenetre, 'korvel-equipe-identifiant', '  Awa ');
    await saisirDansFenetre(fenetre, 'korvel-equipe-pin', '135790');
    await saisirDansFenetre(fenetre, 'korvel-equipe-motDePasse', 'initial1');
    await fenetre.cliquer('.korvel-page-formulaire button[type=submit]');
    await fenetre.attendre(`${MESSAGE_FENETRE}.startsWith('Collaborateur créé')`, 30_000);
    const code = await texteDe('korvel-equipe-code');
    expect(code).toMatch(/^\d{6}$/u);

    await fenetre.cliquer('#korvel-equipe-basculer');
    await fenetre.attendre(`${MESSAGE_FENETRE}.startsWith('Partage Wi-Fi local actif sur http://')`, 30_000);
    const urlBase = (await texteDe('korvel-equipe-badge')).replace('Actif · ', '');
    expect(await texteDe('korvel-equipe-lien')).toBe(`${urlBase}/rejoindre-equipe?invite=${code}`);
    const base = `http://127.0.0.1:${new URL(urlBase).port}`;

    // The secondary device's road: join, first-access login, read, change.
    const rejoint = (await api(base, ROUTES_WIFI.rejoindre, { code, device_label: 'Téléphone de test' })).json as {
      sel_hex: string;
    };
    expect(rejoint).toMatchObject({ ok: true, premier_acces: true, a_mot_de_passe: true });
    const connexion = await api(
      base,
      ROUTES_WIFI.connexion,
      await corpsConnexion({
        identifiant: 'awa',
        pin: '135790',
        motDePasse: 'initial1',
        selHex: rejoint.sel_hex,
        aMotDePasse: true,
        codeInvite: code,
        deviceLabel: 'Téléphone de test',
        nouveauxSecrets: { pin: '246802', motDePasse: 'personnel2' },
      }),
    );
    expect(connexion.json).toMatchObject({ ok: true });
    const { token: jeton } = connexion.json as { token: string };
    const lu = (await api(base, ROUTES_WIFI.snapshot, undefined, jeton)).json as {
      tables: Record<string, Enregistrement[]>;
    };
    const fiche = lu.tables[TABLE]?.[0];
    if (!fiche) throw new Error('aucune fiche dans le snapshot');
    const change = await api(
      base,
      ROUTES_WIFI.mutation,
      mutationEnregistrement(
        TABLE,
        { ...fiche, titre_spectacle: 'Titre changé au téléphone', op_uuid: '' },
        fiche.version_enregistrement,
      ),
      jeton,
    );
    expect(change.json).toMatchObject({ ok: true });
    const envoye = Date.now();

    let arrivee = Number.POSITIVE_INFINITY;
    for (const fin = Date.now() + 15_000; Date.now() < fin;) {
      const contenu = await lireBase();
      const stockee = contenu.fiches.find((f) => f['id'] === fiche.id);
      const entree = contenu.journal.find((e) => e.action === 'MODIFICATION' && e.cible === `${TABLE}:${fiche.id}`);
      if (stockee?.['titre_spectacle'] === 'Titre changé au téléphone' && entree) {
        arrivee = Date.now() - envoye;
        expect(entree.utilisateur).toBe('awa');
        break;
      }
    }
    console.info(`Modification reçue par l’appareil maître en ${String(arrivee)} ms`);
    expect(arrivee).toBeLessThanOrEqual(ARRIVEE_MAX_MS);

    // The device is listed, and the first access is known to the main device.
    await fenetre.attendre('document.querySelector(\'[data-appareil="awa"]\')', 10_000);
    await fenetre.attendre(
      "document.querySelector('[data-compte=\"awa\"]')?.textContent.includes('Personnalisé')",
      10_000,
    );
    for (const largeur of [390, 1280]) {
      await fenetre.redimensionner(largeur, 900);
      await fenetre.attendre(`window.innerWidth === ${String(largeur)}`);
      await garderCapture(`fenetre-equipe-${String(largeur)}`, await fenetre.capture());
    }
    await fenetre.executer("document.getElementById('korvel-equipe-invitation').scrollIntoView(); return true;");
    await fenetre.attendre("document.querySelector('#korvel-equipe-invitation img')?.complete");
    await garderCapture('fenetre-equipe-invitation-1280', await fenetre.capture());

    expect(await cliquerTexte('button', 'Révoquer cet appareil')).toBe(true);
    await fenetre.attendre(`${MESSAGE_FENETRE}.startsWith('Appareil « awa (Téléphone de test) » déconnecté')`);
    const apres = await api(base, ROUTES_WIFI.snapshot, undefined, jeton);
    expect(apres).toEqual({ statut: 401, json: { ok: false, erreur: 'Session révoquée par le Propriétaire.' } });
    expect(await cliquerTexte('#korvel-equipe-basculer', 'Arrêter le partage')).toBe(true);
    await fenetre.attendre(`${MESSAGE_FENETRE}.startsWith('Partage Wi-Fi local arrêté')`);
  });
});
