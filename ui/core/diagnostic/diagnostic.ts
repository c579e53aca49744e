// The About screen's diagnostic, saved as a small text file: it proves the save path end to end
// (host into Documents, or a browser download) and gives support something to read.
import { texteVersBase64 } from '../hote/base64';
import { enregistrerFichier, type ResultatEnregistrementFichier } from '../hote/enregistrer-fichier';
import { plateformeCourante } from '../hote/pont';
import { identiteApplication } from '../identite/identite-application';
import type { EtatVerification } from './verifications';

export const NOM_FICHIER_DIAGNOSTIC = 'diagnostic-korvel.txt';

export function texteDiagnostic(verifications: Record<string, EtatVerification | undefined>, date: Date): string {
  const lignes = Object.entries(verifications).map(
    ([titre, etat]) => `${titre} : ${etat ? `${etat.ok ? 'OK' : 'ÉCHEC'} · ${etat.texte}` : 'en cours'}`,
  );
  return [
    `${identiteApplication.nom} ${identiteApplication.version}`,
    `Plateforme : ${plateformeCourante()}`,
    `Date : ${date.toISOString()}`,
    ...lignes,
    '',
  ].join('\n');
}

export function enregistrerDiagnostic(texte: string): Promise<ResultatEnregistrementFichier> {
  return enregistrerFichier({
    nomFichier: NOM_FICHIER_DIAGNOSTIC,
    typeMime: 'text/plain;charset=utf-8',
    contenuBase64: texteVersBase64(texte),
  });
}
