import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  MESSAGE_ANNEE,
  MESSAGE_DATE_OBLIGATOIRE,
  MESSAGE_FORMAT_DATE,
  MESSAGE_JOUR,
  MESSAGE_MOIS,
  dateDuJour,
  isoVersDate,
  masquerDate,
  validerDate,
  validerDateSaisie,
} from './dates';

describe('validerDate', () => {
  it.each([
    ['20/11/2026', '2026-11-20'],
    ['29/02/2028', '2028-02-29'],
    ['29/02/2000', '2000-02-29'],
    ['  01/01/1900 ', '1900-01-01'],
    ['31/12/2100', '2100-12-31'],
  ])('accepte %j', (texte, iso) => {
    expect(validerDate(texte)).toEqual({ valide: true, iso });
  });

  it.each([
    ['31/02/2026', "La date 31/02/2026 n'existe pas dans le calendrier."],
    ['00/01/2026', "La date 00/01/2026 n'existe pas dans le calendrier."],
    ['32/01/2026', "La date 32/01/2026 n'existe pas dans le calendrier."],
    ['29/02/2026', "La date 29/02/2026 n'existe pas dans le calendrier."],
    ['29/02/1900', "La date 29/02/1900 n'existe pas dans le calendrier."],
    ['31/04/2026', "La date 31/04/2026 n'existe pas dans le calendrier."],
    [' 31/02/2026 ', "La date 31/02/2026 n'existe pas dans le calendrier."],
    ['15/13/2026', MESSAGE_MOIS],
    ['15/00/2026', MESSAGE_MOIS],
    ['15/11/1899', MESSAGE_ANNEE],
    ['01/01/2101', MESSAGE_ANNEE],
    ['32/13/1800', MESSAGE_MOIS],
    ['1/2/2026', MESSAGE_FORMAT_DATE],
    ['2026-11-20', MESSAGE_FORMAT_DATE],
    ['20-11-2026', MESSAGE_FORMAT_DATE],
    ['20/11/26', MESSAGE_FORMAT_DATE],
    ['٢٠/١١/٢٠٢٦', MESSAGE_FORMAT_DATE],
    ['', MESSAGE_FORMAT_DATE],
  ])('refuse %j', (texte, erreur) => {
    expect(validerDate(texte)).toEqual({ valide: false, erreur });
  });

  it('accepte toute valeur sans lever d’erreur', () => {
    for (const valeur of [undefined, null, 20112026, {}, [], Symbol('x'), () => 1]) {
      expect(validerDate(valeur)).toEqual({ valide: false, erreur: MESSAGE_FORMAT_DATE });
    }
  });

  it('donne les messages exacts', () => {
    expect(MESSAGE_FORMAT_DATE).toBe('Format attendu : JJ/MM/AAAA (ex. 20/11/2026).');
    expect(MESSAGE_MOIS).toBe('Le mois doit être compris entre 01 et 12.');
    expect(MESSAGE_ANNEE).toBe("L'année doit être comprise entre 1900 et 2100.");
  });
});

describe('masquerDate', () => {
  it.each([
    ['', ''],
    ['2', '2'],
    ['20', '20'],
    ['201', '20/1'],
    ['2011', '20/11'],
    ['20112', '20/11/2'],
    ['20112026', '20/11/2026'],
    ['201120262', '20/11/2026'],
    ['20/11/2026', '20/11/2026'],
    ['20/11/20267', '20/11/2026'],
    ['20.11.2026', '20/11/2026'],
    ['a2b0/1x1', '20/11'],
    ['2026-11-20', '20/11/2026'],
    ['  2026-11-20T08:30:00Z', '20/11/2026'],
    ['2026-11-2', '20/26/112'],
    ['20261120', '20/26/1120'],
  ])('%j → %j', (saisi, masque) => {
    expect(masquerDate(saisi)).toBe(masque);
    expect(masquerDate(saisi).length).toBeLessThanOrEqual(10);
  });

  it('accepte les valeurs absentes', () => {
    expect(masquerDate(undefined)).toBe('');
    expect(masquerDate(null)).toBe('');
    expect(masquerDate(2011)).toBe('20/11');
  });
});

describe('isoVersDate', () => {
  it.each([
    ['2026-11-20', '20/11/2026'],
    ['2026-11-20T23:59:59.999Z', '20/11/2026'],
    ['20/11/2026', '20/11/2026'],
    ['2026-1-20', '2026-1-20'],
    ['texte', 'texte'],
    ['', ''],
  ])('%j → %j', (texte, attendu) => {
    expect(isoVersDate(texte)).toBe(attendu);
  });

  it('rend le texte vide pour une valeur absente', () => {
    expect(isoVersDate(undefined)).toBe('');
  });
});

describe('validerDateSaisie', () => {
  it.each([
    ['', false, undefined],
    ['   ', false, undefined],
    ['', true, MESSAGE_DATE_OBLIGATOIRE],
    [' ', true, MESSAGE_DATE_OBLIGATOIRE],
    ['3', true, undefined],
    ['32', false, MESSAGE_JOUR],
    ['00', false, MESSAGE_JOUR],
    ['31', false, undefined],
    ['31/1', false, undefined],
    ['31/13', false, MESSAGE_MOIS],
    ['3113', false, MESSAGE_MOIS],
    ['20/00', false, MESSAGE_MOIS],
    ['20/11', true, undefined],
    ['20/11/202', true, undefined],
    ['20/11/2026', true, undefined],
    ['31/02/2026', false, "La date 31/02/2026 n'existe pas dans le calendrier."],
    ['15/11/1899', false, MESSAGE_ANNEE],
  ])('%j (obligatoire : %j) → %j', (texte, obligatoire, erreur) => {
    const controle = validerDateSaisie(texte, obligatoire);
    expect(controle).toEqual(erreur === undefined ? { valide: true } : { valide: false, erreur });
  });
});

const jourSelonIntl = (instant: Date) =>
  new Intl.DateTimeFormat('fr-FR', { day: '2-digit', month: '2-digit', year: 'numeric' }).format(instant);

describe('dateDuJour', () => {
  afterEach(() => {
    vi.useRealTimers();
  });

  // The instant is 23:30 UTC: the calendar day differs between UTC and the zones east of it.
  const INSTANT = new Date('2026-11-19T23:30:00Z');
  const JOUR_PAR_FUSEAU: Record<string, string> = {
    UTC: '19/11/2026',
    'Africa/Brazzaville': '20/11/2026',
    'Pacific/Kiritimati': '20/11/2026',
    'America/Los_Angeles': '19/11/2026',
  };

  it('donne le jour local du fuseau de la machine', () => {
    vi.useFakeTimers({ now: INSTANT });
    const fuseau = Intl.DateTimeFormat().resolvedOptions().timeZone;
    expect(dateDuJour()).toBe(JOUR_PAR_FUSEAU[fuseau] ?? jourSelonIntl(INSTANT));
  });

  // Node rereads TZ when it is assigned, which lets one run visit zones on both sides of UTC.
  it.each(Object.entries(JOUR_PAR_FUSEAU))('donne le jour local à %s', (fuseau, attendu) => {
    const fuseauMachine = process.env['TZ'];
    try {
      process.env['TZ'] = fuseau;
      vi.useFakeTimers({ now: INSTANT });
      expect(dateDuJour()).toBe(attendu);
    } finally {
      if (fuseauMachine === undefined) delete process.env['TZ'];
      else process.env['TZ'] = fuseauMachine;
    }
  });

  it('complète jour et mois à deux chiffres', () => {
    vi.useFakeTimers({ now: new Date(2027, 0, 5, 12) });
    expect(dateDuJour()).toBe('05/01/2027');
  });
});
