// @vitest-environment happy-dom
import 'fake-indexeddb/auto';
import { cleanup, render, screen, waitFor } from '@testing-library/preact';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { tableDuModule } from '../../core/contrats/tables-modules';
import { baseNeuveAChaqueEssai } from '../../core/donnees/base-neuve-essai';
import { TABLE_MEMBRES } from '../../core/donnees/tables-donnees';
import type { ValeursChamps } from '../../core/modules/types';
import { enregistrerStructure, structureParDefaut } from '../../core/parametres/structure';
import { EcranAgenda, MESSAGE_TROUPE_ILLISIBLE } from './EcranAgenda';

baseNeuveAChaqueEssai();

// The month opened is today's: December 2026.
beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(new Date('2026-12-14T10:00:00'));
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

// Awa is called at the Institut until 20:00 and at the Mairie from 20:30: a clash only while the
// troupe's travel time between two places is more than 30 minutes.
const seance = (id: string, lieu: string, debut: string, fin: string) => ({
  id,
  date_seance: '10/12/2026',
  piece_travaillee: 'Les Tambours',
  lieu_plateau: lieu,
  convocation: { heure_debut: debut, heure_fin: fin },
});
const TABLES: Readonly<Record<string, readonly ValeursChamps[]>> = {
  [tableDuModule('module1')]: [{ id: 'p', titre_spectacle: 'Les Tambours', distribution: [{ membre_id: 'awa' }] }],
  [tableDuModule('module2')]: [
    seance('soir', 'Institut', '18:00', '20:00'),
    seance('tard', 'Mairie', '20:30', '22:00'),
  ],
  [TABLE_MEMBRES]: [{ id: 'awa', nom: 'Awa' }],
};
const appareil = {
  lireTable: (table: string) => Promise.resolve([...(TABLES[table] ?? [])]),
  suivre: () => () => undefined,
};

const proprietes = (minutes: number, lireTable = appareil.lireTable) => ({
  structure: { ...structureParDefaut, tamponDeplacementMinutes: minutes },
  telephone: false,
  appareil: { ...appareil, lireTable },
  ouvrirModule: vi.fn(),
  ouvrirDocument: vi.fn(),
});

it('marque à nouveau les conflits du mois ouvert quand le temps de trajet change dans les paramètres', async () => {
  // As the settings screen saves it: stored, then handed to every screen by the shell.
  const changerTampon = async (minutes: number) => {
    await enregistrerStructure({ ...structureParDefaut, tamponDeplacementMinutes: minutes }, 'proprietaire');
    return <EcranAgenda {...proprietes(minutes)} />;
  };
  const { container, rerender } = render(await changerTampon(0));
  const jour = () => container.querySelector('td[data-jour="2026-12-10"]');
  await waitFor(() => {
    expect(jour()?.querySelectorAll('.korvel-agenda-entree')).toHaveLength(2);
  });
  expect(jour()?.getAttribute('data-conflit-personnes')).toBeNull();

  rerender(await changerTampon(60));
  await waitFor(() => {
    expect(jour()?.getAttribute('data-conflit-personnes')).toBe('oui');
  });
  expect(jour()?.querySelector('[data-personnes]')?.getAttribute('title')).toContain(
    'Attention : Awa est aussi convoqué·e le 10/12/2026',
  );
});

it('montre les séances du mois et dit pourquoi les conflits de personnes manquent quand les membres sont illisibles', async () => {
  const lireTable = (table: string) =>
    table === TABLE_MEMBRES ? Promise.reject(new Error('base indisponible')) : appareil.lireTable(table);
  const { container } = render(<EcranAgenda {...proprietes(60, lireTable)} />);
  await waitFor(() => {
    expect(container.querySelectorAll('td[data-jour="2026-12-10"] .korvel-agenda-entree')).toHaveLength(2);
  });
  expect(container.querySelector('[data-conflit-personnes]')).toBeNull();
  expect(screen.getByText(`${MESSAGE_TROUPE_ILLISIBLE} : base indisponible`, { exact: false })).toBeTruthy();
});
