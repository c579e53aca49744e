// What a secondary device's strip says of its link with the main device: reached or not, how many
// of the user's changes wait, and when the main device last answered. It never says "à jour"
// while a change waits: a user who reads it then closes the page would lose that change.
export interface EtatEchange {
  readonly connecte: boolean;
  readonly enAttente: number;
  // ISO text of the last answer from the main device, if any.
  readonly dernierEchange: string | undefined;
}

const deuxChiffres = (n: number) => String(n).padStart(2, '0');

// Local time of the device, "HH:MM", and the date "JJ/MM/AAAA" when it is not today's.
export function momentEchange(iso: string, maintenant: Date): string {
  const moment = new Date(iso);
  if (Number.isNaN(moment.getTime())) return '';
  const heure = `${deuxChiffres(moment.getHours())}:${deuxChiffres(moment.getMinutes())}`;
  const memeJour = moment.toDateString() === maintenant.toDateString();
  if (memeJour) return heure;
  const date = `${deuxChiffres(moment.getDate())}/${deuxChiffres(moment.getMonth() + 1)}/${String(moment.getFullYear())}`;
  return `${date} ${heure}`;
}

export function resumeEchange(etat: EtatEchange, maintenant: Date): string {
  const lien = etat.connecte ? 'Connecté au Wi-Fi équipe' : 'Hors ligne (brouillons locaux actifs)';
  const attente =
    etat.enAttente === 0
      ? etat.connecte
        ? 'à jour'
        : 'aucun changement en attente'
      : `${String(etat.enAttente)} ${etat.enAttente === 1 ? 'changement en attente' : 'changements en attente'} d’envoi`;
  const moment = etat.dernierEchange ? momentEchange(etat.dernierEchange, maintenant) : '';
  const dernier = moment === '' ? 'aucun échange encore' : `dernier échange ${moment}`;
  return `${lien} · ${attente} · ${dernier}`;
}
