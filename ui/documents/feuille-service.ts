// The call sheet of one day ("Feuille de service"): an A4 document with every rehearsal and
// performance of the day, its times, place and who is called with their roles; and, for each
// person called, a WhatsApp message with only their own lines. Members not called that day get
// nothing. Postponed sessions are not held, so they are left out.
import { isoVersDate } from '../core/formatage/dates';
import { identiteApplication } from '../core/identite/identite-application';
import { numeroWhatsApp } from '../core/troupe/membres';
import type { AppelSaison, SaisonAnalysee } from '../workspace/troupe/saison';
import { demandeDocument, type DemandeDocument } from './demande-document';
import type { DefinitionDocument, Orientation, StructureDocument } from './definition';
import { lienWhatsApp } from './partage';

export const MENTION_RESERVE = 'Sous réserve de modification';
const ENTETES = ['Horaire', 'Séance', 'Lieu', 'Convoqués'];
const LIBELLES: Readonly<Record<AppelSaison['genre'], string>> = {
  repetition: 'Répétition',
  representation: 'Représentation',
};
// A time to be confirmed sorts after every known time of the day.
const SANS_HEURE = Number.MAX_SAFE_INTEGER;

export function appelsDuJour(saison: SaisonAnalysee, iso: string): AppelSaison[] {
  return saison.appels
    .filter((a) => a.iso === iso && !a.reportee)
    .sort((a, b) => (a.debut ?? SANS_HEURE) - (b.debut ?? SANS_HEURE));
}

const nomDe = (saison: SaisonAnalysee, id: string, nom: string) => saison.noms.get(id) ?? (nom || 'Membre');

function convoquesTexte(saison: SaisonAnalysee, appel: AppelSaison): string {
  if (appel.convoques.length === 0) return 'Personne n’est convoqué';
  return appel.convoques
    .map((c) => {
      const nom = nomDe(saison, c.membre_id, c.nom);
      return c.role === '' ? nom : `${nom} (${c.role})`;
    })
    .join(', ');
}

export function documentFeuilleService(
  saison: SaisonAnalysee,
  iso: string,
  structure: StructureDocument,
  orientation: Orientation = 'portrait',
): DefinitionDocument {
  const appels = appelsDuJour(saison, iso);
  return {
    titre: 'Feuille de service',
    sousTitre: `${isoVersDate(iso)} · ${String(appels.length)} séance(s)`,
    reference: `FDS-${iso}`,
    structure,
    entetes: ENTETES,
    alignements: ['center', 'left', 'left', 'left'],
    lignes: appels.map((a) => [a.horaire, `${LIBELLES[a.genre]} — ${a.titre}`, a.lieu, convoquesTexte(saison, a)]),
    sections: [
      ...(appels.length === 0 ? [{ paragraphes: ['Aucune séance prévue ce jour-là.'] }] : []),
      { paragraphes: [MENTION_RESERVE], encadre: 'simple' },
    ],
    signable: false,
    orientation,
  };
}

export const nomFichierFeuilleService = (iso: string, orientation: Orientation): string =>
  `Feuille-service-${identiteApplication.codeCourt.toLowerCase()}-${iso}-${orientation}.pdf`;

export function demandeFeuilleService(
  saison: SaisonAnalysee,
  iso: string,
  structure: StructureDocument,
  orientation: Orientation = 'portrait',
): DemandeDocument {
  return {
    ...demandeDocument(
      documentFeuilleService(saison, iso, structure, orientation),
      'liste',
      nomFichierFeuilleService(iso, orientation),
    ),
    changerOrientation: (autre) => demandeFeuilleService(saison, iso, structure, autre),
  };
}

export interface MessagePersonne {
  readonly membre_id: string;
  readonly nom: string;
  /** Digits for WhatsApp, '' when the member has no usable number: WhatsApp then asks whom to send to. */
  readonly numero: string;
  readonly texte: string;
  readonly lien: string;
}

/** One message per person called that day, in the order they first appear on the sheet. */
export function messagesFeuilleService(
  saison: SaisonAnalysee,
  iso: string,
  telephones: ReadonlyMap<string, string>,
  organisme: string,
): MessagePersonne[] {
  const lignesParMembre = new Map<string, { nom: string; lignes: string[] }>();
  for (const appel of appelsDuJour(saison, iso)) {
    for (const c of appel.convoques) {
      const lieu = appel.lieu === '' ? '' : ` · ${appel.lieu}`;
      const role = c.role === '' ? '' : ` · rôle : ${c.role}`;
      const ligne = `• ${appel.horaire} · ${LIBELLES[appel.genre]} « ${appel.titre} »${lieu}${role}`;
      const deja = lignesParMembre.get(c.membre_id);
      if (deja) deja.lignes.push(ligne);
      else lignesParMembre.set(c.membre_id, { nom: nomDe(saison, c.membre_id, c.nom), lignes: [ligne] });
    }
  }
  return [...lignesParMembre].map(([membre_id, { nom, lignes }]) => {
    const texte = [
      `${organisme} — Feuille de service du ${isoVersDate(iso)}`,
      `Bonjour ${nom}, vous êtes convoqué·e :`,
      ...lignes,
      `${MENTION_RESERVE}.`,
    ].join('\n');
    const numero = numeroWhatsApp(telephones.get(membre_id) ?? '');
    return { membre_id, nom, numero, texte, lien: lienWhatsApp(texte, numero, '') };
  });
}
