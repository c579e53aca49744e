import { describe, expect, it } from 'vitest';
import { moduleParId } from '../modules/liste-modules';
import type { DefinitionModule } from '../modules/types';
import { structureParDefaut } from '../parametres/structure';
import { documentGuide, etapesModule } from './guide';

const module1 = moduleParId('module1') as DefinitionModule;

describe('etapesModule', () => {
  it('nomme les champs obligatoires, ou les quatre premiers libellés quand aucun ne l’est', () => {
    const requis = module1.champs.filter((champ) => champ.obligatoire).map((champ) => champ.libelle);
    expect(requis.length).toBeGreaterThan(0);
    expect(etapesModule(module1)[1]).toBe(`Renseignez les champs obligatoires : ${requis.join(', ')}.`);

    const sansObligatoire: DefinitionModule = {
      ...module1,
      champs: module1.champs.map((champ) => ({ ...champ, obligatoire: false })),
    };
    const quatre = module1.champs.slice(0, 4).map((champ) => champ.libelle);
    expect(etapesModule(sansObligatoire)[1]).toBe(`Renseignez les champs obligatoires : ${quatre.join(', ')}.`);
  });
});

describe('documentGuide', () => {
  it('a les trois thèmes puis une section par module, sans tableau ni signature', () => {
    const { document, nomFichierPdf } = documentGuide(structureParDefaut, new Date(2026, 11, 14));
    expect(document).toMatchObject({
      titre: "Guide d'utilisation hors ligne — KORVEL Scenarel Pro",
      sousTitre: 'Manuel pratique pas-à-pas · Version 2.1.0',
      reference: 'AIDE-THE',
      dateDocument: '14/12/2026',
      signable: false,
    });
    expect(document.entetes).toBeUndefined();
    expect(document.sections?.map((section) => section.titre)).toEqual([
      'Travail 100 % hors ligne et données locales',
      'Mises à jour ponctuelles et journal des nouveautés',
      'Sauvegardes chiffrées et sécurité',
      'Module : Créations, Pièces & Distribution (Création théâtrale)',
      'Module : Répétitions, Filages & Troupe (Séance de répétition)',
      'Module : Représentations & Tournées (Représentation publique)',
      'Module : Costumes, Décors & Régie technique (Malle ou équipement)',
      'Module : Billetterie, Cachets & Trésorerie (Contrat ou cachet)',
    ]);
    const premier = document.sections?.[3];
    expect(premier?.paragraphes?.[0]).toBe(
      'Document officiel associé : Dossier artistique et fiche de distribution de la pièce A4',
    );
    expect(premier?.paragraphes?.[1]).toBe(
      `Champs principaux : ${module1.champs
        .slice(0, 6)
        .map((champ) => champ.libelle)
        .join(', ')}`,
    );
    expect(premier?.points).toHaveLength(3);
    expect(nomFichierPdf('portrait')).toBe('Guide-Aide-the.pdf');
  });
});
