// `synchroniserServeurWifi`: the main device's pull-and-push cycle while sharing is on. It pulls
// the changes the secondary devices sent, stores them through the ordinary save and delete as the
// collaborator who made them, takes the accounts and invitations the server changed, then pushes a
// fresh snapshot. It never runs twice at once, and a failed cycle is silent: the next one, two
// seconds later, starts with whatever the failed one had pulled and not stored.
import { estObjet } from '../core/commun/objets';
import { uneALaFois } from '../core/commun/une-a-la-fois';
import { enregistrer } from '../core/donnees/enregistrer';
import { lireGeneration, luAvantRestauration } from '../core/donnees/generation';
import { lireParCle } from '../core/donnees/lectures';
import { journaliser } from '../core/journal/journaliser';
import { garderConflit, remettreConflitsGardes } from '../core/synchro/conflits-gardes';
import { fileConflits } from '../core/synchro/file-conflits';
import { detailFusion } from '../core/synchro/fusion-champs';
import { supprimer } from '../core/donnees/supprimer';
import type { Enregistrement, IdEnregistrement } from '../core/donnees/types';
import { tirerMutationsWifi } from '../core/hote/serveur-wifi';
import { supportNatif } from '../core/hote/pont';
import { UTILISATEUR_COLLAB_WIFI } from '../core/journal/entree-journal';
import { TABLE_MEMBRES, tableDonnees } from '../core/donnees/tables-donnees';
import { avecRaisonsGardees } from '../core/troupe/membres';
import {
  cumulerTirages,
  estVide,
  garderEnAttente,
  lireAttente,
  oublierMutation,
  retirerDeLAttente,
  stockerComptesEnAttente,
  stockerInvitationsEnAttente,
  tirageDepuis,
  type TirageEnAttente,
} from './attente-tirage';
import { changerInvitations, changerStatut, etatPartage, publierAvis, signalerPartage } from './etat-partage';
import { enregistrementInvitations, invitationsDepuis } from './invitations';
import type { MutationAcceptee } from './protocole';
import type { ConflitSync } from '../core/synchro/fusion';
import { pousserSnapshot } from './snapshot-local';
import { libelleTable, nomEnregistrement } from './noms-fiches';
import { garderSuppressionEcartee } from './suppressions-ecartees';
import { TABLE_META } from '../core/donnees/base-locale';

// A pull the database would not keep (it failed right after the pull): held here until the next
// cycle writes it down first. Only a window closed in that very moment loses it.
let tirageNonGarde: TirageEnAttente | undefined;

function texteNonVide(valeur: unknown): valeur is string {
  return typeof valeur === 'string' && valeur !== '';
}

// A change the server accepted on the data of before this device's last restore: the restored
// record stays, and the owner sees both in the conflict window. The change leaves the pulled
// bookkeeping in the very step that journals its values and keeps the conflict in the database,
// so that a window closed before the owner chose loses nothing: it is asked again at the next
// start. A deletion of a restored record is not applied (nothing restored disappears unasked).
async function mettreDeCoteAvantRestauration(
  mutation: MutationAcceptee,
  table: Parameters<typeof enregistrer>[0],
): Promise<void> {
  if (mutation.type === 'delete') {
    await ecarterSuppressionAvantRestauration(mutation, table);
    return;
  }
  if (mutation.type !== 'upsert' || !estObjet(mutation.record) || !texteNonVide(mutation.record['id'])) return;
  const id = mutation.record['id'];
  const restaure = await lireParCle<Enregistrement>(table, id);
  const recu = { ...mutation.record, op_uuid: mutation.op_uuid } as Enregistrement;
  if (!restaure) {
    await enregistrer(table, recu, utilisateurDe(mutation), false);
    return;
  }
  const conflit: ConflitSync = { table, id, local: restaure, distant: recu, source: 'wifi', garde: true };
  await journaliser(
    utilisateurDe(mutation),
    'CHANGEMENT_AVANT_RESTAURATION',
    `${table}:${id}`,
    `op=${mutation.op_uuid};valeurs=${JSON.stringify(mutation.record)}`,
    {
      tables: [TABLE_META],
      ecrire: async (transaction) => {
        await retirerDeLAttente(transaction, mutation.op_uuid);
        await garderConflit(transaction, conflit);
      },
    },
  );
  if (fileConflits.liste().some((c) => c.distant.op_uuid === mutation.op_uuid)) return;
  fileConflits.ajouter([conflit]);
}

// A deletion read on the data of before a restore, of a record the restore brought back: the record
// stays, and the owner is told, in the journal (which outlives the window) and on the message line;
// its author is told on their device, by the snapshot. A deletion of a record the restore did not
// hold has nothing to keep.
async function ecarterSuppressionAvantRestauration(
  mutation: MutationAcceptee,
  table: Parameters<typeof enregistrer>[0],
): Promise<void> {
  if (!texteNonVide(mutation.id)) return;
  const restaure = await lireParCle<Enregistrement>(table, mutation.id);
  if (!restaure) return;
  const utilisateur = utilisateurDe(mutation);
  const suppression = {
    op_uuid: mutation.op_uuid,
    utilisateur,
    table,
    id: mutation.id,
    nom: nomEnregistrement(table, restaure),
  };
  await journaliser(
    utilisateur,
    'SUPPRESSION_AVANT_RESTAURATION',
    `${table}:${mutation.id}`,
    `op=${mutation.op_uuid}`,
    {
      tables: [TABLE_META],
      ecrire: async (transaction) => {
        await retirerDeLAttente(transaction, mutation.op_uuid);
        await garderSuppressionEcartee(transaction, suppression);
      },
    },
  );
  const module = libelleTable(table);
  publierAvis(
    `Suppression non appliquée : ${utilisateur} avait supprimé sur son téléphone la fiche « ${suppression.nom} » (${module}) ` +
      'avant la restauration de la sauvegarde. La fiche restaurée est conservée.',
  );
}

const utilisateurDe = (mutation: MutationAcceptee) =>
  texteNonVide(mutation.utilisateur) ? mutation.utilisateur : UTILISATEUR_COLLAB_WIFI;

// True when the change was stored, false when it was skipped. A rejection is a database failure:
// the change stays waiting.
async function appliquerMutation(mutation: MutationAcceptee, generation: number): Promise<boolean> {
  const utilisateur = utilisateurDe(mutation);
  const table = tableDonnees(mutation.table);
  if (table && luAvantRestauration(mutation.generation, generation)) {
    await mettreDeCoteAvantRestauration(mutation, table);
    await oublierMutation(mutation.op_uuid);
    return false;
  }
  const retirer = (transaction: Parameters<typeof retirerDeLAttente>[0]) =>
    retirerDeLAttente(transaction, mutation.op_uuid);
  let appliquee = false;
  if (table && mutation.type === 'upsert' && estObjet(mutation.record) && texteNonVide(mutation.record['id'])) {
    // A phone never saw the reasons of a member's unavailabilities: the stored ones are kept.
    const record = (
      table === TABLE_MEMBRES
        ? avecRaisonsGardees(await lireParCle<Record<string, unknown>>(table, mutation.record['id']), mutation.record)
        : mutation.record
    ) as Parameters<typeof enregistrer>[1];
    const fusion = Array.isArray(mutation.fusion) ? mutation.fusion.filter((c) => typeof c === 'string') : [];
    await enregistrer(
      table,
      { ...record, op_uuid: mutation.op_uuid },
      utilisateur,
      false,
      retirer,
      fusion.length > 0 ? detailFusion(fusion) : undefined,
    );
    appliquee = true;
  } else if (table && mutation.type === 'delete' && texteNonVide(mutation.id)) {
    await supprimer(table, [mutation.id as IdEnregistrement], utilisateur, retirer);
    appliquee = true;
  }
  // Left only when nothing was written: a refused change, or one already stored (same operation).
  await oublierMutation(mutation.op_uuid);
  return appliquee;
}

interface Bilan {
  enregistrements: number;
}

async function appliquerAttente(bilan: Bilan): Promise<void> {
  if (tirageNonGarde) {
    await garderEnAttente(tirageNonGarde);
    tirageNonGarde = undefined;
  }
  // Read first: most cycles have nothing waiting and then write nothing.
  const attente = await lireAttente();
  const generation = attente.mutations.length > 0 ? await lireGeneration() : 0;
  for (const mutation of attente.mutations) {
    if (await appliquerMutation(mutation, generation)) bilan.enregistrements += 1;
  }
  if (attente.comptes_maj !== null && (await stockerComptesEnAttente())) signalerPartage('comptes');
  if (attente.invitations_maj === null) return;
  const invitations = await stockerInvitationsEnAttente(async (transaction, liste) => {
    await transaction.objectStore(TABLE_META).put(enregistrementInvitations(invitationsDepuis(liste)));
  });
  if (invitations !== null) changerInvitations(invitationsDepuis(invitations));
}

// With the server: what waits, then the pull, then the snapshot. Without (at start-up): only what a
// closed window left waiting. Both share one guard, so that no change is ever stored by two at once.
async function cycle(avecServeur: boolean): Promise<void> {
  const bilan: Bilan = { enregistrements: 0 };
  try {
    await appliquerAttente(bilan);
    if (!avecServeur) {
      await remettreConflitsGardes(fileConflits);
      return;
    }
    const brut = await tirerMutationsWifi();
    const tirage = tirageDepuis(brut);
    try {
      if (!estVide(tirage)) await garderEnAttente(tirage);
    } catch (erreur) {
      tirageNonGarde = cumulerTirages(tirageNonGarde ?? tirageDepuis(undefined), tirage);
      throw erreur;
    }
    await appliquerAttente(bilan);
    changerStatut({ ...etatPartage().statut, sessions: brut.sessions, revision: brut.revision });
    await pousserSnapshot();
  } finally {
    if (bilan.enregistrements > 0) signalerPartage('enregistrements');
  }
}

const unique = uneALaFois(cycle);

async function lancerSilencieusement(avecServeur: boolean): Promise<void> {
  try {
    await unique.lancer(avecServeur);
  } catch {
    // Silent: the next cycle starts again from what is still waiting.
  }
}

/** Runs one cycle when sharing is on inside the host; never rejects, never overlaps itself. */
export async function synchroniserServeurWifi(): Promise<void> {
  if (!supportNatif() || !etatPartage().statut.actif) return;
  await lancerSilencieusement(true);
}

/** Stores what a closed window left waiting, without any server (at start-up). */
export function appliquerTiragesEnAttente(): Promise<void> {
  return lancerSilencieusement(false);
}
