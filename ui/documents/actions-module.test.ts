// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { moduleParId } from '../core/modules/liste-modules';
import type { DefinitionModule } from '../core/modules/types';
import {
  exporterDocumentModule,
  imprimerDocumentModule,
  nomFichierDocumentModule,
  type DemandeDocumentModule,
} from './actions-module';
import type { ResultatAction } from './impression';

const moteur = vi.hoisted(() => ({ base64: vi.fn<() => Promise<string>>() }));
vi.mock('./moteur-pdf', () => ({ chargerMoteurPdf: () => Promise.resolve(moteur) }));
const impression = vi.hoisted(() => ({ imprimerDocument: vi.fn<() => Promise<ResultatAction>>() }));
vi.mock('./impression', async (original) => ({ ...(await original<object>()), ...impression }));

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
    expect(resultat.message).toBe(
      'Fichier enregistré dans : /home/u/Documents/KORVEL Scenarel Pro/module1-portrait-1796164375529.pdf. Format : Portrait (A4 vertical).',
    );
  });

  it('un refus de l’hôte et une panne du moteur donnent leurs messages', async () => {
    moteur.base64.mockResolvedValue('JVBERi0=');
    window.__KORVEL__ = { core: { invoke: vi.fn().mockRejectedValue(new Error('disque plein')) } };
    expect((await exporterDocumentModule({ ...demande, orientation: 'landscape' }, true)).message).toBe(
      "Échec d'enregistrement Windows : disque plein. Format : Paysage (A4 horizontal).",
    );
    moteur.base64.mockRejectedValue(new Error('image illisible'));
    expect(await exporterDocumentModule(demande, false)).toEqual({
      ok: false,
      message: 'Erreur export PDF : image illisible',
    });
  });

  // The sheet's format follows each message as a sentence of its own, after the message's own
  // period: never "téléchargé. (Portrait (A4 vertical))".
  it.each<[string, () => void, 'portrait' | 'landscape', string]>([
    [
      'un téléchargement du navigateur',
      () => {
        vi.spyOn(URL, 'createObjectURL').mockReturnValue('blob:korvel/1');
        vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(() => undefined);
      },
      'portrait',
      'Fichier « module1-portrait-1796164375529.pdf » téléchargé. Format : Portrait (A4 vertical).',
    ],
    [
      'un échec du téléchargement',
      () => {
        vi.spyOn(URL, 'createObjectURL').mockImplementation(() => {
          throw new Error('mémoire saturée');
        });
      },
      'landscape',
      'Échec du téléchargement : mémoire saturée. Format : Paysage (A4 horizontal).',
    ],
    [
      'un enregistrement par l’hôte',
      () => {
        window.__KORVEL__ = { core: { invoke: vi.fn().mockResolvedValue('/home/u/Documents/fiche.pdf') } };
      },
      'landscape',
      'Fichier enregistré dans : /home/u/Documents/fiche.pdf. Format : Paysage (A4 horizontal).',
    ],
  ])('message de l’export après %s', async (_, preparer, orientation, attendu) => {
    moteur.base64.mockResolvedValue('JVBERi0=');
    preparer();
    expect((await exporterDocumentModule({ ...demande, orientation }, false, 1796164375529)).message).toBe(attendu);
    vi.restoreAllMocks();
  });

  it.each<[ResultatAction, 'portrait' | 'landscape', string]>([
    [
      { ok: true, message: "Aperçu d'impression A4 envoyé vers l'imprimante." },
      'landscape',
      "Aperçu d'impression A4 envoyé vers l'imprimante. Format : Paysage (A4 horizontal).",
    ],
    [{ ok: false, message: 'Impression annulée.' }, 'portrait', 'Impression annulée. Format : Portrait (A4 vertical).'],
    [{ ok: true, message: '' }, 'portrait', 'Impression prête. Format : Portrait (A4 vertical).'],
    [{ ok: false, message: '' }, 'landscape', 'Impression impossible.'],
  ])('message de l’impression après %j en %s', async (resultat, orientation, attendu) => {
    impression.imprimerDocument.mockResolvedValue(resultat);
    expect((await imprimerDocumentModule({ ...demande, orientation })).message).toBe(attendu);
  });
});
