// A training certificate or the diploma: the facts it states and the texts it prints, shared by
// the preview, the PDF and the printed page. Titles are issued in the maker's name, never in the
// name of the user's organisation.
import { editeurCertificats } from '../core/identite/editeur';
import { identiteApplication } from '../core/identite/identite-application';
import type { DefinitionDocument, Orientation } from './definition';

export interface TitreOfficiel {
  readonly nature: 'certificat' | 'diplome';
  readonly apprenant: string;
  /** The module's `nom`; a certificate only. */
  readonly module?: string;
  readonly note?: number;
  readonly reference: string;
  /** "JJ/MM/AAAA". */
  readonly dateReussite: string;
  readonly dateDelivrance: string;
  readonly orientation: Orientation;
}

export type SupportTitre = 'visionneuse' | 'pdf' | 'impression';

export const LIEU_DELIVRANCE = 'Brazzaville';

export const intituleTitre = (titre: TitreOfficiel): string =>
  titre.nature === 'certificat'
    ? 'CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE'
    : `DIPLÔME OFFICIEL ${editeurCertificats.nom} DE FIN DE FORMATION`;

export function corpsTitre(titre: TitreOfficiel, support: SupportTitre): string {
  const { nom, version } = identiteApplication;
  const certifie = `${editeurCertificats.nom} certifie que ${titre.apprenant}`;
  const note = `${titre.note ?? 0}/20`;
  if (titre.nature === 'diplome') {
    return support === 'visionneuse'
      ? `${certifie} a réussi l'intégralité des 5 modules de formation officielle à l'utilisation de ${nom}.`
      : `${certifie} a complété et réussi avec succès l'ensemble des 5 modules de la formation officielle à l'utilisation de l'application métier ${nom} (v${version}).`;
  }
  const module = `« ${titre.module ?? ''} »`;
  if (support === 'visionneuse')
    return `${certifie} a réussi le module ${module} de ${nom} avec la note vérifiée de ${note}.`;
  const seuil = support === 'pdf' ? ' (seuil requis : 14/20)' : '';
  return `${certifie} a réussi avec succès le module ${module} de la formation officielle à l'utilisation de ${nom}, avec la note vérifiée de ${note}${seuil}.`;
}

/** The right-hand block of the letterhead. */
export const mentionsTitre = (titre: TitreOfficiel): readonly [string, string, string] => [
  `Réf. : ${titre.reference}`,
  `Réussite : ${titre.dateReussite}`,
  `Délivré le : ${titre.dateDelivrance}`,
];

export const texteFaitATitre = (titre: TitreOfficiel): string =>
  `Fait à ${LIEU_DELIVRANCE}, le ${titre.dateDelivrance}`;

export const textePourEditeur = (): string => `POUR ${editeurCertificats.nom}`;

export const piedTitre = (): string => `${editeurCertificats.nom} — ${editeurCertificats.slogan}`;

/** The letterhead's support line, absent when the build ships no number. */
export const ligneSupport = (): string | undefined =>
  editeurCertificats.numeroSupport === '' ? undefined : `WhatsApp officiel : ${editeurCertificats.numeroSupport}`;

export const piedTitrePdf = (): string =>
  editeurCertificats.numeroSupport === '' ? piedTitre() : `${piedTitre()} · ${editeurCertificats.numeroSupport}`;

/** The rows of the PDF's summary table. */
export function lignesRecapitulatif(titre: TitreOfficiel): readonly (readonly [string, string])[] {
  const { nom, version } = identiteApplication;
  return [
    ['Application métier', `${nom} (v${version})`],
    titre.nature === 'certificat'
      ? ['Module validé', `${titre.module ?? ''} — Note ${titre.note ?? 0}/20`]
      : ['Parcours validé', 'Intégralité des 5 modules métier'],
    ['Date de réussite / Date de délivrance', `${titre.dateReussite} / ${titre.dateDelivrance}`],
  ];
}

export const nomFichierTitre = (titre: TitreOfficiel): string =>
  `${titre.nature === 'certificat' ? 'Certificat' : 'Diplome'}-${editeurCertificats.nom}-${titre.reference}.pdf`;

/** The plain definition the viewer's frame reads (heading, page count). */
export const definitionApercuTitre = (titre: TitreOfficiel): DefinitionDocument => ({
  titre: intituleTitre(titre),
  reference: titre.reference,
  dateDocument: titre.dateDelivrance,
  structure: { nomOrganisme: editeurCertificats.nom },
  orientation: titre.orientation,
});
