import { uneALaFois } from '../../../core/commun/une-a-la-fois';
import type { ValeursChamps } from '../../../core/modules/types';
import { exporterCsv } from '../../../workspace/csv/export-csv';
import { importerCsv } from '../../../workspace/csv/import-csv';
import type { NoyauEcran } from '../formulaire/operations-formulaire';
import { supprimerEnregistrements } from '../../../workspace/formulaire/suppression';

export const messageImportAnnule = (nombre: number) =>
  `Import annulé : ${String(nombre)} fiche(s) importée(s) retirée(s).`;

// The list's CSV tools: the displayed records exported to a file, a chosen file imported into the
// module. Each runs once at a time, so that a double click neither writes two files nor imports
// the same rows twice.

export interface OperationsCsv {
  readonly exporterCsv: () => Promise<void>;
  readonly importerCsv: (fichier: Blob) => Promise<void>;
  /** Removes exactly the records the last import stored, as one grouped deletion. */
  readonly annulerImport: () => Promise<void>;
}

export function creerOperationsCsv(noyau: NoyauEcran, affiches: () => readonly ValeursChamps[]): OperationsCsv {
  const { entrees, droits, modifier } = noyau;

  const exportation = uneALaFois(
    async () => {
      const resultat = await exporterCsv(entrees().config, affiches());
      if (resultat) modifier({ message: resultat.message, outilsOuverts: false });
    },
    (exportEnCours) => {
      modifier({ exportEnCours });
    },
  );

  // The role is checked by the import itself, before the file is read.
  const importation = uneALaFois(
    async (fichier: Blob) => {
      modifier({ outilsOuverts: false, progressionImport: undefined, dernierImport: undefined });
      const resultat = await importerCsv(
        {
          module: entrees().config,
          peutEcrire: droits().peutEcrire,
          appareil: entrees().appareil,
          utilisateur: entrees().utilisateur,
          surProgression: (faites, total) => {
            modifier({ progressionImport: { faites, total } });
          },
          confirmer: (demande) =>
            new Promise<boolean>((repondre) => {
              modifier({
                importAConfirmer: {
                  demande,
                  repondre: (importer) => {
                    modifier({ importAConfirmer: undefined });
                    repondre(importer);
                  },
                },
              });
            }),
        },
        fichier,
      );
      if (resultat.importees > 0) {
        await noyau.recharger();
        entrees().onDonneesModifiees?.();
      }
      modifier({
        message: resultat.message,
        progressionImport: undefined,
        dernierImport: resultat.importees > 0 ? resultat.ids : undefined,
      });
    },
    (importEnCours) => {
      modifier({ importEnCours });
    },
  );

  const annulation = async () => {
    const ids = noyau.etat().dernierImport;
    if (!ids || ids.length === 0 || !droits().peutSupprimer) return;
    const { config, utilisateur, appareil } = entrees();
    const resultat = await supprimerEnregistrements(appareil, config.table, ids, utilisateur);
    const restants = ids.filter((id) => !resultat.supprimes.includes(id));
    modifier({
      message: resultat.ok ? messageImportAnnule(ids.length) : resultat.message,
      dernierImport: restants.length > 0 ? restants : undefined,
    });
    if (resultat.supprimes.length === 0) return;
    await noyau.recharger();
    entrees().onDonneesModifiees?.();
  };

  return {
    annulerImport: annulation,
    exporterCsv: async () => {
      await exportation.lancer();
    },
    importerCsv: async (fichier) => {
      await importation.lancer(fichier);
    },
  };
}
