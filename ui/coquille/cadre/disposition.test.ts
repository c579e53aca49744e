import { describe, expect, it } from 'vitest';
import { ajusterTitre, BORNES_TITRE_ENTETE } from './ajustement-titre';
import { clavierOuvert, disposition, profilTelephone } from './disposition';

describe('disposition de la fenêtre', () => {
  it.each([
    [360, 'telephone'],
    [639, 'telephone'],
    [640, 'tablette'],
    [1023, 'tablette'],
    [1024, 'bureau'],
  ])('%i px : %s', (largeur, attendu) => {
    expect(disposition(largeur)).toBe(attendu);
  });

  it.each([
    [{ largeur: 639, hauteur: 900, pointeurGrossier: false }, true],
    [{ largeur: 800, hauteur: 400, pointeurGrossier: true }, true],
    [{ largeur: 800, hauteur: 400, pointeurGrossier: false }, false],
    [{ largeur: 921, hauteur: 400, pointeurGrossier: true }, false],
    [{ largeur: 800, hauteur: 501, pointeurGrossier: true }, false],
  ])('profil téléphone %o : %s', (fenetre, attendu) => {
    expect(profilTelephone(fenetre)).toBe(attendu);
  });

  it.each<[string, number, number, { balise: string; type?: string } | undefined, boolean]>([
    ['champ texte focalisé', 390, 800, { balise: 'INPUT', type: 'text' }, true],
    ['liste de choix', 390, 800, { balise: 'SELECT' }, true],
    ['case à cocher', 390, 800, { balise: 'INPUT', type: 'checkbox' }, false],
    ['fichier', 390, 800, { balise: 'INPUT', type: 'file' }, false],
    ['fenêtre visible réduite à 70 %', 390, 560, undefined, true],
    ['à 640 px, jamais', 640, 300, { balise: 'TEXTAREA' }, false],
  ])('clavier : %s', (_, largeur, hauteurVisible, focus, attendu) => {
    expect(clavierOuvert({ largeur, hauteur: 800, hauteurVisible }, focus)).toBe(attendu);
  });
});

describe('ajustement du titre', () => {
  it('descend de 0,4 px jusqu’à 11,2, resserre jusqu’à −0,04 em, puis descend de 0,3 px jusqu’au minimum', () => {
    const essais: string[] = [];
    const resultat = ajusterTitre(BORNES_TITRE_ENTETE, (a) => {
      essais.push(`${String(a.taille)}/${String(a.espacementEm)}`);
      return true;
    });
    expect(essais.slice(0, 3)).toEqual(['16.5/0', '16.1/0', '15.7/0']);
    expect(essais).toContain('11.2/0');
    expect(essais).toContain('11.2/-0.04');
    expect(resultat).toEqual({ taille: 10, espacementEm: -0.04 });
    expect(essais.length).toBeLessThanOrEqual(60);
  });

  it('s’arrête dès que le titre tient', () => {
    expect(ajusterTitre(BORNES_TITRE_ENTETE, (a) => a.taille > 14)).toEqual({ taille: 13.7, espacementEm: 0 });
  });
});
