import { describe, expect, it } from 'vitest';
import type { DefinitionDocument } from './definition';
import { pagePourImpression } from './page-impression';

const base: DefinitionDocument = {
  titre: 'Liste <b>spéciale</b>',
  structure: {
    nomOrganisme: 'Troupe "A" & fils',
    afficherLogo: true,
    logoDataUrl: 'data:image/png;base64,AAA"onerror="x',
  },
  dateDocument: '14/12/2026',
  entetes: ['Nom'],
  lignes: [['<b>gras</b>']],
  signable: true,
};

describe('page à imprimer', () => {
  it('échappe chaque texte, attributs compris', () => {
    const page = pagePourImpression(base);
    expect(page).toContain('<title>Liste &lt;b&gt;spéciale&lt;/b&gt;</title>');
    expect(page).toContain('&lt;b&gt;gras&lt;/b&gt;');
    expect(page).not.toContain('<b>gras</b>');
    expect(page).toContain('Troupe &quot;A&quot; &amp; fils');
    expect(page).toContain('src="data:image/png;base64,AAA&quot;onerror=&quot;x"');
    expect(page).toContain('<html lang="fr">');
  });

  it.each([
    ['portrait', '@page{size:A4 portrait;margin:12mm}'],
    ['landscape', '@page{size:A4 landscape;margin:10mm}'],
  ] as const)('%s : format et marges de la page', (orientation, regle) => {
    expect(pagePourImpression({ ...base, orientation })).toContain(regle);
  });

  it('la tête du tableau se répète, aucune ligne n’est coupée, la signature sans image laisse la place', () => {
    const page = pagePourImpression(base);
    expect(page).toContain('thead{display:table-header-group}');
    expect(page).toContain('tr{break-inside:avoid}');
    expect(page).toContain('Fait à ________, le 14/12/2026');
    expect(page).toContain('Signature et cachet');
  });

  it('donne aux lignes d’une fiche vierge la hauteur demandée, et aucune aux autres tableaux', () => {
    expect(pagePourImpression({ ...base, hauteurLigneMm: 9 })).toContain('<tr style="height:9mm">');
    expect(pagePourImpression(base)).not.toContain('<tr style="height');
  });
});
