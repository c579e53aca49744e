// @vitest-environment happy-dom
import { cleanup, render, screen } from '@testing-library/preact';
import { afterEach, expect, it, vi } from 'vitest';
import { differe, prechargerEcransDifferes } from './differe';

afterEach(cleanup);

const Agenda = () => <p>Agenda chargé</p>;
const Journal = () => <p>Journal chargé</p>;
const chargerAgenda = vi.fn(() => Promise.resolve(Agenda));
// Fails once (a file that could not be read), then loads.
const chargerJournal = vi
  .fn<() => Promise<typeof Journal>>()
  .mockRejectedValueOnce(new Error('réseau coupé'))
  .mockResolvedValue(Journal);
const EcranAgenda = differe(chargerAgenda);
const EcranJournal = differe(chargerJournal);

it('précharge les écrans différés un par un, et un écran dont le préchargement a échoué se recharge quand on l’ouvre', async () => {
  const annuler = prechargerEcransDifferes();
  await vi.waitFor(() => {
    expect(chargerJournal).toHaveBeenCalledTimes(1);
  });
  annuler();
  expect(chargerAgenda).toHaveBeenCalledTimes(1);

  // Preloaded: the first rendering is the screen itself, with no loading step.
  render(<EcranAgenda />);
  expect(screen.getByText('Agenda chargé')).toBeTruthy();
  expect(chargerAgenda).toHaveBeenCalledTimes(1);

  render(<EcranJournal />);
  expect(await screen.findByText('Journal chargé')).toBeTruthy();
  expect(chargerJournal).toHaveBeenCalledTimes(2);
});
