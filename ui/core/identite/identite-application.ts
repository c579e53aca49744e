// The application's identity. Name, version and package identifier come from the build identity
// that the host also reads, so the window title, the database name and the update checks can
// never disagree about which product and version this is.
import { identiteConstruction } from './identite-construction';

export interface IdentiteApplication {
  readonly nom: string;
  readonly finalite: string;
  readonly identifiantPaquet: string;
  readonly version: string;
  readonly codeCourt: string;
}

export const identiteApplication: IdentiteApplication = {
  nom: identiteConstruction.nomProduit,
  finalite:
    "Metteur en scène ou directeur d'une troupe de théâtre, montant des pièces, répétant et tournant dans les centres culturels et les quartiers : répertoire des pièces et distribution des comédiens, planning des répétitions et filages, tournées dans les centres culturels, festivals et écoles, inventaire des costumes, décors et projecteurs, ainsi que la billetterie, les cachets et les subventions.",
  identifiantPaquet: identiteConstruction.identifiantBundle,
  version: identiteConstruction.version,
  codeCourt: 'THE',
};
