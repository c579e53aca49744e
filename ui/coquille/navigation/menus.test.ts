import { describe, expect, it } from 'vitest';
import { DROITS_PRINCIPAL } from '../../core/appareil/appareil-local';
import { DROITS_SECONDAIRE } from '../../core/appareil/appareil-secondaire';
import { permissions } from '../../core/comptes/roles';
import { menuLateral, menuModules, menuPlus, type ContexteMenu, type SectionMenu } from './menus';

const contexte = (role: string, secondaire = false): ContexteMenu => ({
  droits: permissions(role),
  appareil: secondaire
    ? { poste: 'secondaire', peut: DROITS_SECONDAIRE }
    : { poste: 'principal', peut: DROITS_PRINCIPAL },
  themeSombre: false,
  rappelMiseAJour: false,
});

const libelles = (sections: readonly SectionMenu[]) => sections.flatMap((s) => s.entrees.map((e) => e.libelle));

describe('menus', () => {
  it('le propriétaire voit tout, dans l’ordre de chaque menu', () => {
    expect(libelles(menuModules(contexte('proprietaire')))).toEqual([
      'Tableau de bord',
      'Créations, Pièces & Distribution',
      'Répétitions, Filages & Troupe',
      'Représentations & Tournées',
      'Costumes, Décors & Régie technique',
      'Billetterie, Cachets & Trésorerie',
      'Agenda de la troupe',
      'Troupe',
      'Paramètres',
      'Mises à jour & Nouveautés',
      'Équipe & Wi-Fi',
      'Journal SHA-256',
      'Corbeille',
      'Formation',
      'Aide interactive',
      'À propos',
      'Mode sombre',
      'Verrouiller la session',
    ]);
    expect(menuLateral(contexte('proprietaire'), true).map((e) => e.libelle)).toEqual([
      'Accueil',
      'Pièces',
      'Répétitions',
      'Tournées',
      'Scénographie',
      'Caisse Troupe',
      'Agenda',
      'Troupe',
      'Équipe',
      'Audit',
      'Corbeille',
      'Formation',
      'Aide',
      'MAJ',
      'À propos',
    ]);
  });

  it('un opérateur ne voit ni paramètres, ni équipe, ni journal, dans aucun menu', () => {
    const interdits = ['Paramètres', 'Équipe & Wi-Fi', 'Journal SHA-256', 'Audit SHA-256', 'Équipe', 'Audit'];
    const tous = [
      ...libelles(menuModules(contexte('operateur'))),
      ...libelles(menuPlus(contexte('operateur'))),
      ...menuLateral(contexte('operateur'), false).map((e) => e.libelle),
    ];
    expect(tous.filter((l) => interdits.includes(l))).toEqual([]);
    expect(tous).toContain('Formation');
    expect(tous).toContain('Agenda de la troupe');
  });

  it('un appareil secondaire : ni entrées liées aux droits, ni mises à jour, et « Déconnexion Wi-Fi »', () => {
    const plus = libelles(menuPlus(contexte('proprietaire', true)));
    expect(plus).toEqual([
      'Costumes, Décors & Régie technique',
      'Billetterie, Cachets & Trésorerie',
      'Agenda de la troupe',
      'Troupe',
      'Tableau de bord',
      'Formation',
      'Aide',
      'À propos',
      'Mode sombre',
      'Déconnexion Wi-Fi',
    ]);
  });
});
