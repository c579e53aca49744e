// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen } from '@testing-library/preact';
import { useState } from 'preact/hooks';
import { afterEach, describe, expect, it } from 'vitest';
import { ChampNombre } from './ChampNombre';
import type { ValeurNombre } from '../../core/formatage/nombres';
import type { TypeNumerique } from '../../core/formatage/saisie-nombre';

function Formulaire({ type, initiale = '' }: { type: TypeNumerique; initiale?: ValeurNombre }) {
  const [valeur, setValeur] = useState<number | string>(initiale);
  return (
    <div>
      <ChampNombre id="champ" type={type} valeur={valeur} placeholder="Ex. 25 000" onChange={setValeur} />
      <output data-testid="valeur">{JSON.stringify(valeur)}</output>
      <button
        type="button"
        onClick={() => {
          setValeur(42);
        }}
      >
        Réinitialiser
      </button>
    </div>
  );
}

const saisie = () => screen.getByPlaceholderText<HTMLInputElement>('Ex. 25 000');
const valeurStockee = () => screen.getByTestId('valeur').textContent;

afterEach(cleanup);

describe('ChampNombre', () => {
  it('lit un montant à chaque frappe, le regroupe hors focus, et le montre sans espaces, tout sélectionné, au focus', () => {
    render(<Formulaire type="montant" />);
    expect(saisie().getAttribute('inputmode')).toBe('numeric');
    fireEvent.focus(saisie());
    fireEvent.input(saisie(), { target: { value: '12 500 FCFA' } });
    expect(valeurStockee()).toBe('12500');
    expect(saisie().value).toBe('12 500 FCFA');
    fireEvent.blur(saisie());
    expect(saisie().value).toBe('12 500');
    // Typing after the focus replaces the whole figure, as after Tab.
    fireEvent.focus(saisie());
    expect(saisie().value).toBe('12500');
    expect([saisie().selectionStart, saisie().selectionEnd]).toEqual([0, 5]);
    fireEvent.blur(saisie());
    expect(saisie().value).toBe('12 500');
  });

  it('ne change jamais un montant trop long pour être gardé exactement : il reste tel que tapé', () => {
    render(<Formulaire type="montant" />);
    fireEvent.focus(saisie());
    fireEvent.input(saisie(), { target: { value: '9'.repeat(23) } });
    expect(valeurStockee()).toBe(JSON.stringify('9'.repeat(23)));
    fireEvent.blur(saisie());
    expect(saisie().value).toBe('9'.repeat(23));
  });

  it('garde une saisie décimale inachevée telle quelle pendant la frappe', () => {
    render(<Formulaire type="decimal" />);
    expect(saisie().getAttribute('inputmode')).toBe('decimal');
    fireEvent.focus(saisie());
    fireEvent.input(saisie(), { target: { value: '-' } });
    expect(valeurStockee()).toBe('""');
    expect(saisie().value).toBe('-');
    fireEvent.input(saisie(), { target: { value: '-1234,' } });
    expect(valeurStockee()).toBe('-1234');
    expect(saisie().value).toBe('-1234,');
    fireEvent.input(saisie(), { target: { value: '-1234,56789' } });
    fireEvent.blur(saisie());
    expect(saisie().value).toBe('-1\u202f234,5679');
  });

  it('montre une valeur vide par un champ vide', () => {
    render(<Formulaire type="entier" initiale={7} />);
    fireEvent.focus(saisie());
    fireEvent.input(saisie(), { target: { value: '' } });
    fireEvent.blur(saisie());
    expect(valeurStockee()).toBe('""');
    expect(saisie().value).toBe('');
  });

  it('suit une valeur changée de l’extérieur pendant le focus', () => {
    render(<Formulaire type="entier" initiale={7} />);
    fireEvent.focus(saisie());
    fireEvent.input(saisie(), { target: { value: '15' } });
    fireEvent.click(screen.getByRole('button', { name: 'Réinitialiser' }));
    expect(saisie().value).toBe('42');
  });
});
