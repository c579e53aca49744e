// The status line under the lock screen's PIN dots.
import { LONGUEUR_PIN } from '../../core/comptes/secrets';

export function statutPin(longueur: number, verification: boolean, erreur: boolean): string {
  if (verification) return 'Vérification sécurisée…';
  if (erreur) return 'Code PIN erroné — saisissez vos 6 chiffres';
  if (longueur === 0) return 'Saisissez vos 6 chiffres';
  if (longueur < LONGUEUR_PIN) return `Saisie en cours : ${longueur} / 6 chiffres`;
  return '6 / 6 chiffres saisis — prêt à déverrouiller';
}
