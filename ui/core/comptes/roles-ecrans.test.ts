import { describe, expect, it } from 'vitest';
import { CHOIX_ROLES_COLLABORATEUR, peutOuvrirEcran, permissions, ROLE_COLLABORATEUR_DEFAUT } from './roles';

const ECRANS = ['accueil', 'module', 'parametres', 'equipe', 'journal', 'aide', 'apropos', 'formation'] as const;

// What each role may open on the main device: the settings, team and journal screens follow the
// permission table; every other screen is open to all.
const ATTENDU: Record<string, readonly string[]> = {
  proprietaire: ECRANS,
  gestionnaire: ['accueil', 'module', 'journal', 'aide', 'apropos', 'formation'],
  operateur: ['accueil', 'module', 'aide', 'apropos', 'formation'],
  lecteur: ['accueil', 'module', 'aide', 'apropos', 'formation'],
  inconnu: ['accueil', 'module', 'aide', 'apropos', 'formation'],
};

describe('écrans ouverts selon le rôle', () => {
  it.each(Object.entries(ATTENDU))('%s', (role, ouverts) => {
    const droits = permissions(role);
    expect(ECRANS.filter((ecran) => peutOuvrirEcran(ecran, droits, false))).toEqual(ouverts);
  });

  it("n'ouvre ni paramètres, ni équipe, ni journal sur un appareil secondaire, même au propriétaire", () => {
    const droits = permissions('proprietaire');
    expect(ECRANS.filter((ecran) => !peutOuvrirEcran(ecran, droits, true))).toEqual([
      'parametres',
      'equipe',
      'journal',
    ]);
  });

  it('propose trois rôles au collaborateur, opérateur présélectionné', () => {
    expect(CHOIX_ROLES_COLLABORATEUR.map((choix) => choix.libelle)).toEqual([
      'Gestionnaire (écriture + suppression + audit)',
      'Opérateur (saisie, sans suppression)',
      'Lecteur (consultation seule)',
    ]);
    expect(ROLE_COLLABORATEUR_DEFAUT).toBe('operateur');
  });
});
