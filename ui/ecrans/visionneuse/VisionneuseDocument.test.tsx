// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen } from '@testing-library/preact';
import { useState } from 'preact/hooks';
import { afterEach, describe, expect, it } from 'vitest';
import type { DemandeDocument } from '../../documents/demande-document';
import { MESSAGE_PDF_ANNULE, type SuiviPdf } from '../../documents/pdf-en-fond';
import { VisionneuseDocument } from './VisionneuseDocument';

afterEach(cleanup);

// A long PDF that never ends by itself: it stops only when its signal is raised, as the worker does.
function demandeLongue(signaux: AbortSignal[]): DemandeDocument {
  return {
    definition: { titre: 'Liste', structure: { nomOrganisme: 'T' }, entetes: ['A'], lignes: [['1']] },
    typeDocument: 'liste',
    nomFichierPdf: 'liste.pdf',
    imprimer: () => Promise.resolve({ ok: true, message: '' }),
    enregistrer: (_ouvrir: boolean, suivi?: SuiviPdf) =>
      new Promise((resoudre) => {
        const signal = suivi?.signal;
        if (signal) signaux.push(signal);
        signal?.addEventListener('abort', () => {
          resoudre({ ok: false, message: MESSAGE_PDF_ANNULE });
        });
      }),
  };
}

function Ecran({ demande }: { demande: DemandeDocument }) {
  const [ouvert, setOuvert] = useState(true);
  return ouvert ? (
    <VisionneuseDocument
      demande={demande}
      onFermer={() => {
        setOuvert(false);
      }}
    />
  ) : (
    <p>Écran de la liste</p>
  );
}

const dialogue = () => screen.getByRole('dialog');

describe('la visionneuse fermée pendant l’écriture d’un PDF', () => {
  it.each([
    ['Échap', () => fireEvent.keyDown(dialogue(), { key: 'Escape' })],
    ['Retour', () => fireEvent.click(screen.getByRole('button', { name: "Retour à l'écran précédent" }))],
    ['Fermer', () => fireEvent.click(screen.getByRole('button', { name: 'Fermer le visualiseur documentaire' }))],
  ])('par %s arrête le PDF : rien ne sera enregistré après coup', async (_facon, fermer) => {
    const signaux: AbortSignal[] = [];
    render(<Ecran demande={demandeLongue(signaux)} />);
    fireEvent.click(screen.getByRole('button', { name: 'Enregistrer PDF' }));
    await screen.findByRole('button', { name: 'Annuler' });
    expect(signaux.map((s) => s.aborted)).toEqual([false]);
    fermer();
    await screen.findByText('Écran de la liste');
    expect(signaux.map((s) => s.aborted)).toEqual([true]);
  });
});
