// Saving a file the interface produced: through the host into the user's Documents, or as a
// download when the page runs in a plain browser.
import { identiteApplication } from '../identite/identite-application';
import { base64VersOctets, octetsVersBase64 } from './base64';
import { appelHote } from './commandes';
import { texteErreur } from '../commun/erreurs';

// Long enough for the browser to have taken the blob over for its download.
export const DELAI_LIBERATION_ADRESSE_MS = 1500;
const DOSSIER_PAR_DEFAUT = 'KORVEL';

export interface DemandeEnregistrementFichier {
  nomFichier: string;
  typeMime: string;
  contenuBase64: string;
  ouvrirApres?: boolean;
}

// Content made as bytes is handed over as bytes: a browser's download takes them as they are, and
// only the host's channel, which carries text, needs them in base64. A backup's file reaches tens
// of megabytes, and a base64 round trip for the download doubled the time and the copies held.
export type DemandeEnregistrementOctets = Omit<DemandeEnregistrementFichier, 'contenuBase64'> & {
  octets: Uint8Array<ArrayBuffer>;
};

type Demande = DemandeEnregistrementFichier | DemandeEnregistrementOctets;

export type ResultatEnregistrementFichier =
  { ok: true; chemin: string; message: string } | { ok: false; message: string };

// The name of the application's folder in Documents, reduced to characters every file system takes.
export function nomDossierApplication(nom: string = identiteApplication.nom): string {
  const propre = nom
    .normalize('NFD')
    .replace(/\p{M}/gu, '')
    .replace(/[^A-Za-z0-9 _-]/g, '')
    .trim();
  return propre === '' ? DOSSIER_PAR_DEFAUT : propre;
}

export function enregistrerFichier(demande: DemandeEnregistrementFichier): Promise<ResultatEnregistrementFichier> {
  return enregistrer(demande);
}

export function enregistrerOctets(demande: DemandeEnregistrementOctets): Promise<ResultatEnregistrementFichier> {
  return enregistrer(demande);
}

async function enregistrer(demande: Demande): Promise<ResultatEnregistrementFichier> {
  const appeler = appelHote();
  if (!appeler) return telecharger(demande);
  try {
    const chemin = await appeler('enregistrer_fichier_local', {
      dossierApp: nomDossierApplication(),
      nomFichier: demande.nomFichier,
      contenuBase64: 'octets' in demande ? octetsVersBase64(demande.octets) : demande.contenuBase64,
      ouvrirApres: demande.ouvrirApres ?? false,
    });
    return { ok: true, chemin, message: `Fichier enregistré dans : ${chemin}` };
  } catch (erreur) {
    return { ok: false, message: `Échec d'enregistrement Windows : ${texteErreur(erreur)}` };
  }
}

function telecharger(demande: Demande): ResultatEnregistrementFichier {
  const { nomFichier, typeMime } = demande;
  let adresse: string | undefined;
  try {
    const octets = 'octets' in demande ? demande.octets : base64VersOctets(demande.contenuBase64);
    const blob = new Blob([octets], { type: typeMime });
    adresse = URL.createObjectURL(blob);
    const lien = document.createElement('a');
    lien.href = adresse;
    lien.download = nomFichier;
    lien.style.display = 'none';
    document.body.appendChild(lien);
    lien.click();
    lien.remove();
    return { ok: true, chemin: nomFichier, message: `Fichier « ${nomFichier} » téléchargé.` };
  } catch (erreur) {
    return { ok: false, message: `Échec du téléchargement : ${texteErreur(erreur)}` };
  } finally {
    if (adresse !== undefined) {
      const aLiberer = adresse;
      setTimeout(() => {
        URL.revokeObjectURL(aLiberer);
      }, DELAI_LIBERATION_ADRESSE_MS);
    }
  }
}
