import { describe, expect, it } from 'vitest';
import { stockageMemoire } from '../core/donnees/stockage-memoire';
import {
  acquitterNouvelleVersion,
  dateDerniereVerification,
  DELAI_RAPPEL_MS,
  rappelVerificationDu,
  versionNouvellementInstallee,
} from './rappels';

const JOUR_MS = 86_400_000;
const DEBUT = Date.UTC(2026, 11, 1, 9, 0, 0);

describe('rappel de vérification (horloge pilotée)', () => {
  it('premier démarrage : pas de point, ancre posée ; 30 jours après sans vérification : le point', () => {
    const stockage = stockageMemoire();
    expect(rappelVerificationDu(DEBUT, stockage)).toBe(false);
    expect(stockage.valeurs.get('korvel-update-anchor-init-ms')).toBe(String(DEBUT));
    // Later starts keep the first anchor.
    expect(rappelVerificationDu(DEBUT + 10 * JOUR_MS, stockage)).toBe(false);
    expect(rappelVerificationDu(DEBUT + DELAI_RAPPEL_MS, stockage)).toBe(false);
    expect(rappelVerificationDu(DEBUT + DELAI_RAPPEL_MS + 1, stockage)).toBe(true);
    expect(stockage.valeurs.get('korvel-update-anchor-init-ms')).toBe(String(DEBUT));
  });

  it('une vérification réussie repart de sa date, quelle que soit l’ancre', () => {
    const stockage = stockageMemoire();
    stockage.setItem('korvel-update-anchor-init-ms', String(DEBUT));
    stockage.setItem('korvel-last-update-check-ms', String(DEBUT + 20 * JOUR_MS));
    expect(rappelVerificationDu(DEBUT + 40 * JOUR_MS, stockage)).toBe(false);
    expect(rappelVerificationDu(DEBUT + 51 * JOUR_MS, stockage)).toBe(true);
  });

  it('ancre illisible : jamais dû ; stockage en panne : jamais dû', () => {
    const stockage = stockageMemoire();
    stockage.setItem('korvel-update-anchor-init-ms', 'abc');
    expect(rappelVerificationDu(DEBUT + 400 * JOUR_MS, stockage)).toBe(false);
    const enPanne = {
      getItem: () => {
        throw new Error('SecurityError');
      },
      setItem: () => undefined,
      removeItem: () => undefined,
    };
    expect(rappelVerificationDu(DEBUT, enPanne)).toBe(false);
  });

  it('date de dernière vérification en heure locale JJ/MM/AAAA, rien sans vérification', () => {
    const stockage = stockageMemoire();
    expect(dateDerniereVerification(stockage)).toBeUndefined();
    stockage.setItem('korvel-last-update-check-ms', String(new Date(2026, 11, 14, 23, 30).getTime()));
    expect(dateDerniereVerification(stockage)).toBe('14/12/2026');
  });
});

describe('carte de bienvenue après une mise à jour', () => {
  it('première installation : aucune carte ; après 2.2.0 : la carte à chaque démarrage jusqu’à l’acquittement', () => {
    const stockage = stockageMemoire();
    expect(versionNouvellementInstallee('2.1.0', stockage)).toBeUndefined();
    expect(versionNouvellementInstallee('2.1.0', stockage)).toBeUndefined();

    expect(versionNouvellementInstallee('2.2.0', stockage)).toBe('2.2.0');
    expect(versionNouvellementInstallee('2.2.0', stockage)).toBe('2.2.0');
    acquitterNouvelleVersion('2.2.0', stockage);
    expect(versionNouvellementInstallee('2.2.0', stockage)).toBeUndefined();
    expect(stockage.valeurs.get('korvel-last-seen-app-version')).toBe('2.2.0');
  });

  it('un retour à une version plus ancienne ne montre pas de carte', () => {
    const stockage = stockageMemoire();
    stockage.setItem('korvel-last-seen-app-version', '2.2.0');
    expect(versionNouvellementInstallee('2.1.0', stockage)).toBeUndefined();
    expect(stockage.valeurs.get('korvel-last-seen-app-version')).toBe('2.1.0');
  });
});
