import { describe, expect, it } from 'vitest';
import { identiteApplication } from '../../core/identite/identite-application';
import { listeModules } from '../../core/modules/liste-modules';
import { definitionCreations } from '../../core/modules/creations';
import type { DefinitionModule } from '../../core/modules/types';
import { lignesSynthese, nomFichierSynthese, rapportSynthese } from './synthese';

const piece = (id: string, budget: number, autres: Record<string, unknown> = {}) => ({
  id,
  statut: 'En tournée',
  budget_montage: budget,
  ...autres,
});

describe('rapport de synthèse', () => {
  it('compte sans la formation ; les indicateurs écartent les exemples dès qu’un vrai dossier existe', () => {
    const tables = {
      [definitionCreations.table]: [
        piece('a', 100_000),
        piece('ex', 900_000, { est_exemple: true }),
        piece('f', 5_000_000, { est_formation: true }),
      ],
    };
    const [ligne] = lignesSynthese([definitionCreations], tables, 'FCFA');
    expect(ligne).toEqual({
      module: 'Créations, Pièces & Distribution',
      objet: 'Création théâtrale',
      dossiers: 2,
      indicateurs: 'Total budget production : 100 000 FCFA · Pièces (En tournée) : 1 · Total pièces : 1',
    });
  });

  it('des exemples seuls servent aux indicateurs ; un module sans indicateur montre « — »', () => {
    const sansIndicateur: DefinitionModule = { ...definitionCreations, indicateurs: [] };
    const tables = { [definitionCreations.table]: [piece('ex', 900_000, { est_exemple: true })] };
    const [exemples, vide] = lignesSynthese([definitionCreations, sansIndicateur], tables, 'FCFA');
    expect(exemples?.indicateurs).toContain('Total budget production : 900 000 FCFA');
    expect(vide?.indicateurs).toBe('—');
  });

  it('décrit le document : titre, référence, champs, colonnes et ligne de total', () => {
    const lignes = lignesSynthese(listeModules, { [definitionCreations.table]: [piece('a', 1)] }, 'FCFA');
    const rapport = rapportSynthese(identiteApplication, 'Troupe du Fleuve', false, lignes);
    expect(rapport).toMatchObject({
      titre: 'Rapport de synthèse — Troupe du Fleuve',
      sousTitre: 'KORVEL Scenarel Pro (v2.1.0)',
      reference: 'SYN-THE',
      orientation: 'portrait',
      totaux: ['TOTAL GÉNÉRAL', '', '1', ''],
      signature: true,
    });
    expect(rapport.champs.map((c) => c.valeur)).toEqual(['Troupe du Fleuve', 'Local', '1 dossier(s)']);
    expect(rapport.colonnes.map((c) => c.alignement)).toEqual(['gauche', 'gauche', 'droite', 'gauche']);
    expect(rapport.lignes).toHaveLength(5);
    expect(rapportSynthese(identiteApplication, 'T', true, lignes).champs[1]?.valeur).toBe('Équipe Wi-Fi');
    expect(nomFichierSynthese(identiteApplication, 'portrait')).toBe('Synthese-the-portrait.pdf');
  });
});
