import { describe, expect, it } from 'vitest';
import { refusImport } from './couches.js';

describe('couches de l’interface', () => {
  it.each([
    ['core/donnees/enregistrer.ts', 'core/modules/types'],
    ['kit/champs/ChampDate.tsx', 'core/formatage/dates'],
    ['workspace/liste/cellules.ts', 'core/formatage/valeurs'],
    ['documents/pdf/page.ts', 'workspace/liste/alignement'],
    ['team/snapshot.ts', 'documents/modele'],
    ['ecrans/module/EcranModule.tsx', 'ecrans/module/VueListe'],
    ['ecrans/module/VueListe.tsx', 'kit/Icone'],
    ['ecrans/equipe/Equipe.tsx', 'team/snapshot'],
    ['coquille/accueil/PageDemarrage.tsx', 'ecrans/module/EcranModule'],
    ['main.tsx', 'coquille/accueil/PageDemarrage'],
    ['core/identite/identite-construction.ts', '../config/identite.json'],
    ['e2e/module.e2e.ts', 'ecrans/module/EcranModule'],
  ])('%s peut importer %s', (source, cible) => {
    expect(refusImport(source, cible)).toBeUndefined();
  });

  it.each([
    ['core/accueil/Page.tsx', 'ecrans/module/EcranModule', 'plus haute'],
    ['core/donnees/x.ts', 'kit/Icone', 'plus haute'],
    ['kit/Dialogue.tsx', 'workspace/liste/tri', 'plus haute'],
    ['workspace/liste/tri.ts', 'documents/pdf', 'plus haute'],
    ['documents/pdf/page.ts', 'team/snapshot', 'plus haute'],
    ['team/snapshot.ts', 'updates/manifeste', 'côte à côte'],
    ['ecrans/module/VueListe.tsx', 'ecrans/equipe/Equipe', 'côte à côte'],
    ['ecrans/module/VueListe.tsx', 'coquille/navigation', 'plus haute'],
    ['team/snapshot.ts', 'main.tsx', 'plus haute'],
  ])('%s ne peut pas importer %s', (source, cible, raison) => {
    expect(refusImport(source, cible)).toContain(raison);
  });
});
