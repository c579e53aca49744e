// Every host command the page calls, with the arguments it takes and the answer it gives. Call
// sites go through `appelHote`, so a misspelt name, a missing argument or a misread answer is a
// type error here rather than a surprise in the window.
import { rien, texte, texteJson, type Decodeur, type Formes, type ObjetDe } from './decodage';
import { pontHote, type ValeurJson } from './pont';

interface Commande<A extends Formes, R> {
  readonly arguments: A;
  readonly reponse: Decodeur<R>;
}

const commande = <A extends Formes, R>(args: A, reponse: Decodeur<R>): Commande<A, R> => ({
  arguments: args,
  reponse,
});

// `StatutServeurWifi`: the local network server's status, answered by its start and status commands.
const statutServeurWifi = {
  actif: 'booleen',
  ip: 'texte',
  port: 'entier',
  url_base: 'texte',
  sessions: 'liste',
  revision: 'entier',
} as const;

export const commandesHote = {
  enregistrer_fichier_local: commande(
    { dossierApp: 'texte', nomFichier: 'texte', contenuBase64: 'texte', ouvrirApres: 'booleen' },
    texte,
  ),
  ouvrir_url_externe: commande({ url: 'texte' }, rien),
  // Prints a self-contained page on A4 after the user chose a printer: "imprime", or "annule"
  // when the user closed the dialog.
  imprimer_page: commande({ html: 'texte', orientation: 'texte' }, texte),
  // The same for a PDF the page wrote, printed page for page; `titre` names it in the print queue.
  imprimer_pdf: commande({ contenuBase64: 'texte', orientation: 'texte', titre: 'texte' }, texte),

  demarrer_serveur_wifi: commande({ port: 'entier', snapshotJson: 'texte' }, texteJson(statutServeurWifi)),
  arreter_serveur_wifi: commande({}, rien),
  etat_serveur_wifi: commande({}, texteJson(statutServeurWifi)),
  maj_snapshot_wifi: commande({ snapshotJson: 'texte' }, texteJson({ ok: 'booleen', revision: 'entier' })),
  // `TirageWifi`: the changes queued by secondary devices since the last pull.
  tirer_mutations_wifi: commande(
    {},
    texteJson({
      mutations: 'liste',
      comptes_maj: 'liste ou null',
      invitations_maj: 'liste ou null',
      sessions: 'liste',
      revision: 'entier',
    }),
  ),
  revoquer_session_wifi: commande({ token: 'texte' }, rien),

  // The update manifest as the maker's server answered it; a failed exchange is status 0 with its reason.
  verifier_manifeste_maj_http: commande(
    { url: 'texte' },
    texteJson({ status: 'entier', body: 'texte', error: 'texte' }),
  ),
  // Downloads the installer, checks its digest and starts it; every failure is a French rejection.
  telecharger_et_lancer_maj_exe: commande(
    { url: 'texte', nomFichier: 'texte', sha256Attendu: 'texte' },
    texteJson({ ok: 'booleen', path: 'texte', sha256: 'texte', message: 'texte' }),
  ),
} satisfies Record<string, Commande<Formes, unknown>>;

export type NomCommande = keyof typeof commandesHote;
type CommandeDe<N extends NomCommande> = (typeof commandesHote)[N];
export type ArgumentsDe<N extends NomCommande> = ObjetDe<CommandeDe<N>['arguments']>;
export type ReponseDe<N extends NomCommande> = ReturnType<CommandeDe<N>['reponse']>;
export type StatutServeurWifi = ReponseDe<'etat_serveur_wifi'>;

export type AppelHote = <N extends NomCommande>(nom: N, args: ArgumentsDe<N>) => Promise<ReponseDe<N>>;

/**
 * The typed call into the host, or undefined when the page runs in a plain browser. The answer
 * may come at once or long after (a download runs for minutes): it is awaited either way. A
 * rejection carries the host's French text; an answer of the wrong shape is a rejection too.
 */
export function appelHote(): AppelHote | undefined {
  const invoquer = pontHote();
  if (!invoquer) return undefined;
  // Seen through this type, the entry of name N is known to decode N's answer.
  const decodeurs: { readonly [N in NomCommande]: { readonly reponse: Decodeur<ReponseDe<N>> } } = commandesHote;
  return async (nom, args) => {
    const reponse: ValeurJson = await invoquer(nom, args);
    return decodeurs[nom].reponse(reponse);
  };
}
