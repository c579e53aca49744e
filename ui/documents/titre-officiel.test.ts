import { describe, expect, it } from 'vitest';
import { moduleParId } from '../core/modules/liste-modules';
import type { DefinitionModule } from '../core/modules/types';
import { titreCertificat, titreDiplome } from './demande-formation';
import { pageTitrePourImpression } from './titre-impression';
import { corpsTitre, nomFichierTitre, type TitreOfficiel } from './titre-officiel';

const module3 = moduleParId('module3') as DefinitionModule;
const certificat: TitreOfficiel = {
  nature: 'certificat',
  apprenant: 'Awa Mabiala',
  module: module3.nom,
  note: 16,
  reference: 'CERT-THE-MODULE3-4821',
  dateReussite: '05/03/2026',
  dateDelivrance: '05/03/2026',
  orientation: 'portrait',
};

describe('texte des titres', () => {
  it.each([
    [
      'visionneuse',
      `KORVEL certifie que Awa Mabiala a réussi le module « ${module3.nom} » de KORVEL Scenarel Pro avec la note vérifiée de 16/20.`,
    ],
    [
      'pdf',
      `KORVEL certifie que Awa Mabiala a réussi avec succès le module « ${module3.nom} » de la formation officielle à l'utilisation de KORVEL Scenarel Pro, avec la note vérifiée de 16/20 (seuil requis : 14/20).`,
    ],
    [
      'impression',
      `KORVEL certifie que Awa Mabiala a réussi avec succès le module « ${module3.nom} » de la formation officielle à l'utilisation de KORVEL Scenarel Pro, avec la note vérifiée de 16/20.`,
    ],
  ] as const)('certificat, %s', (support, attendu) => {
    expect(corpsTitre(certificat, support)).toBe(attendu);
  });

  it('nomme le fichier du certificat et du diplôme', () => {
    expect(nomFichierTitre(certificat)).toBe('Certificat-KORVEL-CERT-THE-MODULE3-4821.pdf');
    expect(nomFichierTitre(titreDiplome('Awa', new Date(1_767_000_001_234)))).toBe('Diplome-KORVEL-DIPL-THE-1234.pdf');
  });

  it('la page imprimée échappe le nom de l’apprenant', () => {
    const page = pageTitrePourImpression({ ...certificat, apprenant: 'Awa <img src=x onerror=alert(1)>' });
    expect(page).toContain('Awa &lt;img src=x onerror=alert(1)&gt;');
    expect(page).not.toContain('<img src=x');
  });
});

describe('ouverture des titres', () => {
  it('le diplôme prend une nouvelle référence et la date du jour à chaque ouverture', () => {
    const premier = titreDiplome('Awa', new Date(2026, 2, 5, 10, 0, 0, 111));
    const second = titreDiplome('Awa', new Date(2026, 2, 6, 10, 0, 1, 222));
    expect(premier).toMatchObject({
      dateReussite: '05/03/2026',
      dateDelivrance: '05/03/2026',
      orientation: 'portrait',
    });
    expect(second.dateDelivrance).toBe('06/03/2026');
    expect(premier.reference).toMatch(/^DIPL-THE-\d{4}$/u);
    expect(second.reference).not.toBe(premier.reference);
  });

  it('le certificat reprend la ligne enregistrée, ou la date du jour et la référence nue sans elle', () => {
    const ligne = {
      id: 'Awa::module3',
      apprenant_id: 'Awa',
      module_id: 'module3' as const,
      etat: 'reussi' as const,
      note: 16,
      reference: 'CERT-THE-MODULE3-4821',
      date_reussite: '05/03/2026',
      date_delivrance: '05/03/2026',
    };
    const plusTard = new Date(2026, 5, 1);
    expect(titreCertificat(module3, 'Awa', ligne, plusTard)).toMatchObject({
      note: 16,
      reference: 'CERT-THE-MODULE3-4821',
      dateReussite: '05/03/2026',
    });
    expect(titreCertificat(module3, 'Awa', undefined, plusTard)).toMatchObject({
      reference: 'CERT-THE-MODULE3',
      dateReussite: '01/06/2026',
      dateDelivrance: '01/06/2026',
    });
  });
});
