// Encrypted backups of the module tables and the organisation settings, and their restore. The
// restore decrypts and checks everything first, then replaces the tables, the structure and
// writes its journal entry in one transaction: a failure at any point leaves the database as it was.
import { baseLocale, TABLE_PARAMETRES } from '../donnees/base-locale';
import { PARAMETRE_STRUCTURE } from '../donnees/cles-stockage';
import { avancerGeneration } from '../donnees/generation';
import type { Enregistrement } from '../donnees/types';
import { enregistrerOctets } from '../hote/enregistrer-fichier';
import { identiteApplication } from '../identite/identite-application';
import { journaliser } from '../journal/journaliser';
import { TABLE_MEMBRES, tablesDonnees } from '../donnees/tables-donnees';
import { lireStructure } from '../parametres/structure';
import { aUnIdTexte } from '../synchro/fusion';
import { octetsEnveloppe } from './octets-enveloppe';
import { chiffrer, dechiffrer, MESSAGE_SAUVEGARDE_ILLISIBLE, type EtapeChiffrement } from './enveloppe';

export const MESSAGE_ECHEC_SAUVEGARDE = 'Échec de la sauvegarde.';

export function nomFichierSauvegarde(ms: number, codeCourt: string = identiteApplication.codeCourt): string {
  return `${codeCourt.toLowerCase()}-sauvegarde-${ms}.korvel.json`;
}

// The tables of records (modules and members) are read in one transaction, all at once: the backup is one consistent
// picture of them, and reading them side by side costs the time of the largest.
async function lireTablesFiches(): Promise<Enregistrement[][]> {
  const base = await baseLocale();
  const lecture = base.transaction([...tablesDonnees], 'readonly');
  return (await Promise.all(tablesDonnees.map((table) => lecture.objectStore(table).getAll()))) as Enregistrement[][];
}

export async function contenuSauvegarde(maintenant: Date): Promise<Record<string, unknown>> {
  const [structure, tables] = await Promise.all([lireStructure(), lireTablesFiches()]);
  const contenu: Record<string, unknown> = {
    application: identiteApplication.identifiantPaquet,
    exporte_le: maintenant.toISOString(),
    structure,
  };
  tablesDonnees.forEach((table, rang) => (contenu[table] = tables[rang] ?? []));
  return contenu;
}

// An error while encrypting is thrown (the dialog stays open with it); a failed save is a result.
export async function exporterSauvegarde(
  phrase: string,
  signaler?: (etape: EtapeChiffrement) => void,
): Promise<{ ok: boolean; message: string }> {
  const maintenant = new Date();
  const enveloppe = await chiffrer(async () => JSON.stringify(await contenuSauvegarde(maintenant)), phrase, signaler);
  signaler?.('ecriture');
  const enregistrement = await enregistrerOctets({
    nomFichier: nomFichierSauvegarde(maintenant.getTime()),
    typeMime: 'application/json',
    octets: octetsEnveloppe(enveloppe),
    ouvrirApres: false,
  });
  if (!enregistrement.ok) return enregistrement;
  return { ok: true, message: `Sauvegarde chiffrée AES-256-GCM créée. ${enregistrement.message}` };
}

interface TablesARestaurer {
  tables: { table: string; enregistrements: Enregistrement[] }[];
  structure?: Record<string, unknown>;
}

// Everything is checked before the write starts: a record without a text id would otherwise be
// refused by the database half-way through.
export function lireContenu(texte: string): TablesARestaurer {
  const valeur: unknown = JSON.parse(texte);
  if (typeof valeur !== 'object' || valeur === null || Array.isArray(valeur)) {
    throw new Error(MESSAGE_SAUVEGARDE_ILLISIBLE);
  }
  const contenu = valeur as Record<string, unknown>;
  const tables: TablesARestaurer['tables'] = [];
  for (const table of tablesDonnees) {
    const liste = contenu[table];
    if (!Array.isArray(liste)) continue;
    if (!liste.every(aUnIdTexte)) throw new Error(MESSAGE_SAUVEGARDE_ILLISIBLE);
    tables.push({ table, enregistrements: liste });
  }
  const structure = contenu['structure'];
  const estObjet = typeof structure === 'object' && structure !== null && !Array.isArray(structure);
  return { tables, ...(estObjet ? { structure: structure as Record<string, unknown> } : {}) };
}

export async function restaurerSauvegarde(
  texteFichier: string,
  phrase: string,
  utilisateur: string,
  signaler?: (etape: EtapeChiffrement) => void,
): Promise<string> {
  const { tables, structure } = lireContenu(await dechiffrer(texteFichier, phrase, signaler));
  signaler?.('ecriture');
  const lignes = tables.reduce((total, { enregistrements }) => total + enregistrements.length, 0);
  try {
    await journaliser(
      utilisateur,
      'RESTAURATION_SAUVEGARDE',
      'base_locale',
      `tables=${tables.length};lignes=${lignes}`,
      {
        tables: [...tables.map(({ table }) => table), TABLE_PARAMETRES],
        ecrire: async (ecriture) => {
          for (const { table, enregistrements } of tables) {
            const magasin = ecriture.objectStore(table);
            await magasin.clear();
            await Promise.all(enregistrements.map((enregistrement) => magasin.put(enregistrement)));
          }
          if (structure) {
            await ecriture.objectStore(TABLE_PARAMETRES).put({ cle: PARAMETRE_STRUCTURE, valeur: structure });
          }
          await avancerGeneration(ecriture);
        },
      },
    );
  } catch {
    throw new Error(MESSAGE_SAUVEGARDE_ILLISIBLE);
  }
  return messageRestauration(tables);
}

// The troupe's members are no module: they are counted apart, and only when the backup holds some.
function messageRestauration(tables: TablesARestaurer['tables']): string {
  const modules = tables.filter(({ table }) => table !== TABLE_MEMBRES);
  const fiches = modules.reduce((total, { enregistrements }) => total + enregistrements.length, 0);
  const membres = tables.find(({ table }) => table === TABLE_MEMBRES)?.enregistrements.length;
  const suite = membres ? `, ${String(membres)} membre(s) de la troupe` : '';
  return `Sauvegarde restaurée : ${String(modules.length)} module(s), ${String(fiches)} fiche(s)${suite}.`;
}
