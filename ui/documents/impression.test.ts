// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { InvoquerCommande } from '../core/hote/pont';
import type { DefinitionDocument } from './definition';
import {
  CLASSE_CADRE_IMPRESSION,
  imprimerDocument,
  LIGNES_IMPRESSION_PAR_PDF,
  MESSAGE_IMPRESSION_ANNULEE,
  MESSAGE_IMPRESSION_ENVOYEE,
  MESSAGE_IMPRESSION_PDF_ANNULEE,
} from './impression';
import { PdfAnnule, type SuiviPdf } from './pdf-en-fond';

// The worker's PDF, as the test scripts it: its answer, or a stop.
const pdf = vi.hoisted(() => ({ enFond: vi.fn<(document: unknown, suivi?: SuiviPdf) => Promise<string>>() }));
vi.mock('./pdf-en-fond', async (original) => ({ ...(await original()), pdfEnFond: pdf.enFond }));

const liste: DefinitionDocument = {
  titre: 'Liste <b>des membres</b>',
  structure: { nomOrganisme: 'Troupe', afficherLogo: false },
  dateDocument: '14/12/2026',
  entetes: ['Nom'],
  lignes: [['Awa']],
  orientation: 'landscape',
};

const cadres = () => document.querySelectorAll(`iframe.${CLASSE_CADRE_IMPRESSION}`);

function hote(invoke: InvoquerCommande) {
  const espion = vi.fn<InvoquerCommande>(invoke);
  window.__KORVEL__ = { core: { invoke: espion } };
  return espion;
}

describe('impression selon l’endroit où tourne la page', () => {
  afterEach(() => {
    delete window.__KORVEL__;
    for (const cadre of cadres()) cadre.remove();
    vi.useRealTimers();
    vi.unstubAllGlobals();
  });

  it.each([
    ['landscape', 'paysage'],
    ['portrait', 'portrait'],
    [undefined, 'portrait'],
  ] as const)(
    'dans la fenêtre, l’hôte imprime la page échappée (%s → %s) sans cadre',
    async (orientation, attendue) => {
      const espion = hote(() => Promise.resolve('imprime'));
      const resultat = await imprimerDocument({ ...liste, orientation });
      expect(resultat).toEqual({ ok: true, message: MESSAGE_IMPRESSION_ENVOYEE });
      expect(espion).toHaveBeenCalledOnce();
      const [nom, args] = espion.mock.calls[0] ?? [];
      expect(nom).toBe('imprimer_page');
      expect(args?.['orientation']).toBe(attendue);
      expect(args?.['html']).toContain('<title>Liste &lt;b&gt;des membres&lt;/b&gt;</title>');
      expect(cadres()).toHaveLength(0);
    },
  );

  it.each([
    ['annulée par l’utilisateur', () => Promise.resolve('annule'), { ok: true, message: MESSAGE_IMPRESSION_ANNULEE }],
    [
      'refusée par l’hôte',
      () => Promise.reject(new Error("Impression impossible : l'imprimante choisie est introuvable.")),
      { ok: false, message: "Impression impossible : l'imprimante choisie est introuvable." },
    ],
  ] as const)('dans la fenêtre, une impression %s le dit en français', async (_cas, reponse, attendu) => {
    hote(reponse);
    expect(await imprimerDocument(liste)).toEqual(attendu);
  });

  it('dans un navigateur, la page passe par le dialogue du navigateur', async () => {
    vi.useFakeTimers();
    // This test document gives its frames no document: the page's own print is the way left.
    const imprimer = vi.fn();
    vi.stubGlobal('print', imprimer);
    const resultat = await imprimerDocument(liste);
    expect(resultat.ok).toBe(true);
    expect(cadres().length + imprimer.mock.calls.length).toBeGreaterThan(0);
  });
});

describe('impression d’une longue liste dans la fenêtre', () => {
  const longue = (lignes: number): DefinitionDocument => ({
    ...liste,
    lignes: Array.from({ length: lignes }, (_, rang) => [`Membre ${String(rang)}`]),
  });

  afterEach(() => {
    delete window.__KORVEL__;
    pdf.enFond.mockReset();
  });

  it('imprime le PDF écrit en arrière-plan, avec sa progression, et la page seulement en deçà du seuil', async () => {
    const espion = hote(() => Promise.resolve('imprime'));
    pdf.enFond.mockResolvedValue('JVBERi0xLjcK');
    const suivi: SuiviPdf = { surProgression: vi.fn() };
    expect(await imprimerDocument(longue(LIGNES_IMPRESSION_PAR_PDF + 1), suivi)).toEqual({
      ok: true,
      message: MESSAGE_IMPRESSION_ENVOYEE,
    });
    expect(pdf.enFond).toHaveBeenCalledWith(expect.objectContaining({ orientation: 'landscape' }), suivi);
    expect(espion.mock.calls.map(([nom, args]) => [nom, args])).toEqual([
      ['imprimer_pdf', { contenuBase64: 'JVBERi0xLjcK', orientation: 'paysage', titre: liste.titre }],
    ]);

    await imprimerDocument(longue(LIGNES_IMPRESSION_PAR_PDF));
    expect(espion.mock.calls.map(([nom]) => nom)).toEqual(['imprimer_pdf', 'imprimer_page']);
    expect(pdf.enFond).toHaveBeenCalledOnce();
  });

  it.each([
    [
      '« Annuler » pendant l’écriture',
      () => Promise.reject(new PdfAnnule()),
      false,
      MESSAGE_IMPRESSION_PDF_ANNULEE,
      true,
    ],
    [
      '« Annuler » juste après l’écriture',
      () => Promise.resolve('JVBERi0x'),
      true,
      MESSAGE_IMPRESSION_PDF_ANNULEE,
      true,
    ],
    ['un PDF qui échoue', () => Promise.reject(new Error('Police introuvable')), false, 'Police introuvable', false],
  ] as const)('%s : rien ne part à l’imprimante', async (_cas, ecrire, arreteApres, message, ok) => {
    const espion = hote(() => Promise.resolve('imprime'));
    const arret = new AbortController();
    pdf.enFond.mockImplementation(async () => {
      const base64 = await ecrire();
      if (arreteApres) arret.abort();
      return base64;
    });
    expect(await imprimerDocument(longue(LIGNES_IMPRESSION_PAR_PDF + 1), { signal: arret.signal })).toEqual({
      ok,
      message,
    });
    expect(espion).not.toHaveBeenCalled();
  });
});
