// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/preact';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { creerAppareilLocal, DROITS_PRINCIPAL } from '../../core/appareil/appareil-local';
import { definitionRepetitions } from '../../core/modules/repetitions';
import type { ValeursChamps } from '../../core/modules/types';
import { tableDuModule } from '../../core/contrats/tables-modules';
import { TABLE_MEMBRES } from '../../core/donnees/tables-donnees';
import { creerActionSerie } from './CreationSerie';
import { TAMPON_DEPLACEMENT_DEFAUT_MINUTES } from '../../core/parametres/structure';

// The series dialog on a device whose rehearsals table holds one rehearsal of the Tambours; what
// the batch would save is caught instead of written.
const TAMBOURS: ValeursChamps = {
  id: 'r1',
  code_repetition: 'REP-THE-02',
  date_seance: '30/11/2026',
  piece_travaillee: 'Les Tambours du Carrefour',
  lieu_plateau: 'Grande Salle Institut Français',
  comediens_presents: 7,
  frais_collation_transport: 20000,
  statut: 'Tenue',
};

// `tables` replaces the device's tables (the rehearsals one holding the Tambours alone otherwise).
function monter({
  tables = {},
  tamponMinutes = TAMPON_DEPLACEMENT_DEFAUT_MINUTES,
}: { tables?: Readonly<Record<string, readonly ValeursChamps[]>>; tamponMinutes?: number } = {}) {
  const lot = vi.fn((_table: string, lignes: readonly ValeursChamps[]) => Promise.resolve(lignes));
  const nonUtilise = () => Promise.reject(new Error('non utilisé'));
  const appareil = creerAppareilLocal(
    { poste: 'principal', formation: false, peut: DROITS_PRINCIPAL },
    {
      lireTable: (table) => Promise.resolve(tables[table] ?? (table === definitionRepetitions.table ? [TAMBOURS] : [])),
      enregistrer: nonUtilise,
      enregistrerLot: lot,
      supprimer: nonUtilise,
    },
  );
  const ActionSerie = creerActionSerie(appareil, 'u');
  const dessiner = (tampon: number) => (
    <ActionSerie config={definitionRepetitions} peutEcrire tamponMinutes={tampon} surEnregistre={vi.fn()} />
  );
  const { rerender } = render(dessiner(tamponMinutes));
  fireEvent.click(screen.getByRole('button', { name: 'Créer une série' }));
  const dialogue = within(screen.getByRole('alertdialog', { name: 'Créer une série de répétitions' }));
  const taper = (libelle: string, valeur: string) => {
    fireEvent.input(dialogue.getByLabelText(libelle), { target: { value: valeur } });
  };
  taper('Lieu / Espace', 'Cour');
  fireEvent.click(dialogue.getByLabelText('lundi'));
  taper('Du', '23/11/2026');
  taper("Jusqu'au", '07/12/2026');
  const changerTampon = (tampon: number) => {
    rerender(dessiner(tampon));
  };
  return { dialogue, taper, lot, changerTampon };
}

async function enregistrer(dialogue: ReturnType<typeof monter>['dialogue']) {
  const verifier = dialogue.getByRole('button', { name: 'Vérifier les conflits' });
  await waitFor(() => {
    expect(verifier).toHaveProperty('disabled', false);
  });
  fireEvent.click(verifier);
  fireEvent.click(await dialogue.findByRole('button', { name: 'Enregistrer les 3 répétitions' }));
}

afterEach(() => {
  cleanup();
});

describe('les chiffres d’une série', () => {
  it('asks a play never rehearsed for both figures, in the rehearsal form’s words, then saves what was typed', async () => {
    const { dialogue, taper, lot } = monter();
    taper('Spectacle répété', 'Antigone');
    const aCompleter = await dialogue.findByRole('list', { name: 'À compléter' });
    expect(
      within(aCompleter)
        .getAllByRole('listitem')
        .map((l) => l.textContent),
    ).toEqual(['Le champ « Artistes présents » est obligatoire.', 'Le champ « Transport & Eau » est obligatoire.']);
    expect(dialogue.getByRole('button', { name: 'Vérifier les conflits' })).toHaveProperty('disabled', true);

    taper('Artistes présents', '5');
    taper('Transport & Eau', '3000');
    await enregistrer(dialogue);
    await waitFor(() => {
      expect(lot).toHaveBeenCalledOnce();
    });
    const lignes = lot.mock.calls[0]?.[1] ?? [];
    expect(lignes.map((l) => [l['comediens_presents'], l['frais_collation_transport']])).toEqual([
      [5, 3000],
      [5, 3000],
      [5, 3000],
    ]);
  });

  it('proposes the play’s latest figures in sight, and keeps a figure the user changed', async () => {
    const { dialogue, taper, lot } = monter();
    taper('Spectacle répété', 'les tambours du carrefour');
    await dialogue.findByText('Chiffres repris de la dernière répétition de ce spectacle (REP-THE-02 du 30/11/2026).');
    expect(dialogue.getByLabelText('Artistes présents')).toHaveProperty('value', '7');
    expect(dialogue.getByLabelText('Transport & Eau')).toHaveProperty('value', '20 000');

    taper('Artistes présents', '');
    expect(await dialogue.findByText('Le champ « Artistes présents » est obligatoire.')).toBeTruthy();
    taper('Artistes présents', '4');
    await enregistrer(dialogue);
    await waitFor(() => {
      expect(lot).toHaveBeenCalledOnce();
    });
    expect(lot.mock.calls[0]?.[1][0]).toMatchObject({ comediens_presents: 4, frais_collation_transport: 20000 });
  });
});

describe('les conflits d’une série et le temps de trajet de l’appareil', () => {
  it('lists a person called elsewhere half an hour before by the device’s travel time, and follows a new one', async () => {
    const { dialogue, taper, changerTampon } = monter({
      tamponMinutes: 15,
      tables: {
        [tableDuModule('module1')]: [
          {
            id: 'p1',
            titre_spectacle: TAMBOURS['piece_travaillee'],
            distribution: [{ membre_id: 'awa', role: 'Mama' }],
          },
        ],
        [definitionRepetitions.table]: [{ ...TAMBOURS, convocation: { heure_debut: '18:00', heure_fin: '21:00' } }],
        [TABLE_MEMBRES]: [{ id: 'awa', nom: 'Awa Mabiala' }],
      },
    });
    taper('Spectacle répété', 'les tambours du carrefour');
    taper('Heure de convocation', '21:30');
    taper('Heure de fin', '23:00');
    const verifier = dialogue.getByRole('button', { name: 'Vérifier les conflits' });
    await waitFor(() => {
      expect(verifier).toHaveProperty('disabled', false);
    });
    fireEvent.click(verifier);
    // The troupe's day at another place is listed whatever the travel time; Awa only by it.
    const conflits = await dialogue.findByRole('list', { name: 'Conflits de la série' });
    expect(conflits.textContent).toContain('30/11/2026');
    expect(conflits.textContent).not.toContain('Awa Mabiala');
    changerTampon(45);
    await waitFor(() => {
      expect(dialogue.getByRole('list', { name: 'Conflits de la série' }).textContent).toContain(
        'Attention : Awa Mabiala est aussi convoqué·e le 30/11/2026',
      );
    });
  });
});
