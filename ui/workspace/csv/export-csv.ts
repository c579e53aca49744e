import { texteVersBase64 } from '../../core/hote/base64';
import { enregistrerFichier, type ResultatEnregistrementFichier } from '../../core/hote/enregistrer-fichier';
import type { DefinitionModule, ValeursChamps } from '../../core/modules/types';
import { TYPE_MIME_CSV } from './format-csv';
import { nomFichierCsv, texteCsv } from './ecriture-csv';

// Exporting the records a module screen displays, into the application's folder of Documents
// (or as a download in a plain browser).

export const messageExport = (n: number, messageEnregistrement: string) =>
  `${String(n)} ligne(s) CSV exportée(s). ${messageEnregistrement}`;

export interface OptionsExport {
  readonly enregistrer?: typeof enregistrerFichier;
  readonly maintenant?: Date;
}

export interface ResultatExport {
  readonly ok: boolean;
  readonly message: string;
}

/** Nothing happens for an empty list (the screen offers no export then). */
export async function exporterCsv(
  module: DefinitionModule,
  enregistrements: readonly ValeursChamps[],
  { enregistrer = enregistrerFichier, maintenant = new Date() }: OptionsExport = {},
): Promise<ResultatExport | undefined> {
  if (enregistrements.length === 0) return undefined;
  const resultat: ResultatEnregistrementFichier = await enregistrer({
    nomFichier: nomFichierCsv(module.id, maintenant),
    typeMime: TYPE_MIME_CSV,
    contenuBase64: texteVersBase64(texteCsv(module, enregistrements)),
    ouvrirApres: false,
  });
  return resultat.ok
    ? { ok: true, message: messageExport(enregistrements.length, resultat.message) }
    : { ok: false, message: resultat.message };
}
