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
    const structure = { nomOrganisme: 'Troupe du Fleuve' };
    const rapport = rapportSynthese(identiteApplication, structure, 'principal', lignes, '14/12/2026');
    expect(rapport).toMatchObject({
      titre: 'Rapport de synthèse — Troupe du Fleuve',
      sousTitre: 'KORVEL Scenarel Pro (v2.1.0)',
      reference: 'SYN-THE',
      dateDocument: '14/12/2026',
      orientation: 'portrait',
      entetes: ['Module métier', 'Objet géré', 'Dossiers', 'Indicateurs clés'],
      alignements: ['left', 'left', 'right', 'left'],
      ligneTotaux: ['TOTAL GÉNÉRAL', '', '1', ''],
      signable: true,
    });
    expect(rapport.pairesFiche?.map((c) => c.valeur)).toEqual(['Troupe du Fleuve', 'Local', '1 dossier(s)']);
    expect(rapport.lignes).toHaveLength(5);
    const equipe = rapportSynthese(identiteApplication, structure, 'secondaire', lignes, '14/12/2026');
    expect(equipe.pairesFiche?.[1]?.valeur).toBe('Équipe Wi-Fi');
    expect(nomFichierSynthese(identiteApplication, 'portrait')).toBe('Synthese-the-portrait.pdf');
  });
});
