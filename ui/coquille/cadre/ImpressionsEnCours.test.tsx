// @vitest-environment happy-dom
// Every direct "Imprimer" outside the viewer, in the window: a long list shows its PDF's progress
// and "Annuler" in the shell, which stops it with nothing sent to the printer and the screen's line
// saying so; a short document prints its page at once, as it always did.
import 'fake-indexeddb/auto';
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/preact';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { creerAppareilLocal, DROITS_PRINCIPAL } from '../../core/appareil/appareil-local';
import type { Compte } from '../../core/comptes/compte';
import type { InvoquerCommande } from '../../core/hote/pont';
import { definitionCreations } from '../../core/modules/creations';
import type { ValeursChamps } from '../../core/modules/types';
import { structureParDefaut } from '../../core/parametres/structure';
import { baseNeuveAChaqueEssai } from '../../core/donnees/base-neuve-essai';
import {
  LIGNES_IMPRESSION_PAR_PDF,
  MESSAGE_IMPRESSION_ENVOYEE,
  MESSAGE_IMPRESSION_PDF_ANNULEE,
} from '../../documents/impression';
import { PdfAnnule, type SuiviPdf } from '../../documents/pdf-en-fond';
import { EcranEquipe } from '../../ecrans/equipe/EcranEquipe';
import { monterJournalUneEntree } from '../../ecrans/journal/journal-essai';
import { EcranModule } from '../../ecrans/module/EcranModule';
import { imprimerDocumentSuivi, imprimerSuivi } from '../../documents/impressions-suivies';
import { VisionneuseA4 } from '../../ecrans/visionneuse/VisionneuseA4';
import { ImpressionsEnCours } from './ImpressionsEnCours';
import { TAMPON_DEPLACEMENT_DEFAUT_MINUTES } from '../../core/parametres/structure';

// The worker's PDF as the test scripts it: laid out, its second page of nine written, then held
// until "Annuler" stops it.
const pdf = vi.hoisted(() => ({ enFond: vi.fn<(document: unknown, suivi?: SuiviPdf) => Promise<string>>() }));
vi.mock('../../documents/pdf-en-fond', async (original) => ({ ...(await original()), pdfEnFond: pdf.enFond }));
const comptes = vi.hoisted(() => ({ lus: [] as Compte[] }));
vi.mock('../../core/comptes/lecture-comptes', () => ({ lireComptes: () => Promise.resolve(comptes.lus) }));

baseNeuveAChaqueEssai();

const LONGUE = LIGNES_IMPRESSION_PAR_PDF + 1;

const pieces: ValeursChamps[] = Array.from({ length: LONGUE }, (_, rang) => ({
  ...definitionCreations.exemples[0],
  id: `p${String(rang)}`,
  code_piece: `CR-${String(rang).padStart(3, '0')}`,
  version_enregistrement: 1,
  est_exemple: false,
}));
const refuse = () => Promise.reject(new Error('non utilisé'));
const appareil = creerAppareilLocal(
  { poste: 'principal', formation: false, peut: DROITS_PRINCIPAL },
  { lireTable: () => Promise.resolve(pieces), enregistrer: refuse, enregistrerLot: refuse, supprimer: refuse },
);

const compte = (rang: number): Compte => ({
  id: `c${String(rang)}`,
  identifiant: `membre${String(rang)}`,
  nom_affiche: `Membre ${String(rang)}`,
  nom_complet: `Membre ${String(rang)}`,
  role: 'operateur',
  sel_hex: '00',
  pin_hash_hex: '00',
  actif: true,
  cree_le: '2026-03-12T10:00:00.000Z',
});

let commandes: string[];

beforeEach(() => {
  commandes = [];
  const invoke = vi.fn<InvoquerCommande>((nom) => {
    commandes.push(nom);
    return Promise.resolve(nom.startsWith('imprimer_') ? 'imprime' : null);
  });
  window.__KORVEL__ = { core: { invoke } };
  pdf.enFond.mockImplementation(
    (_document, suivi) =>
      new Promise<string>((_resoudre, rejeter) => {
        suivi?.surDebut?.();
        suivi?.surProgression?.({ page: 2, pages: 9 });
        suivi?.signal?.addEventListener('abort', () => {
          rejeter(new PdfAnnule());
        });
      }),
  );
});

afterEach(() => {
  cleanup();
  delete window.__KORVEL__;
  pdf.enFond.mockReset();
});

interface Cas {
  readonly nom: string;
  /** Mounts the screen and answers its "Imprimer" button. */
  readonly monter: () => Promise<HTMLElement>;
  readonly longue: boolean;
  /** What the screen's line says once the print has ended or been stopped. */
  readonly issue: string;
}

const imprimerDe = (racine: HTMLElement) => within(racine).getByRole('button', { name: /Imprimer$/ });

const CAS: readonly Cas[] = [
  {
    nom: 'la barre de sélection d’une liste',
    longue: true,
    issue: `${MESSAGE_IMPRESSION_PDF_ANNULEE} Format : Paysage (A4 horizontal).`,
    monter: async () => {
      window.innerWidth = 1280;
      render(
        <EcranModule
          config={definitionCreations}
          utilisateur="u"
          role="proprietaire"
          devise="FCFA"
          tamponMinutes={TAMPON_DEPLACEMENT_DEFAUT_MINUTES}
          appareil={appareil}
        />,
      );
      fireEvent.click(await screen.findByRole('checkbox', { name: 'Tout sélectionner' }));
      return imprimerDe(screen.getByRole('region', { name: 'Sélection' }));
    },
  },
  {
    nom: 'l’écran Équipe',
    longue: true,
    issue: MESSAGE_IMPRESSION_PDF_ANNULEE,
    monter: async () => {
      comptes.lus = Array.from({ length: LONGUE }, (_, rang) => compte(rang));
      render(
        <EcranEquipe
          compte={{ identifiant: 'proprietaire', nom_complet: 'Awa', role: 'proprietaire' }}
          structure={structureParDefaut}
          imprimerDocument={(aOuvrir) => imprimerDocumentSuivi(aOuvrir.document)}
          surDonnees={vi.fn()}
        />,
      );
      await screen.findByText(`membre${String(LONGUE - 1)}`);
      return imprimerDe(screen.getByRole('region', { name: /Partage Wi-Fi local/ }));
    },
  },
  {
    // The journal shows and prints its most recent entries only, never a long list.
    nom: 'le journal',
    longue: false,
    issue: MESSAGE_IMPRESSION_ENVOYEE,
    monter: async () => {
      await monterJournalUneEntree((aOuvrir) => imprimerDocumentSuivi(aOuvrir.document));
      return imprimerDe(screen.getByRole('heading', { name: /Journal d'audit/ }).parentElement ?? document.body);
    },
  },
];

const barre = () => screen.queryByRole('region', { name: 'Impressions en cours' });

describe('impression directe hors de la visionneuse', () => {
  it.each(CAS)('$nom', async ({ monter, longue, issue }) => {
    const bouton = await monter();
    render(<ImpressionsEnCours />);
    bouton.focus();
    fireEvent.click(bouton);
    if (longue) {
      const zone = await waitFor(() => {
        const trouvee = barre();
        expect(trouvee?.textContent).toContain('Page 2 sur 9');
        return trouvee as HTMLElement;
      });
      const annuler = within(zone).getByRole('button', { name: 'Annuler' });
      expect(document.activeElement).toBe(annuler);
      fireEvent.click(annuler);
    }
    await screen.findByText(issue);
    expect(barre()).toBeNull();
    expect(commandes.filter((nom) => nom.startsWith('imprimer_'))).toEqual(longue ? [] : ['imprimer_page']);
    expect(pdf.enFond).toHaveBeenCalledTimes(longue ? 1 : 0);
    // Back to the button that started it, enabled again.
    await waitFor(() => {
      expect(document.activeElement).toBe(bouton);
    });
  });
});

describe('la visionneuse ouverte pendant une impression de la liste', () => {
  it('montre l’impression et son « Annuler » dans la visionneuse, le panneau revient à sa fermeture', async () => {
    const fin = imprimerSuivi(
      'Créations',
      (suivi) =>
        new Promise((resoudre) => {
          suivi.surDebut?.();
          suivi.surProgression?.({ page: 2, pages: 9 });
          suivi.signal?.addEventListener('abort', () => {
            resoudre({ ok: true, message: 'Impression annulée' });
          });
        }),
    );
    render(<ImpressionsEnCours />);
    expect(barre()?.textContent).toContain('Page 2 sur 9');
    const visionneuse = () => (
      <VisionneuseA4
        document={{ titre: 'Fiche', structure: { nomOrganisme: 'Troupe' }, dateDocument: '14/12/2026' }}
        typeDocument="fiche"
        onImprimer={vi.fn()}
        onTelechargerPdf={vi.fn()}
        onFermer={vi.fn()}
      />
    );
    const premiere = render(visionneuse());
    const suivie = () => within(screen.getByRole('dialog')).queryByRole('group', { name: 'Impression : Créations' });
    await waitFor(() => {
      expect(barre()).toBeNull();
    });
    expect(suivie()?.textContent).toContain('Page 2 sur 9');
    premiere.unmount();
    await waitFor(() => {
      expect(barre()?.textContent).toContain('Page 2 sur 9');
    });
    render(visionneuse());
    const annuler = await waitFor(() => within(suivie() as HTMLElement).getByRole('button', { name: 'Annuler' }));
    annuler.focus();
    fireEvent.click(annuler);
    expect(await fin).toEqual({ ok: true, message: 'Impression annulée' });
    await waitFor(() => {
      expect(suivie()).toBeNull();
    });
    // The viewer still hears Escape: the focus stays inside it.
    await waitFor(() => {
      expect(screen.getByRole('dialog').contains(document.activeElement)).toBe(true);
    });
    expect(barre()).toBeNull();
  });
});
