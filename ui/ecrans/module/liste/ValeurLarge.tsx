import { champMonetaire } from '../../../core/formatage/classement';
import { enTexte } from '../../../core/formatage/texte';
import type { DefinitionChamp } from '../../../core/modules/types';
import { BadgeStatut } from '../../../kit/BadgeStatut';
import { statutCourt } from '../../../workspace/liste/abreviations';
import { texteCelluleLarge } from '../../../workspace/liste/cellules';
import { TexteMotsLongs } from './TexteMotsLongs';

// A value of the wide table. Where the window leaves the six columns little room, a status shows
// its short form (the full one as its title) and an amount's currency may go under its figure;
// the figure itself never breaks. The stylesheet chooses, by window width.

export function ValeurLarge({
  champ,
  valeur,
  devise,
}: {
  champ: DefinitionChamp | undefined;
  valeur: unknown;
  devise: string;
}) {
  if (champ?.type === 'statut') {
    const complet = enTexte(valeur);
    const court = statutCourt(valeur);
    if (court === complet) return <BadgeStatut statut={valeur} />;
    return (
      <>
        <span class="korvel-statut-long">
          <BadgeStatut statut={valeur} />
        </span>
        <span class="korvel-statut-court">
          <BadgeStatut statut={valeur} texte={court} titre={complet} />
        </span>
      </>
    );
  }
  const texte = texteCelluleLarge(champ, valeur, devise);
  if (!champ || !champMonetaire(champ.cle, champ.type)) return <TexteMotsLongs texte={texte} />;
  const coupure = texte.lastIndexOf(' ');
  return (
    <span class="korvel-montant">
      <span class="korvel-montant-chiffres">{texte.slice(0, coupure)}</span>{' '}
      <span class="korvel-montant-devise">{texte.slice(coupure + 1)}</span>
    </span>
  );
}
