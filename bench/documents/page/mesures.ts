// Runs inside Chromium: our PDF of a list document against bare pdfmake on the same table.
import { composerDocumentModule } from '../../../ui/documents/composer-module';
import type { DefinitionDocument } from '../../../ui/documents/definition';
import { produirePdf } from '../../../ui/documents/pdf';
import { pdfEnFond } from '../../../ui/documents/pdf-en-fond';
import { moduleParId } from '../../../ui/core/modules/liste-modules';

function definitionListe(nombre: number): DefinitionDocument {
  const module = moduleParId('module1');
  if (!module) throw new Error('module1 absent');
  const cibles = Array.from({ length: nombre }, (_, i) => ({
    id: `id-${i}`,
    code_piece: `PIE-${String(i).padStart(5, '0')}`,
    date_creation: '12/03/2026',
    titre_spectacle: `Les Griots du Fleuve, acte ${i}`,
    genre_dramatique: 'Comédie satirique populaire',
    duree_minutes: 90 + (i % 30),
    nb_artistes: 4 + (i % 9),
    statut: 'En répétition',
    auteur_dramaturge: 'Compagnie des Essais',
    budget_montage: 250000 + i * 1000,
  }));
  return composerDocumentModule(module, cibles, 'État — Créations', 'landscape', 'liste', {
    structure: {
      nomOrganisme: 'Troupe du Fleuve',
      villeSignature: 'Brazzaville',
    },
  });
}

async function pdfNu(definition: DefinitionDocument): Promise<string> {
  const { default: pdfMake } = await import('pdfmake/build/pdfmake.min.js');
  const entetes = definition.entetes ?? [];
  return pdfMake
    .createPdf({
      pageSize: 'A4',
      pageOrientation: 'landscape',
      content: [
        {
          table: {
            headerRows: 1,
            widths: entetes.map(() => '*'),
            body: [
              [...entetes],
              ...(definition.lignes ?? []).map((ligne) => [...ligne]),
              [...(definition.ligneTotaux ?? [])],
            ],
          },
        },
      ],
    })
    .getBase64();
}

async function chrono(action: () => Promise<unknown>): Promise<number> {
  const debut = performance.now();
  await action();
  return performance.now() - debut;
}

async function mesurer(nombre: number, essais: number) {
  const definition = definitionListe(nombre);
  let taille = 0;
  const premier = await chrono(async () => {
    taille = (await produirePdf(definition)).base64.length;
  });
  // The worker's first PDF loads its own writer and fonts: warmed up before the series.
  await pdfEnFond(definition);
  const notres: number[] = [];
  const enFond: number[] = [];
  const nus: number[] = [];
  for (let i = 0; i < essais; i += 1) {
    notres.push(await chrono(() => produirePdf(definition)));
    enFond.push(await chrono(() => pdfEnFond(definition)));
    nus.push(await chrono(() => pdfNu(definition)));
  }
  return { premier, notres, enFond, nus, octets: Math.round((taille * 3) / 4) };
}

// The first PDF of a page, the writer and its fonts not loaded yet: ours, or bare pdfmake loading
// the same two files itself. Each is measured on a fresh page.
async function premierNotre(nombre: number): Promise<number> {
  const definition = definitionListe(nombre);
  return chrono(() => produirePdf(definition));
}

async function premierNu(nombre: number): Promise<number> {
  const definition = definitionListe(nombre);
  return chrono(async () => {
    const [{ default: pdfMake }, { default: polices }] = await Promise.all([
      import('pdfmake/build/pdfmake.min.js'),
      import('pdfmake/build/vfs_fonts.js'),
    ]);
    pdfMake.addVirtualFileSystem(polices);
    await pdfNu(definition);
  });
}

declare global {
  interface Window {
    korvelMesuresDocuments: {
      mesurer: typeof mesurer;
      premierNotre: typeof premierNotre;
      premierNu: typeof premierNu;
    };
  }
}

window.korvelMesuresDocuments = { mesurer, premierNotre, premierNu };
