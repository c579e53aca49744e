import { describe, expect, it } from 'vitest';
import {
  avecRaisonsGardees,
  erreursMembre,
  lireMembre,
  MESSAGE_NOM_OBLIGATOIRE,
  MESSAGE_ORDRE_DATES,
  MESSAGE_TELEPHONE,
  messageIndisponibilite,
  numeroWhatsApp,
  sansRaisons,
  type ValeursMembre,
} from './membres';

const membre = (autres: Partial<ValeursMembre> = {}): ValeursMembre => ({
  nom: 'Awa Mabiala',
  telephone: '+242 06 123 45 67',
  fonctions: ['comédien·ne'],
  actif: true,
  indisponibilites: [],
  ...autres,
});

describe('membres de la troupe', () => {
  it.each([
    ['a complete member', {}, {}],
    ['no name', { nom: '' }, { nom: MESSAGE_NOM_OBLIGATOIRE }],
    ['no phone at all', { telephone: '' }, {}],
    ['letters in the phone', { telephone: '06 abc' }, { telephone: MESSAGE_TELEPHONE }],
    ['too few digits', { telephone: '12 34' }, { telephone: MESSAGE_TELEPHONE }],
    [
      'an unavailability ending before it starts',
      { indisponibilites: [{ debut: '10/03/2027', fin: '09/03/2027', raison: '' }] },
      { indisponibilites: messageIndisponibilite(1, MESSAGE_ORDRE_DATES) },
    ],
    [
      'a second period with a date the calendar lacks',
      {
        indisponibilites: [
          { debut: '01/03/2027', fin: '01/03/2027', raison: '' },
          { debut: '30/02/2027', fin: '02/03/2027', raison: '' },
        ],
      },
      { indisponibilites: messageIndisponibilite(2, "La date 30/02/2027 n'existe pas dans le calendrier.") },
    ],
  ])('checks %s', (_cas, autres, attendu) => {
    expect(erreursMembre(membre(autres))).toEqual(attendu);
  });

  it.each([
    ['+242 06 123 45 67', '242061234567'],
    ['00242 06 123 45 67', '242061234567'],
    ['(242) 06-12.34', '242061234'],
    ['', ''],
    ['1234', ''],
  ])('gives WhatsApp the digits of %j', (telephone, attendu) => {
    expect(numeroWhatsApp(telephone)).toBe(attendu);
  });

  it('reads whatever a record holds without failing', () => {
    expect(
      lireMembre({
        id: 'm1',
        nom: '  Awa ',
        fonctions: ['régie', 3, ''],
        indisponibilites: [{ debut: '01/03/2027' }, 'x'],
      }),
    ).toEqual({
      id: 'm1',
      nom: 'Awa',
      telephone: '',
      fonctions: ['régie', '3'],
      actif: true,
      indisponibilites: [{ debut: '01/03/2027', fin: '01/03/2027', raison: '' }],
    });
    expect(lireMembre({ actif: false }).actif).toBe(false);
  });

  it("keeps the owner's reasons when a phone sends the member back without them", () => {
    const stocke = {
      nom: 'Awa',
      indisponibilites: [
        { debut: '01/03/2027', fin: '02/03/2027', raison: 'Hôpital' },
        { debut: '10/03/2027', fin: '10/03/2027', raison: 'Mariage' },
      ],
    };
    const duTelephone = sansRaisons(stocke);
    const declare = {
      ...duTelephone,
      indisponibilites: [
        ...duTelephone.indisponibilites.slice(1),
        { debut: '20/03/2027', fin: '21/03/2027', raison: 'Examen' },
      ],
    };
    expect(avecRaisonsGardees(stocke, declare)['indisponibilites']).toEqual([
      { debut: '10/03/2027', fin: '10/03/2027', raison: 'Mariage' },
      { debut: '20/03/2027', fin: '21/03/2027', raison: 'Examen' },
    ]);
    expect(avecRaisonsGardees(undefined, declare)).toEqual(declare);
  });
});
