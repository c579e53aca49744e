// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen, within } from '@testing-library/preact';
import { afterEach, describe, expect, it } from 'vitest';
import { definitionCreations } from '../../core/modules/creations';
import { definitionTresorerie } from '../../core/modules/tresorerie';
import type { DefinitionModule, ValeursChamps } from '../../core/modules/types';
import { creerAppareilLocal, DROITS_PRINCIPAL } from '../../core/appareil/appareil-local';
import { EcranModule } from './EcranModule';
import { TAMPON_DEPLACEMENT_DEFAUT_MINUTES } from '../../core/parametres/structure';

// What each role is offered on screen: actions a role may not use are not shown at all.

const pieces: ValeursChamps[] = definitionCreations.exemples.map((exemple, rang) => ({
  ...exemple,
  id: `p${String(rang)}`,
  version_enregistrement: 1,
  est_exemple: false,
}));

const nonUtilise = () => Promise.reject(new Error('non utilisé'));
const appareil = (enregistrements: readonly ValeursChamps[]) =>
  creerAppareilLocal(
    { poste: 'principal', formation: false, peut: DROITS_PRINCIPAL },
    {
      lireTable: () => Promise.resolve(enregistrements),
      enregistrer: nonUtilise,
      enregistrerLot: nonUtilise,
      supprimer: nonUtilise,
    },
  );

function monter(role: string, largeur: number, config: DefinitionModule = definitionCreations, liste = pieces) {
  window.innerWidth = largeur;
  return render(
    <EcranModule
      config={config}
      utilisateur="u"
      role={role}
      devise="FCFA"
      tamponMinutes={TAMPON_DEPLACEMENT_DEFAUT_MINUTES}
      appareil={appareil(liste)}
    />,
  );
}

const boutons = (nom: string | RegExp) => screen.queryAllByRole('button', { name: nom });

afterEach(() => {
  cleanup();
});

describe('actions offertes selon le rôle', () => {
  it('un lecteur ne voit ni « + », ni « Modifier », ni suppression, et la liste se dit en lecture seule', async () => {
    monter('lecteur', 1280);
    await screen.findByText('3 éléments · Lecture seule');
    expect(boutons('Ajouter Création théâtrale')).toHaveLength(0);
    expect(boutons('Modifier')).toHaveLength(0);
    expect(boutons('Importer CSV')).toHaveLength(0);
    expect(boutons('CSV')).toHaveLength(1);
    fireEvent.click(screen.getAllByRole('checkbox', { name: /^Sélectionner/ })[0] as HTMLElement);
    expect(boutons(/^Supprimer/)).toHaveLength(0);
    fireEvent.click(boutons('Ouvrir')[0] as HTMLElement);
    await screen.findByText('Version 1');
    expect(boutons(/^(Modifier|Supprimer)$/)).toHaveLength(0);
  });

  it('un opérateur modifie mais ne voit « Supprimer » nulle part', async () => {
    monter('operateur', 1280);
    await screen.findByText('3 éléments');
    expect(boutons('Ajouter Création théâtrale')).toHaveLength(1);
    expect(boutons('Modifier')).toHaveLength(3);
    fireEvent.click(screen.getByRole('checkbox', { name: 'Tout sélectionner' }));
    expect(boutons(/^Supprimer/)).toHaveLength(0);
    fireEvent.click(boutons('Ouvrir')[0] as HTMLElement);
    await screen.findByText('Version 1');
    expect(boutons('Modifier')).toHaveLength(1);
    expect(boutons('Supprimer')).toHaveLength(0);
  });

  it('sur téléphone, la feuille d’actions suit les mêmes règles', async () => {
    monter('operateur', 390);
    fireEvent.click(await screen.findByRole('button', { name: 'Actions pour CRE-THE-2026-01' }));
    const feuille = screen.getByRole('dialog', { name: 'CRE-THE-2026-01' });
    expect(within(feuille).queryByRole('button', { name: "Modifier l'enregistrement" })).not.toBeNull();
    expect(within(feuille).queryByRole('button', { name: 'Supprimer' })).toBeNull();
    cleanup();

    monter('lecteur', 390);
    fireEvent.click(await screen.findByRole('button', { name: 'Actions pour CRE-THE-2026-01' }));
    const lecture = screen.getByRole('dialog', { name: 'CRE-THE-2026-01' });
    expect(within(lecture).queryByRole('button', { name: "Modifier l'enregistrement" })).toBeNull();
    expect(within(lecture).getByRole('button', { name: 'Ouvrir la fiche détaillée' })).not.toBeNull();
  });
});

describe('disposition téléphone', () => {
  it('ferme la liste par une ligne de totaux des montants', async () => {
    const contrats = definitionTresorerie.exemples.map((exemple, rang) => ({ ...exemple, id: `c${String(rang)}` }));
    const { container } = monter('proprietaire', 639, definitionTresorerie, contrats);
    await screen.findByText('3 éléments');
    const totaux = container.querySelector('.korvel-table-total-row');
    expect(totaux?.textContent).toBe('Total (3)1 130 000 FCFA');
  });

  it('propose de créer le premier élément quand le module est vide', async () => {
    monter('proprietaire', 1280, definitionCreations, []);
    await screen.findByText('Aucun élément enregistré dans Créations, Pièces & Distribution.');
    expect(boutons('Créer le premier élément')).toHaveLength(1);
    cleanup();
    monter('lecteur', 1280, definitionCreations, []);
    await screen.findByText('Aucun élément enregistré dans Créations, Pièces & Distribution.');
    expect(boutons('Créer le premier élément')).toHaveLength(0);
  });
});
