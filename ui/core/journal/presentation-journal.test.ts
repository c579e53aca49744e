import { describe, expect, it } from 'vitest';
import { structureParDefaut } from '../parametres/structure';
import type { EntreeJournal } from './entree-journal';
import { documentJournal, horodatageAffiche, messageVerification } from './presentation-journal';

const entree = (details: string, hash: string): EntreeJournal => ({
  id: details,
  horodatage: '2026-12-14T09:05:07.123Z',
  utilisateur: 'proprietaire',
  action: 'MAJ_PARAMETRES',
  cible: 'structure',
  details,
  hash_precedent: '0'.repeat(64),
  hash_courant: hash,
});

describe('présentation du journal', () => {
  it('montre les horodatages à la seconde et l’issue de la vérification', () => {
    expect(horodatageAffiche('2026-12-14T09:05:07.123Z')).toBe('2026-12-14 09:05:07');
    expect(messageVerification({ intact: true, total: 0 })).toBe('Chaîne SHA-256 intacte (0 entrées).');
    expect(messageVerification({ intact: false, total: 9, anomalieIndex: 0 })).toBe("Anomalie détectée à l'index 0.");
  });

  it('construit le document liste en paysage, sous-titré par le bandeau quand il y en a un', () => {
    const entrees = [entree('a', 'ab'.repeat(32)), entree('b', 'cd'.repeat(32))];
    const sansBandeau = documentJournal(entrees, structureParDefaut, undefined, new Date(2026, 11, 14));
    expect(sansBandeau.document).toMatchObject({
      titre: "Journal d'audit chaîné SHA-256",
      sousTitre: '2 opération(s) horodatées et scellées',
      reference: 'AUD-THE',
      dateDocument: '14/12/2026',
      entetes: ['Horodatage UTC', 'Utilisateur', 'Action', 'Cible', 'Empreinte SHA-256'],
      alignements: ['left', 'left', 'left', 'left', 'left'],
      signable: true,
      orientation: 'landscape',
    });
    expect(sansBandeau.document.lignes?.[0]).toEqual([
      '2026-12-14 09:05:07',
      'proprietaire',
      'MAJ_PARAMETRES',
      'structure',
      'abababababababab',
    ]);
    expect(sansBandeau.nomFichierPdf('landscape')).toBe('Journal-Audit-SHA256-the-landscape.pdf');
    const avecBandeau = documentJournal(entrees, structureParDefaut, 'Chaîne SHA-256 intacte (2 entrées).');
    expect(avecBandeau.document.sousTitre).toBe('Chaîne SHA-256 intacte (2 entrées).');
  });
});
