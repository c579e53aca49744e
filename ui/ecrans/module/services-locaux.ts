import { enregistrer, enregistrerLot } from '../../core/donnees/enregistrer';
import { lireTable } from '../../core/donnees/lectures';
import { restaurerDeCorbeille } from '../../core/donnees/corbeille';
import { supprimer } from '../../core/donnees/supprimer';
import type { IdEnregistrement, ValeursEnregistrement } from '../../core/donnees/types';
import type { ValeursChamps } from '../../core/modules/types';
import type { ServicesDonnees } from '../../workspace/formulaire/echanges';
import type { Defilement } from './etat-ecran';

// The module screen's access to this device's database, through the core's read, save and
// delete operations (which write the journal and tombstones themselves).

export const servicesLocaux: ServicesDonnees = {
  lireTable: (table) => lireTable<ValeursChamps>(table),
  // Form and import values are JSON-shaped: texts, numbers, flags.
  enregistrer: (table, valeurs, utilisateur, modeFormation) =>
    enregistrer(table, valeurs as ValeursEnregistrement, utilisateur, modeFormation),
  enregistrerLot: (table, lignes, utilisateur, modeFormation, surAvancement) =>
    enregistrerLot(table, lignes as readonly ValeursEnregistrement[], utilisateur, modeFormation, {
      ...(surAvancement ? { surScellement: surAvancement } : {}),
    }),
  supprimer: (table, ids, utilisateur) => supprimer(table, ids as readonly IdEnregistrement[], utilisateur),
  restaurer: async (table, ids, utilisateur) =>
    (await restaurerDeCorbeille(table, ids as readonly IdEnregistrement[], utilisateur)).length,
};

export const defilementFenetre: Defilement = {
  lire: () => window.scrollY,
  // Once the list is back on screen, on the next frame; a record just saved may have moved with the
  // sort, so its row is then brought into view when it is not.
  aller: (position) => {
    requestAnimationFrame(() => {
      window.scrollTo(0, position);
      document.querySelector('tr.korvel-ligne-enregistree')?.scrollIntoView({ block: 'nearest' });
    });
  },
};
