// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { moduleParId } from '../core/modules/liste-modules';
import type { DefinitionModule } from '../core/modules/types';
import { exporterDocumentModule, nomFichierDocumentModule, type DemandeDocumentModule } from './actions-module';

const moteur = vi.hoisted(() => ({ base64: vi.fn<() => Promise<string>>() }));
vi.mock('./moteur-pdf', () => ({ chargerMoteurPdf: () => Promise.resolve(moteur) }));

afterEach(() => {
  delete window.__KORVEL__;
  vi.clearAllMocks();
});

const module1 = moduleParId('module1') as DefinitionModule;
const demande: DemandeDocumentModule = {
  module: module1,
  cibles: [{ id: 'a', code_piece: 'P-1' }],
  titre: 'Fiche',
  orientation: 'portrait',
  typeDocument: 'fiche',
  contexte: { structure: { nomOrganisme: 'T' } },
};

describe('actions de document du module', () => {
  it.each([
    ['portrait', 'fiche', 1796164375529, 'module1-portrait-1796164375529.pdf'],
    ['landscape', 'vierge', 5, 'fiche-vierge-module1-landscape-5.pdf'],
    ['landscape', 'liste', undefined, 'module1-landscape.pdf'],
  ] as const)('nom de fichier %s %s', (orientation, type, ms, nom) => {
    expect(nomFichierDocumentModule('module1', orientation, type, ms)).toBe(nom);
  });

  it('enregistre par l’hôte et ajoute l’orientation au message', async () => {
    moteur.base64.mockResolvedValue('JVBERi0=');
    const invoke = vi
      .fn()
      .mockResolvedValue('/home/u/Documents/KORVEL Scenarel Pro/module1-portrait-1796164375529.pdf');
    window.__KORVEL__ = { core: { invoke } };
    const resultat = await exporterDocumentModule(demande, false, 1796164375529);
    expect(invoke).toHaveBeenCalledWith(
      'enregistrer_fichier_local',
      expect.objectContaining({
        nomFichier: 'module1-portrait-1796164375529.pdf',
        contenuBase64: 'JVBERi0=',
        ouvrirApres: false,
      }),
    );
    expect(resultat.message).toMatch(
      /^Fichier enregistré dans : .*module1-portrait-1796164375529\.pdf \(Portrait \(A4 vertical\)\)$/u,
    );
  });

  it('un refus de l’hôte et une panne du moteur donnent leurs messages', async () => {
    moteur.base64.mockResolvedValue('JVBERi0=');
    window.__KORVEL__ = { core: { invoke: vi.fn().mockRejectedValue(new Error('disque plein')) } };
    expect((await exporterDocumentModule({ ...demande, orientation: 'landscape' }, true)).message).toBe(
      "Échec d'enregistrement Windows : disque plein (Paysage (A4 horizontal))",
    );
    moteur.base64.mockRejectedValue(new Error('image illisible'));
    expect(await exporterDocumentModule(demande, false)).toEqual({
      ok: false,
      message: 'Erreur export PDF : image illisible',
    });
  });
});
