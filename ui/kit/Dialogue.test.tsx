// @vitest-environment happy-dom
// Where the keyboard starts as a dialog opens: in a form's first field, where the person begins to
// type (not on a calendar's button further down), else on the dialog's first button.
import { cleanup, render } from '@testing-library/preact';
import type { ComponentChildren } from 'preact';
import { afterEach, describe, expect, it } from 'vitest';
import { Dialogue } from './Dialogue';

afterEach(cleanup);

const ACTIONS = (
  <>
    <button type="button">Annuler</button>
    <button type="button">Valider</button>
  </>
);

const CAS: readonly (readonly [string, string, ComponentChildren])[] = [
  ['une confirmation', 'Annuler', <p>Supprimer la fiche ?</p>],
  [
    'un formulaire dont un bouton précède le premier champ',
    'Spectacle répété',
    <>
      <button type="button">Ouvrir le calendrier pour Du</button>
      <input aria-label="Spectacle répété" />
    </>,
  ],
  ['un formulaire d’un seul champ', 'Phrase secrète', <input aria-label="Phrase secrète" />],
  [
    'un formulaire dont le premier champ est désactivé',
    'Étape',
    <>
      <input aria-label="Verrouillé" disabled />
      <select aria-label="Étape">
        <option>Lecture</option>
      </select>
    </>,
  ],
];

describe('le dialogue à son ouverture', () => {
  it.each(CAS)('%s : le clavier part de « %s »', (_cas, attendu, contenu) => {
    render(
      <Dialogue titre="Essai" onAnnuler={() => undefined} actions={ACTIONS}>
        {contenu}
      </Dialogue>,
    );
    const actif = document.activeElement;
    expect(actif?.getAttribute('aria-label') ?? actif?.textContent).toBe(attendu);
  });
});
