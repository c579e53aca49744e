// @vitest-environment happy-dom
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/preact';
import { useState } from 'preact/hooks';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ChampDate } from './ChampDate';
import { calendrierDateOuvert } from './calendrier-ouvert';

const LIBELLE = 'Date séance';

function Formulaire({
  initiale = '',
  obligatoire = false,
  erreur,
}: {
  initiale?: string;
  obligatoire?: boolean;
  erreur?: string;
}) {
  const [valeur, setValeur] = useState(initiale);
  return (
    <div>
      <ChampDate
        id="date_seance"
        libelle={LIBELLE}
        valeur={valeur}
        obligatoire={obligatoire}
        erreur={erreur}
        onChange={setValeur}
      />
      <output data-testid="valeur">{valeur}</output>
      <button type="button">Ailleurs</button>
    </div>
  );
}

const saisie = () => screen.getByPlaceholderText<HTMLInputElement>('JJ/MM/AAAA');
const valeurStockee = () => screen.getByTestId('valeur').textContent;
const taper = (texte: string) => fireEvent.input(saisie(), { target: { value: texte } });
const ouvrirCalendrier = () => {
  fireEvent.click(screen.getByRole('button', { name: `Ouvrir le calendrier pour ${LIBELLE}` }));
  return screen.getByRole('dialog', { name: `Calendrier ${LIBELLE}` });
};
const erreurAffichee = () => screen.queryByRole('alert')?.textContent ?? '';

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('ChampDate : saisie', () => {
  it('présente une saisie numérique de 10 caractères sans complétion', () => {
    render(<Formulaire />);
    expect(saisie().getAttribute('inputmode')).toBe('numeric');
    expect(saisie().maxLength).toBe(10);
    expect(saisie().getAttribute('autocomplete')).toBe('off');
    expect(saisie().id).toBe('date_seance');
  });

  it('masque la saisie et montre les erreurs pendant la frappe', () => {
    render(<Formulaire />);
    taper('2011');
    expect(saisie().value).toBe('20/11');
    expect(valeurStockee()).toBe('20/11');
    expect(erreurAffichee()).toBe('');
    taper('201120262');
    expect(saisie().value).toBe('20/11/2026');
    expect(valeurStockee()).toBe('20/11/2026');
    taper('32');
    expect(erreurAffichee()).toBe('Le jour doit être compris entre 01 et 31.');
    taper('3113');
    expect(erreurAffichee()).toBe('Le mois doit être compris entre 01 et 12.');
    taper('31022026');
    expect(erreurAffichee()).toBe("La date 31/02/2026 n'existe pas dans le calendrier.");
  });

  it('convertit une date ISO collée', () => {
    render(<Formulaire />);
    taper('2026-11-20');
    expect(saisie().value).toBe('20/11/2026');
    expect(valeurStockee()).toBe('20/11/2026');
  });

  it('vérifie la date complète en quittant le champ', () => {
    render(<Formulaire />);
    taper('20/11');
    expect(erreurAffichee()).toBe('');
    fireEvent.blur(saisie());
    expect(erreurAffichee()).toBe('Format attendu : JJ/MM/AAAA (ex. 20/11/2026).');
  });

  it.each([
    [false, ''],
    [true, 'La date est obligatoire (format JJ/MM/AAAA).'],
  ])('en quittant une date vide (obligatoire : %j) affiche %j', (obligatoire, message) => {
    render(<Formulaire obligatoire={obligatoire} />);
    fireEvent.blur(saisie());
    expect(erreurAffichee()).toBe(message);
  });

  it('préfère sa propre erreur à celle du formulaire', () => {
    render(<Formulaire erreur="Le champ « Date séance » est obligatoire." />);
    expect(erreurAffichee()).toBe('Le champ « Date séance » est obligatoire.');
    taper('32');
    expect(erreurAffichee()).toBe('Le jour doit être compris entre 01 et 31.');
  });

  it.each([
    [1, 0, 2],
    [4, 3, 5],
    [8, 6, 10],
  ])('un double-clic au caractère %i sélectionne %i–%i', (curseur, debut, fin) => {
    render(<Formulaire initiale="20/11/2026" />);
    saisie().setSelectionRange(curseur, curseur);
    fireEvent.dblClick(saisie());
    expect([saisie().selectionStart, saisie().selectionEnd]).toEqual([debut, fin]);
  });

  it('deux touchers à moins de 320 ms sélectionnent aussi la partie touchée', () => {
    render(<Formulaire initiale="20/11/2026" />);
    const toucherA = (instantMs: number) => {
      const toucher = new MouseEvent('click', { bubbles: true });
      Object.defineProperty(toucher, 'timeStamp', { value: instantMs });
      fireEvent(saisie(), toucher);
    };
    saisie().setSelectionRange(4, 4);
    toucherA(1000);
    toucherA(1320);
    expect([saisie().selectionStart, saisie().selectionEnd]).toEqual([4, 4]);
    toucherA(1639);
    expect([saisie().selectionStart, saisie().selectionEnd]).toEqual([3, 5]);
  });
});

describe('ChampDate : calendrier', () => {
  it('s’ouvre sur le mois de la valeur et choisit un jour', () => {
    render(<Formulaire initiale="20/11/2026" />);
    const calendrier = ouvrirCalendrier();
    expect(within(calendrier).getByRole<HTMLSelectElement>('combobox', { name: 'Mois' }).value).toBe('11');
    expect(within(calendrier).getByRole<HTMLSelectElement>('combobox', { name: 'Année' }).value).toBe('2026');
    expect(within(calendrier).getByRole('button', { name: '20/11/2026' }).getAttribute('aria-pressed')).toBe('true');
    const tetes = Array.from(calendrier.querySelectorAll('.korvel-calendrier-tete'), (tete) => tete.textContent);
    expect(tetes).toEqual(['Lu', 'Ma', 'Me', 'Je', 'Ve', 'Sa', 'Di']);
    // 1 November 2026 is a Sunday: six blank cells come first.
    const cellules = Array.from(calendrier.querySelector('.korvel-calendrier-grille')?.children ?? []).slice(7);
    expect(cellules.slice(0, 7).map((cellule) => cellule.textContent)).toEqual(['', '', '', '', '', '', '1']);

    fireEvent.click(within(calendrier).getByRole('button', { name: '03/11/2026' }));
    expect(valeurStockee()).toBe('03/11/2026');
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(erreurAffichee()).toBe('');
  });

  it('navigue par mois, année et décennie dans les bornes 1920–2050', () => {
    render(<Formulaire initiale="01/01/1925" />);
    const calendrier = ouvrirCalendrier();
    const annee = within(calendrier).getByRole<HTMLSelectElement>('combobox', { name: 'Année' });
    expect(annee.options).toHaveLength(131);
    fireEvent.click(within(calendrier).getByTitle('Reculer de 10 ans'));
    expect(annee.value).toBe('1920');
    fireEvent.change(annee, { target: { value: '2045' } });
    fireEvent.click(within(calendrier).getByTitle('Avancer de 10 ans'));
    expect(annee.value).toBe('2050');
    fireEvent.change(within(calendrier).getByRole('combobox', { name: 'Mois' }), { target: { value: '2' } });
    fireEvent.click(within(calendrier).getByRole('button', { name: '28/02/2050' }));
    expect(valeurStockee()).toBe('28/02/2050');
  });

  it('« Aujourd’hui » pose la date du jour et efface l’erreur', () => {
    vi.useFakeTimers({ now: new Date(2026, 10, 20, 9), toFake: ['Date'] });
    render(<Formulaire obligatoire />);
    fireEvent.blur(saisie());
    expect(erreurAffichee()).not.toBe('');
    fireEvent.click(within(ouvrirCalendrier()).getByRole('button', { name: "Aujourd'hui" }));
    expect(valeurStockee()).toBe('20/11/2026');
    expect(erreurAffichee()).toBe('');
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('« Système » convertit le choix du sélecteur du système', () => {
    render(<Formulaire />);
    const calendrier = ouvrirCalendrier();
    expect(within(calendrier).getByRole('button', { name: 'Système' }).title).toBe('Sélecteur système');
    const selecteur = calendrier.querySelector<HTMLInputElement>('input[type="date"]');
    if (!selecteur) throw new Error('sélecteur système absent');
    fireEvent.change(selecteur, { target: { value: '2027-03-14' } });
    expect(valeurStockee()).toBe('14/03/2027');
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it.each([
    ['« Fermer »', () => fireEvent.click(screen.getByRole('button', { name: 'Fermer' }))],
    ['Échap', () => fireEvent.keyDown(document, { key: 'Escape' })],
    ['un appui ailleurs', () => fireEvent.pointerDown(screen.getByRole('button', { name: 'Ailleurs' }))],
    [
      'le retour de l’application',
      () => {
        void act(() => {
          window.dispatchEvent(new Event('korvel-back-cal'));
        });
      },
    ],
  ])('se ferme sans changement par %s', (_, fermer) => {
    render(<Formulaire initiale="20/11/2026" />);
    ouvrirCalendrier();
    expect(calendrierDateOuvert()).toBe(true);
    fermer();
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(calendrierDateOuvert()).toBe(false);
    expect(valeurStockee()).toBe('20/11/2026');
  });

  it('reste ouvert quand on appuie dans le calendrier', () => {
    render(<Formulaire />);
    const calendrier = ouvrirCalendrier();
    fireEvent.pointerDown(within(calendrier).getByTitle('Avancer de 10 ans'));
    expect(screen.queryByRole('dialog')).not.toBeNull();
  });
});

describe('un champ de date hors formulaire de module', () => {
  it('montre son libellé, qui nomme la saisie', () => {
    render(<ChampDate id="du" libelle="Du" libelleVisible valeur="" onChange={vi.fn()} />);
    const libelle = screen.getByText('Du');
    expect(libelle.tagName).toBe('LABEL');
    // The look of the labels around it: never the module form's bold label class.
    expect(libelle.className).toBe('');
    expect(screen.getByLabelText('Du')).toBe(screen.getByRole('textbox'));
  });
});
