// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/preact';
import { useState } from 'preact/hooks';
import { afterEach, describe, expect, it } from 'vitest';
import type { DemandeDocument } from '../../documents/demande-document';
import type { Orientation } from '../../documents/definition';
import { MESSAGE_IMPRESSION_PDF_ANNULEE, type ResultatAction } from '../../documents/impression';
import { MESSAGE_PDF_ANNULE, type SuiviPdf } from '../../documents/pdf-en-fond';
import { VisionneuseDocument } from './VisionneuseDocument';

afterEach(cleanup);

// A long PDF that never ends by itself: it stops only when its signal is raised, as the worker does.
function pdfSansFin(signaux: AbortSignal[], message: string, suivi?: SuiviPdf): Promise<ResultatAction> {
  return new Promise((resoudre) => {
    suivi?.surDebut?.();
    const signal = suivi?.signal;
    if (signal) signaux.push(signal);
    signal?.addEventListener('abort', () => {
      resoudre({ ok: false, message });
    });
  });
}

function demandeLongue(signaux: AbortSignal[]): DemandeDocument {
  return {
    definition: { titre: 'Liste', structure: { nomOrganisme: 'T' }, entetes: ['A'], lignes: [['1']] },
    typeDocument: 'liste',
    nomFichierPdf: 'liste.pdf',
    imprimer: (suivi) => pdfSansFin(signaux, MESSAGE_IMPRESSION_PDF_ANNULEE, suivi),
    enregistrer: (_ouvrir, suivi) => pdfSansFin(signaux, MESSAGE_PDF_ANNULE, suivi),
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

// A PDF whose end the test decides; it records the orientation of every document it saved.
function demandeTenue(orientation: Orientation, enregistrees: Orientation[], fins: (() => void)[]): DemandeDocument {
  return {
    definition: { titre: 'Liste', structure: { nomOrganisme: 'T' }, entetes: ['A'], lignes: [['1']], orientation },
    typeDocument: 'liste',
    nomFichierPdf: 'liste.pdf',
    imprimer: () => Promise.resolve({ ok: true, message: '' }),
    enregistrer: (_ouvrir: boolean, suivi?: SuiviPdf) =>
      new Promise((resoudre) => {
        suivi?.surDebut?.();
        fins.push(() => {
          enregistrees.push(orientation);
          resoudre({ ok: true, message: 'Fichier enregistré.' });
        });
      }),
    changerOrientation: (autre) => demandeTenue(autre, enregistrees, fins),
  };
}

const bouton = (nom: string) => screen.getByRole<HTMLButtonElement>('button', { name: nom });

describe('la visionneuse pendant l’écriture d’un PDF', () => {
  it('n’offre ni « Imprimer », ni « Partager », ni un second enregistrement tant que le PDF s’écrit', async () => {
    render(<Ecran demande={demandeLongue([])} />);
    fireEvent.click(screen.getByRole('button', { name: 'Enregistrer PDF' }));
    await screen.findByRole('button', { name: 'Annuler' });
    const desactives = () => ['Imprimer', 'Partager', 'Enregistrer PDF'].map((nom) => bouton(nom).disabled);
    expect(desactives()).toEqual([true, true, true]);
    fireEvent.click(bouton('Annuler'));
    await waitFor(() => {
      expect(desactives()).toEqual([false, false, false]);
    });
  });

  it('imprime une longue liste avec la même barre : « Annuler » arrête tout et le message le dit', async () => {
    const signaux: AbortSignal[] = [];
    render(<Ecran demande={demandeLongue(signaux)} />);
    fireEvent.click(bouton('Imprimer'));
    fireEvent.click(await screen.findByRole('button', { name: 'Annuler' }));
    await screen.findByText(MESSAGE_IMPRESSION_PDF_ANNULEE);
    expect(signaux.map((s) => s.aborted)).toEqual([true]);
    expect(screen.queryByRole('button', { name: 'Annuler' })).toBeNull();
  });

  it('ne laisse pas changer d’orientation au milieu : le PDF enregistré est celui de l’orientation affichée', async () => {
    const enregistrees: Orientation[] = [];
    const fins: (() => void)[] = [];
    render(<Ecran demande={demandeTenue('portrait', enregistrees, fins)} />);
    fireEvent.click(screen.getByRole('button', { name: 'Enregistrer PDF' }));
    await screen.findByRole('button', { name: 'Annuler' });
    fireEvent.click(screen.getByRole('button', { name: 'Paysage' }));
    for (const fin of fins) fin();
    await waitFor(() => {
      expect(screen.queryByRole('button', { name: 'Annuler' })).toBeNull();
    });
    const affichee: Orientation = bouton('Paysage').getAttribute('aria-pressed') === 'true' ? 'landscape' : 'portrait';
    expect(enregistrees).toEqual([affichee]);
  });
});
