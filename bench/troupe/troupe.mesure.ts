// Figures of the troupe's people, each as a ratio to an anchor measured in the same run on the
// same data. The person clashes of a season (500 calls, 40 members, 200 unavailabilities) against
// a bare loop over the same arrays that only compares each call's members with every unavailability
// and with the other calls of its day (target 2 ×, and under one frame, 16 ms, on its own). The
// call sheet of a day calling 30 people, as a PDF, against bare pdfmake drawing the same table
// (target 1.5 ×). Run: cd ui && npm run bench -- troupe
import { documentFeuilleService } from '../../ui/documents/feuille-service';
import { produirePdf } from '../../ui/documents/pdf';
import { conflitsPersonnes, type Appel, type PeriodeIndisponible } from '../../ui/workspace/troupe/conflits-personnes';
import { analyserSaison } from '../../ui/workspace/troupe/saison';
import { TAMPON_DEPLACEMENT_DEFAUT_MINUTES } from '../../ui/core/parametres/structure';
import { mediane } from '../outils/statistiques';
import { comparer } from '../outils/verdict';

const APPELS = 500;
const MEMBRES = 40;
const INDISPONIBILITES = 200;
const CONVOQUES_PAR_APPEL = 8;
const JOURS_SAISON = 180;
const ESSAIS = 40;
const ESSAIS_PDF = 20;
const CONVOQUES_FEUILLE = 30;
const UNE_IMAGE_MS = 16;

const iso = (jour: number) => new Date(Date.UTC(2027, 0, 1) + jour * 86_400_000).toISOString().slice(0, 10);

function saison(): { appels: Appel[]; periodes: PeriodeIndisponible[] } {
  const appels = Array.from({ length: APPELS }, (_, i): Appel => {
    const debut = 9 * 60 + (i % 5) * 150;
    return {
      id: `a${String(i)}`,
      genre: i % 6 === 0 ? 'representation' : 'repetition',
      iso: iso((i * 7) % JOURS_SAISON),
      lieu: `Salle ${String(i % 9)}`,
      titre: `Pièce ${String(i % 12)}`,
      reportee: i % 23 === 0,
      debut,
      fin: debut + 180,
      membres: Array.from({ length: CONVOQUES_PAR_APPEL }, (_, k) => `m${String((i * 3 + k * 5) % MEMBRES)}`),
    };
  });
  const periodes = Array.from({ length: INDISPONIBILITES }, (_, i) => ({
    membre_id: `m${String(i % MEMBRES)}`,
    debut: iso((i * 11) % JOURS_SAISON),
    fin: iso(((i * 11) % JOURS_SAISON) + (i % 4)),
  }));
  return { appels, periodes };
}

// The least any check must do: every member of every call against every unavailability, and
// every call against the others of its day.
function boucleNue(appels: readonly Appel[], periodes: readonly PeriodeIndisponible[]): number {
  let trouves = 0;
  const parJour = new Map<string, Appel[]>();
  for (const a of appels) {
    const liste = parJour.get(a.iso) ?? [];
    liste.push(a);
    parJour.set(a.iso, liste);
  }
  for (const a of appels) {
    for (const membre of a.membres) {
      for (const p of periodes) if (p.membre_id === membre && p.debut <= a.iso && a.iso <= p.fin) trouves += 1;
    }
    for (const b of parJour.get(a.iso) ?? []) if (b !== a && b.lieu !== a.lieu) trouves += 1;
  }
  return trouves;
}

function chronometrer(faire: () => unknown): number {
  const debut = performance.now();
  faire();
  return performance.now() - debut;
}

test('conflits de personnes d’une saison : 500 convocations × 40 membres × 200 indisponibilités', () => {
  const { appels, periodes } = saison();
  const nous: number[] = [];
  const ancre: number[] = [];
  // Warmed up, then interleaved so that a busy moment of the shared machine weighs on both alike.
  for (let i = 0; i < 5; i += 1) {
    conflitsPersonnes(appels, periodes);
    boucleNue(appels, periodes);
  }
  let trouves = 0;
  for (let i = 0; i < ESSAIS; i += 1) {
    nous.push(chronometrer(() => (trouves = conflitsPersonnes(appels, periodes).length)));
    ancre.push(chronometrer(() => boucleNue(appels, periodes)));
  }
  console.log(`${String(trouves)} conflit(s) trouvés ; une image = ${String(UNE_IMAGE_MS)} ms`);
  comparer('conflits de personnes (saison)', nous, ancre, 2);
  comparer('conflits de personnes / une image', nous, UNE_IMAGE_MS, 1);
});

test('feuille de service d’un jour de 30 convoqués en PDF', async () => {
  const membres = Array.from({ length: CONVOQUES_FEUILLE }, (_, i) => ({
    id: `m${String(i)}`,
    nom: `Comédienne Numéro ${String(i)} Mabiala-Nkéri`,
  }));
  const jour = '10/03/2027';
  const analyse = analyserSaison({
    pieces: [
      {
        titre_spectacle: 'Les Tambours du Carrefour',
        distribution: membres.map((m, i) => ({ membre_id: m.id, nom: m.nom, role: `Rôle ${String(i)}` })),
      },
    ],
    repetitions: [0, 1, 2].map((i) => ({
      id: `r${String(i)}`,
      date_seance: jour,
      piece_travaillee: 'Les Tambours du Carrefour',
      lieu_plateau: `Salle ${String(i)}`,
      convocation: { heure_debut: `${String(9 + i * 4)}:00`, heure_fin: `${String(12 + i * 4)}:00` },
    })),
    representations: [],
    membres,
    tamponMinutes: TAMPON_DEPLACEMENT_DEFAUT_MINUTES,
  });
  const document = documentFeuilleService(analyse, '2027-03-10', { nomOrganisme: 'Troupe du Fleuve' });
  // Bare pdfmake: the same title, heads and rows in a plain table, the title and heads in bold as
  // on the sheet (a bold face is one more font to embed), without letterhead, colours or layout.
  const [{ default: pdfMake }, { default: polices }] = await Promise.all([
    import('pdfmake/build/pdfmake.min.js'),
    import('pdfmake/build/vfs_fonts.js'),
  ]);
  pdfMake.addVirtualFileSystem(polices);
  const nu = {
    pageSize: 'A4' as const,
    content: [
      { text: document.titre, bold: true },
      {
        table: {
          headerRows: 1,
          body: [
            (document.entetes ?? []).map((t) => ({ text: t, bold: true })),
            ...(document.lignes ?? []).map((l) => [...l]),
          ],
        },
      },
      { text: 'Sous réserve de modification' },
    ],
  };
  const pdfNu = () => pdfMake.createPdf(nu).getBase64();
  await produirePdf(document);
  await pdfNu();
  const nous: number[] = [];
  const ancre: number[] = [];
  for (let i = 0; i < ESSAIS_PDF; i += 1) {
    let debut = performance.now();
    await produirePdf(document);
    nous.push(performance.now() - debut);
    debut = performance.now();
    await pdfNu();
    ancre.push(performance.now() - debut);
  }
  console.log(`médianes : nous ${mediane(nous).toFixed(1)} ms, pdfmake nu ${mediane(ancre).toFixed(1)} ms`);
  comparer('feuille de service 30 convoqués (PDF)', nous, ancre, 1.5);
});
