import { describe, expect, it } from 'vitest';
import { moduleParId } from '../core/modules/liste-modules';
import type { DefinitionModule } from '../core/modules/types';
import { documentEvaluation, nomFichierEvaluation } from './evaluation';

const module1 = moduleParId('module1') as DefinitionModule;
const contexte = { apprenant: 'Awa Mabiala', structure: { nomOrganisme: 'Troupe Ngouma' } };

describe('documentEvaluation', () => {
  it('le sujet : consignes encadrées puis une case vide par option, sans signature', () => {
    const sujet = documentEvaluation('sujet', module1, 'landscape', contexte);
    expect(sujet).toMatchObject({
      titre: `Sujet d'évaluation officielle — ${module1.nom}`,
      reference: 'SUJ-THE-MODULE1',
      sousTitre: 'KORVEL Scenarel Pro · Formation hors ligne certifiante',
      signable: false,
      orientation: 'landscape',
    });
    expect(sujet.sections?.[0]).toEqual({
      titre: "Consignes de l'évaluation (/20)",
      encadre: 'simple',
      paragraphes: [
        `Apprenant : Awa Mabiala · Module : ${module1.nom} (${module1.objetCentral}).`,
        'Cochez une seule réponse par question (5 questions × 4 points = 20 points, seuil de réussite : 14/20).',
      ],
    });
    expect(sujet.sections?.[2]).toEqual({
      titre: `Question 2/5 — Lequel de ces champs appartient au formulaire du module « ${module1.nom} » ?`,
      points: ['[ ] Clé API distante', '[ ] Réf. création', '[ ] Mot de passe serveur'],
    });
    expect(sujet.sections).toHaveLength(6);
  });

  it.each([
    [undefined, 'Note validée : 14/20'],
    [16, 'Note validée : 16/20'],
  ])('le corrigé avec la note %s coche la bonne réponse et l’explique', (note, ligneNote) => {
    const corrige = documentEvaluation('corrige', module1, 'portrait', {
      ...contexte,
      ...(note === undefined ? {} : { note }),
    });
    expect(corrige.reference).toBe('CORR-THE-MODULE1');
    expect(corrige.sections?.[0]?.paragraphes?.[1]).toContain(ligneNote);
    expect(corrige.sections?.[3]).toMatchObject({
      encadre: 'juridique',
      paragraphes: [
        'Bonne réponse : Dossier artistique et fiche de distribution de la pièce A4',
        "Explication : Chaque fiche ou liste permet d'éditer, d'imprimer et d'enregistrer en PDF A4 « Dossier artistique et fiche de distribution de la pièce A4 ».",
      ],
      points: [
        '[ ] Aucun document',
        '[X] Dossier artistique et fiche de distribution de la pièce A4',
        '[ ] Une page web externe',
      ],
    });
  });

  it('nomme les fichiers du sujet et du corrigé', () => {
    expect(nomFichierEvaluation('sujet', module1)).toBe('sujet-module1-the.pdf');
    expect(nomFichierEvaluation('corrige', module1)).toBe('corrige-module1-the.pdf');
  });
});
