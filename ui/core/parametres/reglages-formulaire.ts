// How tall form inputs are and how far labels sit from them, per profile (phone or desktop) and
// per account, kept in the web view's key-value storage.
import { CLE_FORM_AFFICHAGE, CLE_FORM_AFFICHAGE_ANDROID, clePourCompte } from '../donnees/cles-stockage';
import { ecrireJson, lireJson, stockageParDefaut, type StockageCles } from '../donnees/stockage-local';

export const HAUTEUR_CHAMP_MIN_PX = 40;
export const HAUTEUR_CHAMP_MAX_PX = 56;
export const ESPACEMENT_LIBELLE_MIN_PX = 2;
export const ESPACEMENT_LIBELLE_MAX_PX = 16;
export const VERSION_SCHEMA_REGLAGES = 2;

export const VARIABLE_HAUTEUR_CHAMP = '--korvel-field-height';
export const VARIABLE_ESPACEMENT_LIBELLE = '--korvel-label-gap';

export interface ReglagesFormulaire {
  hauteurChampPx: number;
  espacementLibellePx: number;
}

interface ReglagesStockes extends ReglagesFormulaire {
  personnaliseParUtilisateur: boolean;
  versionSchema: number;
}

export type Profil = 'telephone' | 'bureau';

export const reglagesParDefaut: Readonly<Record<Profil, ReglagesFormulaire>> = {
  bureau: { hauteurChampPx: 44, espacementLibellePx: 8 },
  telephone: { hauteurChampPx: 40, espacementLibellePx: 2 },
};

export function cleProfil(profil: Profil): string {
  return profil === 'telephone' ? CLE_FORM_AFFICHAGE_ANDROID : CLE_FORM_AFFICHAGE;
}

function borner(valeur: unknown, min: number, max: number, defaut: number): number {
  const nombre = typeof valeur === 'number' ? valeur : typeof valeur === 'string' ? Number(valeur) : Number.NaN;
  if (!Number.isFinite(nombre)) return defaut;
  return Math.min(max, Math.max(min, Math.round(nombre)));
}

export function bornerReglages(reglages: Partial<Record<keyof ReglagesFormulaire, unknown>>, profil: Profil) {
  const defauts = reglagesParDefaut[profil];
  return {
    hauteurChampPx: borner(reglages.hauteurChampPx, HAUTEUR_CHAMP_MIN_PX, HAUTEUR_CHAMP_MAX_PX, defauts.hauteurChampPx),
    espacementLibellePx: borner(
      reglages.espacementLibellePx,
      ESPACEMENT_LIBELLE_MIN_PX,
      ESPACEMENT_LIBELLE_MAX_PX,
      defauts.espacementLibellePx,
    ),
  };
}

function lireStockes(
  stockage: StockageCles | undefined,
  profil: Profil,
  idCompte?: string,
): Record<string, unknown> | undefined {
  const cles = idCompte ? [clePourCompte(cleProfil(profil), idCompte), cleProfil(profil)] : [cleProfil(profil)];
  for (const cle of cles) {
    const valeur = lireJson(cle, stockage);
    if (valeur === undefined || valeur === null) continue;
    // Something stored but unreadable gives the defaults rather than the next key's values.
    return typeof valeur === 'object' && !Array.isArray(valeur) ? (valeur as Record<string, unknown>) : {};
  }
  return undefined;
}

function ecrireStockes(
  stockage: StockageCles | undefined,
  profil: Profil,
  stockes: ReglagesStockes,
  idCompte?: string,
): void {
  ecrireJson(cleProfil(profil), stockes, stockage);
  if (idCompte) ecrireJson(clePourCompte(cleProfil(profil), idCompte), stockes, stockage);
}

// The desktop defaults were once written for phones too; unless the user chose them, a phone
// reads them as its own defaults and the correction is stored.
function estAncienDefautBureau(stockes: Record<string, unknown>): boolean {
  const bureau = reglagesParDefaut.bureau;
  return (
    stockes['hauteurChampPx'] === bureau.hauteurChampPx &&
    stockes['espacementLibellePx'] === bureau.espacementLibellePx &&
    stockes['personnaliseParUtilisateur'] !== true
  );
}

export function lireReglagesFormulaire(
  profil: Profil,
  idCompte?: string,
  stockage: StockageCles | undefined = stockageParDefaut(),
): ReglagesFormulaire {
  const stockes = lireStockes(stockage, profil, idCompte);
  if (!stockes) return { ...reglagesParDefaut[profil] };
  if (profil === 'telephone' && estAncienDefautBureau(stockes)) {
    const corriges = { ...reglagesParDefaut.telephone };
    ecrireStockes(
      stockage,
      profil,
      { ...corriges, personnaliseParUtilisateur: false, versionSchema: VERSION_SCHEMA_REGLAGES },
      idCompte,
    );
    return corriges;
  }
  return bornerReglages(stockes, profil);
}

export interface CibleStyle {
  style: Pick<CSSStyleDeclaration, 'setProperty'>;
}

// `choix` says who asked: "utilisateur" when a slider moved (the values are then the user's own and
// are never corrected again), "defauts" when they were reset, "lecture" at start or when the
// account or profile changes (the stored mark is kept).
export type OrigineReglages = 'lecture' | 'utilisateur' | 'defauts';

function personnalise(origine: OrigineReglages, deja: Record<string, unknown> | undefined): boolean {
  if (origine === 'utilisateur') return true;
  if (origine === 'defauts') return false;
  return deja?.['personnaliseParUtilisateur'] === true;
}

export function appliquerReglagesFormulaire(
  reglages: ReglagesFormulaire,
  profil: Profil,
  idCompte?: string,
  origine: OrigineReglages = 'lecture',
  stockage: StockageCles | undefined = stockageParDefaut(),
  cible: CibleStyle | undefined = typeof document === 'undefined' ? undefined : document.documentElement,
): ReglagesFormulaire {
  const bornes = bornerReglages(reglages, profil);
  cible?.style.setProperty(VARIABLE_HAUTEUR_CHAMP, `${bornes.hauteurChampPx}px`);
  cible?.style.setProperty(VARIABLE_ESPACEMENT_LIBELLE, `${bornes.espacementLibellePx}px`);
  const deja = lireStockes(stockage, profil, idCompte);
  ecrireStockes(
    stockage,
    profil,
    {
      ...bornes,
      personnaliseParUtilisateur: personnalise(origine, deja),
      versionSchema: VERSION_SCHEMA_REGLAGES,
    },
    idCompte,
  );
  return bornes;
}
