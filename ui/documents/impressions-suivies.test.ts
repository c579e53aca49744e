import { describe, expect, it } from 'vitest';
import type { ResultatAction } from './impression';
import { ecouterImpressions, imprimerSuivi, impressionsSuivies } from './impressions-suivies';
import type { SuiviPdf } from './pdf-en-fond';

// A print the test drives by hand: its PDF's steps, its end, and the stop it was given.
function impressionPilotee() {
  let suivi: SuiviPdf = {};
  let finir: (resultat: ResultatAction) => void = () => undefined;
  const imprimer = (donne: SuiviPdf) =>
    new Promise<ResultatAction>((resoudre) => {
      suivi = donne;
      finir = resoudre;
    });
  return {
    imprimer,
    suivi: () => suivi,
    finir: (message: string) => {
      finir({ ok: true, message });
    },
  };
}

const vues = () => impressionsSuivies().map(({ titre, progression }) => ({ titre, progression }));

describe('impressions suivies hors de la visionneuse', () => {
  it('montre chaque longue impression à sa place jusqu’à sa fin, chacune avec son propre arrêt', async () => {
    const publiees: number[] = [];
    const arreter = ecouterImpressions((impressions) => publiees.push(impressions.length));
    const liste = impressionPilotee();
    const equipe = impressionPilotee();
    const courte = impressionPilotee();
    const finListe = imprimerSuivi('Liste', liste.imprimer);
    const finEquipe = imprimerSuivi('Équipe', equipe.imprimer);
    const finCourte = imprimerSuivi('Fiche', courte.imprimer);
    // A short print never starts a PDF: nothing of it shows.
    liste.suivi().surDebut?.();
    equipe.suivi().surDebut?.();
    liste.suivi().surProgression?.({ page: 3, pages: 9 });
    expect(vues()).toEqual([
      { titre: 'Liste', progression: { page: 3, pages: 9 } },
      { titre: 'Équipe', progression: undefined },
    ]);

    impressionsSuivies()[0]?.annuler();
    expect([liste.suivi().signal?.aborted, equipe.suivi().signal?.aborted]).toEqual([true, false]);
    liste.finir('Impression annulée');
    courte.finir('Envoyée');
    expect(await finListe).toEqual({ ok: true, message: 'Impression annulée' });
    expect(await finCourte).toEqual({ ok: true, message: 'Envoyée' });
    expect(vues()).toEqual([{ titre: 'Équipe', progression: undefined }]);

    equipe.finir('Envoyée');
    await finEquipe;
    expect(impressionsSuivies()).toEqual([]);
    arreter();
    expect(publiees).toEqual([1, 2, 2, 1, 0]);
  });
});
