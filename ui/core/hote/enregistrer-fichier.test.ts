// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { InvoquerCommande } from './pont';
import {
  DELAI_LIBERATION_ADRESSE_MS,
  enregistrerFichier,
  enregistrerOctets,
  nomDossierApplication,
} from './enregistrer-fichier';

const DEMANDE = { nomFichier: 'Fiche répétition.pdf', typeMime: 'application/pdf', contenuBase64: 'JVBERi0xLjc=' };
// Every byte value, so that a text decoding on the way would show.
const TOUS_LES_OCTETS = Uint8Array.from({ length: 256 }, (_, rang) => rang);
const DEMANDE_OCTETS = { nomFichier: 'sauvegarde.json', typeMime: 'application/json', octets: TOUS_LES_OCTETS };

describe('nomDossierApplication', () => {
  it.each([
    [undefined, 'KORVEL Scenarel Pro'],
    ['Théâtre Écarlate', 'Theatre Ecarlate'],
    ['  La Troupe / Brazzaville : 2026 ', 'La Troupe  Brazzaville  2026'],
    ['_-_', '_-_'],
    ['…', 'KORVEL'],
    ['   ', 'KORVEL'],
    ['', 'KORVEL'],
  ])('%j devient %j', (nom, attendu) => {
    expect(nomDossierApplication(nom)).toBe(attendu);
  });
});

describe('enregistrerFichier dans l’hôte', () => {
  afterEach(() => {
    delete window.__KORVEL__;
  });

  function hote(invoke: InvoquerCommande): ReturnType<typeof vi.fn<InvoquerCommande>> {
    const espion = vi.fn<InvoquerCommande>(invoke);
    window.__KORVEL__ = { core: { invoke: espion } };
    return espion;
  }

  it('envoie la demande et rapporte le chemin', async () => {
    const chemin = '/home/directeur/Documents/KORVEL Scenarel Pro/Fiche r_p_tition.pdf';
    const invoke = hote(() => Promise.resolve(chemin));

    const resultat = await enregistrerFichier({ ...DEMANDE, ouvrirApres: true });

    expect(invoke).toHaveBeenCalledExactlyOnceWith('enregistrer_fichier_local', {
      dossierApp: 'KORVEL Scenarel Pro',
      nomFichier: 'Fiche répétition.pdf',
      contenuBase64: 'JVBERi0xLjc=',
      ouvrirApres: true,
    });
    expect(resultat).toEqual({ ok: true, chemin, message: `Fichier enregistré dans : ${chemin}` });
  });

  it('passe des octets à l’hôte en base64', async () => {
    const invoke = hote(() => Promise.resolve('/x'));
    await enregistrerOctets(DEMANDE_OCTETS);
    const envoye = invoke.mock.calls[0]?.[1]?.['contenuBase64'];
    expect(typeof envoye === 'string' && Buffer.from(envoye, 'base64')).toEqual(Buffer.from(TOUS_LES_OCTETS));
  });

  it('ouvrirApres vaut false quand il est omis', async () => {
    const invoke = hote(() => Promise.resolve('/x'));
    await enregistrerFichier(DEMANDE);
    expect(invoke.mock.calls[0]?.[1]).toMatchObject({ ouvrirApres: false });
  });

  it.each([
    ['un texte', 'Écriture fichier impossible : No space left on device'],
    ['une erreur', new Error('Écriture fichier impossible : No space left on device')],
  ])('rapporte un refus sous forme de %s sans tenter de téléchargement', async (_forme, refus) => {
    // A shell may reject with a bare text as well as with an Error.
    // eslint-disable-next-line @typescript-eslint/prefer-promise-reject-errors
    hote(() => Promise.reject(refus));
    const creerAdresse = vi.spyOn(URL, 'createObjectURL');

    const resultat = await enregistrerFichier(DEMANDE);

    expect(resultat).toEqual({
      ok: false,
      message: "Échec d'enregistrement Windows : Écriture fichier impossible : No space left on device",
    });
    expect(creerAdresse).not.toHaveBeenCalled();
  });
});

describe('enregistrerFichier dans un navigateur', () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
  });

  it('télécharge le fichier puis libère son adresse après le délai', async () => {
    let blob: Blob | undefined;
    vi.spyOn(URL, 'createObjectURL').mockImplementation((objet) => {
      blob = objet as Blob;
      return 'blob:korvel/1';
    });
    const liberer = vi.spyOn(URL, 'revokeObjectURL').mockImplementation(() => undefined);
    const clics: HTMLAnchorElement[] = [];
    vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
      clics.push(this);
    });

    const resultat = await enregistrerFichier({ ...DEMANDE, ouvrirApres: true });

    expect(resultat).toEqual({
      ok: true,
      chemin: 'Fiche répétition.pdf',
      message: 'Fichier « Fiche répétition.pdf » téléchargé.',
    });
    expect(clics).toHaveLength(1);
    expect(clics[0]?.download).toBe('Fiche répétition.pdf');
    expect(clics[0]?.href).toBe('blob:korvel/1');
    expect(clics[0]?.isConnected).toBe(false);
    expect(blob?.type).toBe('application/pdf');
    expect(new TextDecoder().decode(await blob?.arrayBuffer())).toBe('%PDF-1.7');

    vi.advanceTimersByTime(DELAI_LIBERATION_ADRESSE_MS - 1);
    expect(liberer).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(liberer).toHaveBeenCalledExactlyOnceWith('blob:korvel/1');
  });

  it('télécharge des octets tels quels', async () => {
    let blob: Blob | undefined;
    vi.spyOn(URL, 'createObjectURL').mockImplementation((objet) => {
      blob = objet as Blob;
      return 'blob:korvel/2';
    });
    vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(() => undefined);

    expect(await enregistrerOctets(DEMANDE_OCTETS)).toMatchObject({ ok: true, chemin: 'sauvegarde.json' });
    expect(blob?.type).toBe('application/json');
    expect(new Uint8Array((await blob?.arrayBuffer()) ?? new ArrayBuffer(0))).toEqual(TOUS_LES_OCTETS);
  });

  it('rapporte un contenu illisible', async () => {
    const resultat = await enregistrerFichier({ ...DEMANDE, contenuBase64: 'QUJD-' });
    expect(resultat.ok).toBe(false);
    expect(resultat.message).toMatch(/^Échec du téléchargement : ./);
  });
});
