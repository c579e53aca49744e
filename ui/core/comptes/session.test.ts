import { describe, expect, it } from 'vitest';
import { CLE_SESSION_JETON, CLE_SESSION_UID, CLE_TEMOIN_SESSION } from '../donnees/cles-stockage';
import { sha256Hex } from '../journal/empreinte';
import { stockageMemoire } from '../donnees/stockage-memoire';
import type { Compte } from './compte';
import { etatAuDemarrage } from './etat-verrou';
import { compteDeLaSession, fermerSession, ouvrirSession, type StockagesSession } from './session';
import { RAISON_DEMARRAGE } from './verrouillage-auto';

function compte(id: string, actif = true): Compte {
  return {
    id,
    identifiant: id,
    nom_affiche: id,
    nom_complet: id,
    role: 'proprietaire',
    sel_hex: '00',
    pin_hash_hex: 'ab',
    actif,
    cree_le: '2026-12-14T10:00:00.000Z',
  };
}

const AWA = compte('awa');
const JULES = compte('jules');

// One program run: the window's session storage lives as long as the run, the persistent one across runs.
function programme(persistant = stockageMemoire()) {
  const fenetre = stockageMemoire();
  const stockages: StockagesSession = { fenetre, persistant, empreinte: sha256Hex };
  return { fenetre, persistant, stockages };
}

describe('la session de la fenêtre', () => {
  it("garde l'identifiant du compte sous korvel-session-uid et ne stocke aucun secret lisible", async () => {
    const { fenetre, persistant, stockages } = programme();
    await ouvrirSession(AWA.id, stockages);
    expect(fenetre.valeurs.get(CLE_SESSION_UID)).toBe('awa');
    expect(fenetre.valeurs.get(CLE_SESSION_JETON)).toMatch(/^[0-9a-f]{64}$/);
    const temoin = JSON.parse(persistant.valeurs.get(CLE_TEMOIN_SESSION) ?? '{}') as Record<string, unknown>;
    expect(temoin['uid']).toBe('awa');
    expect(temoin['empreinte']).not.toContain(fenetre.valeurs.get(CLE_SESSION_JETON));
  });

  it('rouvre la session après un rechargement, pas après un nouveau démarrage du programme', async () => {
    const premier = programme();
    await ouvrirSession(AWA.id, premier.stockages);
    expect(await etatAuDemarrage([AWA, JULES], premier.stockages)).toEqual({
      premierDemarrage: false,
      etat: { compte: AWA, verrouille: false, raison: '' },
    });
    const second = programme(premier.persistant);
    expect(await etatAuDemarrage([AWA, JULES], second.stockages)).toEqual({
      premierDemarrage: false,
      etat: { compte: null, verrouille: true, raison: RAISON_DEMARRAGE },
    });
  });

  it.each([
    [
      'un identifiant écrit à la main après un verrouillage',
      (p: ReturnType<typeof programme>) => {
        fermerSession(p.stockages);
        p.fenetre.valeurs.set(CLE_SESSION_UID, 'awa');
      },
    ],
    [
      "l'identifiant d'un autre compte sous le jeton d'une session ouverte",
      (p: ReturnType<typeof programme>) => p.fenetre.valeurs.set(CLE_SESSION_UID, 'jules'),
    ],
    [
      'une session fermée par un verrouillage, remise en place',
      (p: ReturnType<typeof programme>) => {
        const gardees = new Map(p.fenetre.valeurs);
        fermerSession(p.stockages);
        for (const [cle, valeur] of gardees) p.fenetre.valeurs.set(cle, valeur);
      },
    ],
  ])('ne rouvre rien pour %s', async (_, falsifier) => {
    const p = programme();
    await ouvrirSession(AWA.id, p.stockages);
    falsifier(p);
    expect(await compteDeLaSession([AWA, JULES], p.stockages)).toBeUndefined();
  });

  it("ne rouvre pas la session d'un compte révoqué depuis", async () => {
    const p = programme();
    await ouvrirSession(JULES.id, p.stockages);
    expect(await compteDeLaSession([AWA, compte('jules', false)], p.stockages)).toBeUndefined();
  });

  it('sans empreinte possible, ouvre la session pour la fenêtre sans rien garder pour un rechargement', async () => {
    const p = programme();
    const stockages = { ...p.stockages, empreinte: () => Promise.reject(new Error('WebCrypto absent')) };
    await ouvrirSession(AWA.id, stockages);
    expect(p.fenetre.valeurs.get(CLE_SESSION_UID)).toBe('awa');
    expect(await compteDeLaSession([AWA], stockages)).toBeUndefined();
  });

  it('sans aucun compte, le démarrage ouvre l’assistant', async () => {
    expect(await etatAuDemarrage([], programme().stockages)).toEqual({ premierDemarrage: true });
  });
});
