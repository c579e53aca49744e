// A collaborator's phone against the real local network server, every text of the data one long
// word without a space (a pasted address, a name typed without spaces): no screen the phone opens
// is wider than the phone, at 360 and 390 px.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { listeModules, moduleParTable } from '../core/modules/liste-modules';
import type { DefinitionModule } from '../core/modules/types';
import { dateDuJour } from '../core/formatage/dates';
import { preparerPosteEquipe } from './outils/poste-equipe';
import { fichesMotsLongs } from './outils/fiches-mots-longs';
import { garderCapture } from './outils/captures';
import { motsCoupes } from './outils/mots-coupes';
import {
  compteStocke,
  connecterDirectement,
  metaEnregistrement,
  ouvrirAppareil,
  type Collaborateur,
} from './outils/equipe-lan';

// Letters and digits only: not even a hyphen for the browser to break at.
const motLong = (debut: string, longueur: number) =>
  `${debut}FestivalInternationalDesArtsDuSpectacleEtDesCulturesUrbainesDePointeNoire2026`.slice(0, longueur);
const NOM_LONG = motLong('Mabiala', 64);

const nzaba: Collaborateur = {
  id: 'c-nzaba',
  identifiant: 'nzaba',
  nom_complet: NOM_LONG,
  role: 'gestionnaire',
  pin: '333333',
  motDePasse: 'coulisses',
};

// A module's first example with every text one long word, of 60 to 90 characters, dated today so
// that the agenda's month shows it; the other examples beside it under the references the form
// gives a new record.
function tableAuxMotsLongs(module: DefinitionModule): Record<string, unknown>[] {
  const [premier, ...autres] = module.exemples;
  const long: Record<string, unknown> = { ...metaEnregistrement(`${module.id}-long`), ...premier };
  module.champs.forEach((champ, rang) => {
    if (champ.type === 'texte' || champ.type === 'textarea')
      long[champ.cle] = motLong(champ.cle, 60 + ((rang * 7) % 31));
    if (champ.type === 'date') long[champ.cle] = dateDuJour();
  });
  const reference = module.champs.find((champ) => champ.cle === module.colonnes[0]);
  return [
    long,
    ...autres.map((exemple, rang) => ({
      ...metaEnregistrement(`${module.id}-${String(rang)}`),
      ...exemple,
      ...(reference?.auto ? { [reference.cle]: reference.auto() } : {}),
    })),
  ];
}

const tables: Record<string, Record<string, unknown>[]> = Object.fromEntries(
  listeModules.map((module) => [module.table, tableAuxMotsLongs(module)]),
);
const repetition = tables['repetitions_troupe_theatre']?.[0];
if (repetition) repetition['convocation'] = { heure_debut: '18:00', heure_fin: '21:00' };
const piece = tables['creations_pieces_theatre']?.[0];
if (piece) piece['distribution'] = [{ membre_id: 'm-nzaba', nom: NOM_LONG, role: motLong('Role', 70) }];
// A title whose words are each short enough to be kept whole (the first one as long as the
// phone's title column holds on a line), beside a genre of 90 letters; and an example as the
// troupe first sees it, its tag above the longest reference of the examples.
const contemporain = fichesMotsLongs().find((fiche) => fiche['code_piece'] === 'ML-2');
const modulePieces = moduleParTable('creations_pieces_theatre');
const premierePiece = modulePieces?.exemples[0];
if (contemporain && premierePiece)
  tables['creations_pieces_theatre']?.push(contemporain, {
    ...metaEnregistrement('piece-exemple'),
    ...premierePiece,
    est_exemple: true,
  });
tables['membres_troupe'] = [
  {
    ...metaEnregistrement('m-nzaba'),
    nom: NOM_LONG,
    telephone: '+242 06 123 45 67',
    fonctions: ['régie', motLong('Fonction', 80)],
    actif: true,
    indisponibilites: [{ debut: dateDuJour(), fin: dateDuJour(), raison: motLong('Raison', 75) }],
  },
];

const enTete = (module: DefinitionModule) => {
  const premier = module.champs.find((champ) => champ.type === 'texte');
  return premier ? motLong(premier.cle, 60) : '';
};

async function ouvrirParLeMenu(page: Page, cle: string): Promise<void> {
  await page.getByRole('button', { name: 'Modules', exact: true }).click();
  await page.locator(`.korvel-tiroir [data-cle="${cle}"]`).click();
}

// The long record's row in its module's phone list.
const ligneLongue = (page: Page, module: DefinitionModule) =>
  page.locator('table.korvel-table-telephone tbody tr[data-ligne]').filter({ hasText: enTete(module).slice(0, 20) });

interface EcranTelephone {
  readonly nom: string;
  readonly ouvrir: (page: Page) => Promise<void>;
}

const ecransModule = (module: DefinitionModule): EcranTelephone[] => [
  {
    nom: `liste ${module.id}`,
    ouvrir: async (page) => {
      await ouvrirParLeMenu(page, module.id);
      await ligneLongue(page, module).waitFor();
    },
  },
  {
    nom: `fiche ${module.id}`,
    ouvrir: async (page) => {
      await ligneLongue(page, module).locator('td').nth(2).click();
      await page.locator('.korvel-fiche').waitFor();
    },
  },
  {
    nom: `formulaire ${module.id}`,
    ouvrir: async (page) => {
      await page.locator('.korvel-fiche').getByRole('button', { name: 'Modifier', exact: true }).click();
      await page.locator('.korvel-formulaire').waitFor();
    },
  },
];

const ECRANS: readonly EcranTelephone[] = [
  { nom: 'tableau de bord', ouvrir: (page) => page.locator('.korvel-tableau-de-bord').waitFor() },
  ...listeModules.flatMap(ecransModule),
  {
    nom: 'agenda',
    ouvrir: async (page) => {
      await ouvrirParLeMenu(page, 'agenda');
      await page.locator('.korvel-agenda-liste .korvel-agenda-entree').first().waitFor();
    },
  },
  {
    nom: 'troupe',
    ouvrir: async (page) => {
      await ouvrirParLeMenu(page, 'troupe');
      await page.getByRole('region', { name: 'Mes convocations' }).waitFor();
    },
  },
  {
    nom: 'fiche du membre',
    ouvrir: async (page) => {
      await page.getByRole('list', { name: 'Membres de la troupe' }).getByRole('button').first().click();
      await page.locator('.korvel-troupe-fiche').waitFor();
    },
  },
  {
    nom: 'formulaire du membre',
    ouvrir: async (page) => {
      await page.locator('.korvel-troupe-fiche').getByRole('button', { name: 'Modifier' }).click();
      await page.getByRole('form', { name: 'Fiche du membre' }).waitFor();
    },
  },
];

// A screen's own styles arrive just after its first drawing: its width is read again for a moment
// before it counts as too wide.
const ATTENTE_STYLES_MS = 2_000;

async function largeurPage(page: Page, largeur: number): Promise<number> {
  const fin = Date.now() + ATTENTE_STYLES_MS;
  for (;;) {
    const mesuree = await page.evaluate(() => document.documentElement.scrollWidth);
    if (mesuree <= largeur || Date.now() > fin) return mesuree;
    await page.waitForTimeout(100);
  }
}

const poste = preparerPosteEquipe('telephone-mots-longs', { comptes: [compteStocke(nzaba)], tables });

describe('le téléphone et des mots longs dans chaque texte', () => {
  it.each([360, 390])('à %i px, aucun écran n’est plus large que le téléphone', async (largeur) => {
    const { page, erreurs, fermer } = await ouvrirAppareil(poste.navigateur, poste.equipe.adressePages, {
      telephone: true,
    });
    try {
      await page.setViewportSize({ width: largeur, height: 640 });
      await connecterDirectement(page, nzaba);
      const tropLarges: [string, number][] = [];
      for (const ecran of ECRANS) {
        await ecran.ouvrir(page);
        const mesuree = await largeurPage(page, largeur);
        if (mesuree > largeur) tropLarges.push([ecran.nom, mesuree]);
        await garderCapture(
          `telephone-mots-longs-${ecran.nom.replaceAll(' ', '-')}-${String(largeur)}`,
          await page.screenshot({ fullPage: true }),
        );
      }
      expect(tropLarges).toEqual([]);
      expect(erreurs).toEqual([]);
    } finally {
      await fermer();
    }
  });

  // The pasted reference of 60 letters wraps no wider than a whole reference: it leaves the titles
  // the room their words need once the screen has it.
  it('à 390 px, la liste des pièces garde entiers les mots des titres', async () => {
    const { page, erreurs, fermer } = await ouvrirAppareil(poste.navigateur, poste.equipe.adressePages, {
      telephone: true,
    });
    try {
      await page.setViewportSize({ width: 390, height: 640 });
      await connecterDirectement(page, nzaba);
      if (!modulePieces) throw new Error('module des pièces introuvable');
      await ouvrirParLeMenu(page, modulePieces.id);
      await ligneLongue(page, modulePieces).waitFor();
      const titres = 'table.korvel-table-telephone tbody td:nth-child(3) .korvel-cellule-texte';
      expect(await page.evaluate(motsCoupes, titres)).toEqual([]);
      expect(erreurs).toEqual([]);
    } finally {
      await fermer();
    }
  });
});
