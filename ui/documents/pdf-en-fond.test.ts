// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { DefinitionDocument } from './definition';
import { exporterPdf } from './pdf';
import { MESSAGE_PDF_ANNULE, PdfAnnule, pdfEnFond, type MessagePdfEnFond, type ProgressionPdf } from './pdf-en-fond';

const moteur = vi.hoisted(() => ({ base64: vi.fn<() => Promise<string>>() }));
vi.mock('./moteur-pdf', () => ({ chargerMoteurPdf: () => Promise.resolve(moteur) }));

// A worker that answers with the scripted messages once it has received the document, one turn
// after the other, and records whether it was stopped. `dernier` is the last one handed a document.
class TravailleurFictif {
  static dernier: TravailleurFictif | undefined;
  static reponses: MessagePdfEnFond[] = [];
  onmessage: ((evenement: { data: MessagePdfEnFond }) => void) | null = null;
  onerror: ((evenement: { preventDefault: () => void }) => void) | null = null;
  recu: unknown;
  arrete = false;
  constructor() {
    TravailleurFictif.dernier = this;
  }
  postMessage(document: unknown) {
    this.recu = document;
    TravailleurFictif.dernier = this;
    void (async () => {
      for (const reponse of TravailleurFictif.reponses) {
        await new Promise((resoudre) => setTimeout(resoudre, 0));
        if (this.arrete) return;
        this.onmessage?.({ data: reponse });
      }
    })();
  }
  terminate() {
    this.arrete = true;
  }
}

const DOCUMENT: DefinitionDocument = {
  titre: 'État',
  structure: { nomOrganisme: 'Troupe du Fleuve' },
  orientation: 'landscape',
  entetes: ['A'],
  lignes: [['1']],
};

afterEach(() => {
  vi.unstubAllGlobals();
  vi.clearAllMocks();
  delete window.__KORVEL__;
  TravailleurFictif.dernier = undefined;
});

describe('PDF écrit en arrière-plan', () => {
  it('transmet le document, rapporte chaque page puis rend le PDF ; le travailleur sert au suivant', async () => {
    vi.stubGlobal('Worker', TravailleurFictif);
    TravailleurFictif.reponses = [
      { type: 'progression', page: 1, pages: 2 },
      { type: 'progression', page: 2, pages: 2 },
      { type: 'fini', base64: 'JVBERi0=' },
    ];
    const vues: ProgressionPdf[] = [];
    expect(await pdfEnFond(DOCUMENT, { surProgression: (p) => vues.push(p) })).toBe('JVBERi0=');
    expect(vues).toEqual([
      { page: 1, pages: 2 },
      { page: 2, pages: 2 },
    ]);
    const premier = TravailleurFictif.dernier;
    expect(premier?.recu).toEqual(DOCUMENT);
    expect(premier?.arrete).toBe(false);
    expect(moteur.base64).not.toHaveBeenCalled();
    TravailleurFictif.reponses = [{ type: 'fini', base64: 'JVBERi0y' }];
    expect(await pdfEnFond({ ...DOCUMENT, titre: 'Suivant' })).toBe('JVBERi0y');
    expect(TravailleurFictif.dernier).toBe(premier);
    expect(premier?.recu).toMatchObject({ titre: 'Suivant' });
  });

  it('rejette avec le message du travailleur quand il échoue', async () => {
    vi.stubGlobal('Worker', TravailleurFictif);
    TravailleurFictif.reponses = [{ type: 'erreur', message: 'police absente' }];
    await expect(pdfEnFond(DOCUMENT)).rejects.toThrow('police absente');
    // A stopped worker is never handed the next PDF.
    const arret = new AbortController();
    TravailleurFictif.reponses = [{ type: 'progression', page: 1, pages: 9 }];
    const annule = pdfEnFond(DOCUMENT, {
      signal: arret.signal,
      surProgression: () => {
        arret.abort();
      },
    });
    await expect(annule).rejects.toBeInstanceOf(PdfAnnule);
    const arrete = TravailleurFictif.dernier;
    expect(arrete?.arrete).toBe(true);
    TravailleurFictif.reponses = [{ type: 'fini', base64: 'JVBERi0z' }];
    expect(await pdfEnFond(DOCUMENT)).toBe('JVBERi0z');
    expect(TravailleurFictif.dernier).not.toBe(arrete);
  });

  it('écrit dans la fenêtre là où aucun travailleur ne peut démarrer', async () => {
    vi.stubGlobal('Worker', undefined);
    moteur.base64.mockResolvedValue('JVBERi0x');
    expect(await pdfEnFond(DOCUMENT)).toBe('JVBERi0x');
  });

  it('« Annuler » arrête le travailleur et rien n’est enregistré, même s’il allait finir', async () => {
    vi.stubGlobal('Worker', TravailleurFictif);
    TravailleurFictif.reponses = [
      { type: 'progression', page: 1, pages: 300 },
      { type: 'fini', base64: 'JVBERi0=' },
    ];
    const invoke = vi.fn().mockResolvedValue('/chemin/etat.pdf');
    window.__KORVEL__ = { core: { invoke } };
    const arret = new AbortController();
    const resultat = await exporterPdf(DOCUMENT, 'etat', false, {
      signal: arret.signal,
      surProgression: () => {
        arret.abort();
      },
    });
    expect(resultat).toMatchObject({ ok: false, message: MESSAGE_PDF_ANNULE });
    expect(TravailleurFictif.dernier?.arrete).toBe(true);
    expect(invoke).not.toHaveBeenCalled();
    // Already stopped before it starts: no worker at all.
    TravailleurFictif.dernier = undefined;
    await expect(pdfEnFond(DOCUMENT, { signal: arret.signal })).rejects.toBeInstanceOf(PdfAnnule);
    expect(TravailleurFictif.dernier).toBeUndefined();
  });
});
