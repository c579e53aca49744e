// The agenda as a calendar file that phones and other diaries import: all-day events whose UID
// comes from the record, so that importing a newer file updates an event rather than adding a
// second one. Text is escaped and long lines folded as calendar readers expect.
import { texteVersBase64 } from '../../core/hote/base64';
import { enregistrerFichier } from '../../core/hote/enregistrer-fichier';
import { identiteApplication } from '../../core/identite/identite-application';
import { LIBELLES_GENRE, type EntreeAgenda } from './entrees';
import type { Mois } from './mois';

export const TYPE_MIME_ICS = 'text/calendar';
const FIN_LIGNE = '\r\n';
// Octets of a line, end of line excluded; a continuation line starts with one space.
const OCTETS_PAR_LIGNE = 75;

/** TEXT values: backslash, semicolon and comma escaped, every line break written "\n". */
export function echapperTexte(texte: string): string {
  return (
    texte
      .replace(/\\/g, '\\\\')
      .replace(/;/g, '\\;')
      .replace(/,/g, '\\,')
      .replace(/\r\n|\r|\n/g, '\\n')
      // Other control characters are not allowed in a calendar text.
      // eslint-disable-next-line no-control-regex
      .replace(/[\u0000-\u0008\u000a-\u001f\u007f]/g, '')
  );
}

const encodeur = new TextEncoder();

/** Folds a content line at 75 octets, never inside a UTF-8 character. */
export function plierLigne(ligne: string): string {
  const morceaux: string[] = [];
  let courant = '';
  let octets = 0;
  for (const caractere of ligne) {
    const taille = encodeur.encode(caractere).length;
    const limite = morceaux.length === 0 ? OCTETS_PAR_LIGNE : OCTETS_PAR_LIGNE - 1;
    if (octets + taille > limite) {
      morceaux.push(courant);
      courant = '';
      octets = 0;
    }
    courant += caractere;
    octets += taille;
  }
  morceaux.push(courant);
  return morceaux.join(`${FIN_LIGNE} `);
}

const dateIcs = (iso: string) => iso.replaceAll('-', '');

function lendemain(iso: string): string {
  const jour = new Date(`${iso}T00:00:00Z`);
  jour.setUTCDate(jour.getUTCDate() + 1);
  return jour.toISOString().slice(0, 10);
}

const horodatage = (instant: Date) => instant.toISOString().replace(/[-:]/g, '').replace(/\.\d+/, '');

export const uidEntree = (e: Pick<EntreeAgenda, 'moduleId' | 'id'>): string =>
  `${e.moduleId}-${e.id}@${identiteApplication.identifiantPaquet}`;

export const resumeEntree = (e: Pick<EntreeAgenda, 'genre' | 'titre'>): string =>
  `${LIBELLES_GENRE[e.genre]} — ${e.titre}`;

function evenement(e: EntreeAgenda, maintenant: Date): string[] {
  const description = [e.detail, e.statut === '' ? '' : `Statut : ${e.statut}`].filter((l) => l !== '').join('\n');
  return [
    'BEGIN:VEVENT',
    `UID:${echapperTexte(uidEntree(e))}`,
    `DTSTAMP:${horodatage(maintenant)}`,
    `DTSTART;VALUE=DATE:${dateIcs(e.iso)}`,
    `DTEND;VALUE=DATE:${dateIcs(lendemain(e.iso))}`,
    // Each save raises the record's version, so a re-imported event is seen as newer.
    `SEQUENCE:${String(e.version - 1)}`,
    `SUMMARY:${echapperTexte(resumeEntree(e))}`,
    ...(e.lieu === '' ? [] : [`LOCATION:${echapperTexte(e.lieu)}`]),
    ...(description === '' ? [] : [`DESCRIPTION:${echapperTexte(description)}`]),
    `STATUS:${e.reportee ? 'CANCELLED' : 'CONFIRMED'}`,
    'END:VEVENT',
  ];
}

export function texteIcs(entrees: readonly EntreeAgenda[], maintenant: Date = new Date()): string {
  const lignes = [
    'BEGIN:VCALENDAR',
    'VERSION:2.0',
    `PRODID:-//${identiteApplication.nom}//Agenda de la troupe//FR`,
    'CALSCALE:GREGORIAN',
    'METHOD:PUBLISH',
    ...entrees.flatMap((e) => evenement(e, maintenant)),
    'END:VCALENDAR',
  ];
  return lignes.map(plierLigne).join(FIN_LIGNE) + FIN_LIGNE;
}

export const nomFichierIcs = ({ annee, mois }: Mois): string =>
  `agenda-troupe-${String(annee)}-${String(mois).padStart(2, '0')}.ics`;

export interface ResultatExportIcs {
  readonly ok: boolean;
  readonly message: string;
}

/** Saves the month's entries like every other export: in Documents, or downloaded in a browser. */
export async function exporterIcs(
  entrees: readonly EntreeAgenda[],
  mois: Mois,
  enregistrer: typeof enregistrerFichier = enregistrerFichier,
): Promise<ResultatExportIcs> {
  const resultat = await enregistrer({
    nomFichier: nomFichierIcs(mois),
    typeMime: TYPE_MIME_ICS,
    contenuBase64: texteVersBase64(texteIcs(entrees)),
    ouvrirApres: false,
  });
  return resultat.ok
    ? { ok: true, message: `${String(entrees.length)} événement(s) exporté(s) au calendrier. ${resultat.message}` }
    : resultat;
}
