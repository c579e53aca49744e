// The owner's side of an unavailability declared on a team member's phone: the real program in its
// window shares on the local network, a scripted device logs in as a collaborator and sends the
// member's record with the new period and its reason, as the phone's Troupe screen does. After the
// window's own pull, the member's page shows the period and its reason to the owner.
import { describe, expect, it } from 'vitest';
import type { Enregistrement } from '../core/donnees/types';
import { corpsConnexion, mutationEnregistrement, ROUTES_WIFI } from '../team/protocole';
import { api } from './outils/api-wifi';
import { garderCapture } from './outils/captures';
import { saisirDansFenetre } from './outils/compte';
import type { SessionFenetre } from './outils/fenetre';
import { preparerFenetreProprietaire } from './outils/fenetre-proprietaire';
import { MESSAGE_FENETRE, cliquerParTexte, lireTableFenetre, texteParId } from './outils/gestes-fenetre';

const TABLE = 'membres_troupe';
const PERIODE = { debut: '14/07/2027', fin: '16/07/2027', raison: 'Examen de fin d’année' };

let fenetre: SessionFenetre;

preparerFenetreProprietaire('korvel-troupe-indispo-', (ouverte) => ({ fenetre } = ouverte));

const cliquerTexte = (selecteur: string, texte: string) => cliquerParTexte(fenetre, selecteur, texte);
const texteDe = (id: string) => texteParId(fenetre, id);
const lireMembres = () => lireTableFenetre(fenetre, TABLE);

describe('une indisponibilité déclarée au téléphone, vue par la direction', () => {
  it('montre la période et sa raison sur la page du membre après le tirage', async () => {
    await fenetre.attendre("document.body.textContent.includes('Accès rapide aux cinq modules')");
    await cliquerTexte('nav button, nav a', 'Troupe');
    await fenetre.attendre("Boolean(document.querySelector('section.korvel-troupe:not([aria-busy])'))", 30_000);
    await cliquerTexte('button', 'Nouveau membre');
    await fenetre.attendre("Boolean(document.getElementById('korvel-membre-nom'))");
    await saisirDansFenetre(fenetre, 'korvel-membre-nom', 'Mbemba Loukou');
    await fenetre.cliquer('form.korvel-troupe-formulaire button[type=submit]');
    await fenetre.attendre("Boolean(document.querySelector('article.korvel-troupe-fiche'))", 30_000);

    await fenetre.cliquer('.korvel-barre-laterale [data-cle="equipe"]');
    await fenetre.attendre("document.getElementById('korvel-equipe-basculer')");
    await saisirDansFenetre(fenetre, 'korvel-equipe-nomComplet', 'Mbemba Loukou');
    await saisirDansFenetre(fenetre, 'korvel-equipe-identifiant', 'mbemba');
    await saisirDansFenetre(fenetre, 'korvel-equipe-pin', '135790');
    await saisirDansFenetre(fenetre, 'korvel-equipe-motDePasse', 'initial1');
    await fenetre.cliquer('.korvel-page-formulaire button[type=submit]');
    await fenetre.attendre(`${MESSAGE_FENETRE}.startsWith('Collaborateur créé')`, 30_000);
    const code = await texteDe('korvel-equipe-code');
    await fenetre.cliquer('#korvel-equipe-basculer');
    await fenetre.attendre(`${MESSAGE_FENETRE}.startsWith('Partage Wi-Fi local actif sur http://')`, 30_000);
    const base = `http://127.0.0.1:${new URL((await texteDe('korvel-equipe-badge')).replace('Actif · ', '')).port}`;

    const appareil = 'Téléphone de Mbemba';
    const rejoint = (await api(base, ROUTES_WIFI.rejoindre, { code, device_label: appareil })).json as {
      sel_hex: string;
    };
    const connexion = await api(
      base,
      ROUTES_WIFI.connexion,
      await corpsConnexion({
        identifiant: 'mbemba',
        pin: '135790',
        motDePasse: 'initial1',
        selHex: rejoint.sel_hex,
        aMotDePasse: true,
        codeInvite: code,
        deviceLabel: appareil,
        nouveauxSecrets: { pin: '246802', motDePasse: 'personnel2' },
      }),
    );
    const { token: jeton } = connexion.json as { token: string };
    const lu = (await api(base, ROUTES_WIFI.snapshot, undefined, jeton)).json as {
      tables: Record<string, Enregistrement[]>;
    };
    const membre = lu.tables[TABLE]?.[0];
    if (!membre) throw new Error('aucun membre dans le snapshot');
    const envoi = await api(
      base,
      ROUTES_WIFI.mutation,
      mutationEnregistrement(
        TABLE,
        { ...membre, indisponibilites: [PERIODE], op_uuid: '' },
        membre.version_enregistrement,
      ),
      jeton,
    );
    expect(envoi.json).toMatchObject({ ok: true });

    // The window pulls on its own; the stored member then carries the period.
    await expect
      .poll(async () => (await lireMembres()).fiches[0]?.['indisponibilites'], { timeout: 15_000 })
      .toEqual([PERIODE]);
    await cliquerTexte('nav button, nav a', 'Troupe');
    await fenetre.attendre("Boolean(document.querySelector('button.korvel-troupe-membre'))", 30_000);
    await fenetre.cliquer('button.korvel-troupe-membre');
    await fenetre.attendre("Boolean(document.querySelector('.korvel-troupe-liste-periodes'))", 30_000);
    expect(
      await fenetre.executer<string>("return document.querySelector('.korvel-troupe-liste-periodes').textContent;"),
    ).toBe('Du 14/07/2027 au 16/07/2027 — Examen de fin d’année');
    await garderCapture('fenetre-troupe-indisponibilite-recue', await fenetre.capture());
  });
});
