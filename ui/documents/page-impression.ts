// The printable page: one self-contained HTML document laid out for A4, handed to the system's
// print dialog. Every text of the definition is escaped, attribute values included, so a value
// that looks like markup is printed as the text it is.
import type { DefinitionDocument, EntreeAlignement, PaireFiche, SectionDocument } from './definition';
import { constantesPage, libelleCourtOrientation } from './pages';
import { MARGES_DENSITE } from '../workspace/liste/alignement';
import {
  aUnTableau,
  cachetMontre,
  dateAffichee,
  fonctionSignataire,
  INTRO_SOMME_EN_LETTRES,
  lignesMentions,
  logoMontre,
  nomSignataire,
  signatureMontree,
  TEXTE_SIGNATURE_IMPORTEE,
  TEXTE_SIGNATURE_VIDE,
  texteFaitA,
} from './textes-document';
import { PART_BLEUE_BANDE } from './couleurs';

const ENTITES: Readonly<Record<string, string>> = {
  '&': '&amp;',
  '<': '&lt;',
  '>': '&gt;',
  '"': '&quot;',
  "'": '&#39;',
};

export const echapperHtml = (texte: string): string => texte.replace(/[&<>"']/gu, (c) => ENTITES[c] ?? c);

const STYLE_COMMUN = `
body{margin:0;font-family:Inter,Arial,sans-serif;color:#111318;background:#fff;-webkit-print-color-adjust:exact;print-color-adjust:exact}
.bande{height:5px;margin-bottom:10px;background:linear-gradient(90deg,#1D3F91 0 ${PART_BLEUE_BANDE * 100}%,#E8A808 ${PART_BLEUE_BANDE * 100}% 100%)}
.entete{display:grid;grid-template-columns:1fr auto 1fr;gap:14px;align-items:center;padding-bottom:12px;border-bottom:2px solid #1D3F91;margin-bottom:16px}
.organisme{font-weight:800;color:#1D3F91;font-size:15px}
.logo{max-height:54px;max-width:110px;object-fit:contain}
.mentions{font-size:11.5px;color:#334155;text-align:right;white-space:pre-line}
h1{text-align:center;font-size:16px;text-transform:uppercase;color:#1D3F91;margin:0 0 12px}
.paires{display:grid;gap:8px 10px;margin-bottom:12px}
.paire{border:.75pt solid #CBD5E1;border-radius:5px;padding:6px 9px;background:#F8FAFC;break-inside:avoid}
.paire.large{grid-column:1/-1}
.paire.montant{background:#EEF2FF}
.paire.montant .valeur{font-weight:800;color:#1D3F91;text-align:right}
.libelle{font-size:9.5px;font-weight:700;color:#475569;text-transform:uppercase}
.valeur{font-size:12px;font-weight:600;margin-top:2px}
table{width:100%;table-layout:fixed;border-collapse:collapse;border:1pt solid #64748B}
th,td{overflow-wrap:break-word}
thead{display:table-header-group}
tr{break-inside:avoid}
th{color:#fff;background:#1D3F91;border:.75pt solid #93A8D8}
td{border:.75pt solid #94A3B8}
tbody tr:nth-child(even) td{background:#F8FAFC}
tr.totaux td{font-weight:700;background:#E4E7EC}
.section{margin-top:10px;break-inside:avoid}
.section.simple,.section.juridique{border-radius:6px;padding:8px 10px}
.section.simple{border:.75pt solid #CBD5E1;background:#F8FAFC}
.section.juridique{border:.75pt solid #E8A808;background:#FFFBEB}
.section h2{font-size:12.5px;color:#1D3F91;margin:0 0 4px}
.section p,.section li{font-size:11.5px;line-height:1.45;margin:0 0 4px}
.somme{margin:10px 0;padding:8px 10px;border:.75pt solid #1D3F91;border-radius:5px;background:#EEF2FF;font-size:11.5px}
.signature{width:270px;margin:20px 0 0 auto;text-align:center;font-size:12px;break-inside:avoid}
.fonction{font-weight:700;margin-top:4px}
.images{display:flex;justify-content:center;gap:12px;margin-top:6px}
.images .sig{max-height:66px;max-width:130px}.images .cachet{max-height:76px;max-width:76px}
.importee{font-size:10px;font-style:italic;color:#64748B}
.vide{font-size:11px;color:#64748B;margin:26px 0 34px}
.nom{font-weight:800;color:#1D3F91;margin-top:6px}
.cloture{margin-top:18px;padding-top:8px;border-top:1px solid #CBD5E1;font-size:10.5px;color:#5A6070;display:flex;justify-content:space-between}
`;

const image = (adresse: string | undefined, classe: string, alternative: string) =>
  adresse ? `<img class="${classe}" src="${echapperHtml(adresse)}" alt="${echapperHtml(alternative)}">` : '';

function styleCellule(
  entree: EntreeAlignement | undefined,
  h: string | undefined,
  densite: keyof typeof MARGES_DENSITE,
) {
  const [vertical, horizontal] = MARGES_DENSITE[entree?.pad ?? densite];
  return `text-align:${entree?.h ?? h ?? 'left'};vertical-align:${entree?.v ?? 'middle'};padding:${vertical}px ${horizontal}px`;
}

function tableau(document: DefinitionDocument): string {
  const entetes = document.entetes ?? [];
  const densite = document.densiteTableau ?? 'normal';
  const h = (i: number) => document.alignements?.[i];
  const tete = entetes
    .map(
      (t, i) => `<th style="${styleCellule(document.alignementsEntetes?.[i], h(i), densite)}">${echapperHtml(t)}</th>`,
    )
    .join('');
  const hauteur = document.hauteurLigneMm === undefined ? '' : ` style="height:${String(document.hauteurLigneMm)}mm"`;
  const corps = (document.lignes ?? [])
    .map(
      (ligne, l) =>
        `<tr${hauteur}>${entetes
          .map(
            (_, i) =>
              `<td style="${styleCellule(document.alignementsCellules?.[l]?.[i], h(i), densite)}">${echapperHtml(ligne[i] ?? '')}</td>`,
          )
          .join('')}</tr>`,
    )
    .join('');
  const totaux = document.ligneTotaux
    ? `<tr class="totaux">${entetes
        .map(
          (_, i) =>
            `<td style="${styleCellule(undefined, h(i), densite)}">${echapperHtml(document.ligneTotaux?.[i] ?? '')}</td>`,
        )
        .join('')}</tr>`
    : '';
  return `<table><thead><tr>${tete}</tr></thead><tbody>${corps}${totaux}</tbody></table>`;
}

const paire = (p: PaireFiche) =>
  `<div class="paire${p.pleineLargeur === true ? ' large' : ''}${p.estMontant === true ? ' montant' : ''}"><div class="libelle">${echapperHtml(p.libelle)}</div><div class="valeur">${echapperHtml(p.valeur)}</div></div>`;

function section(s: SectionDocument): string {
  const titre = s.titre ? `<h2>${echapperHtml(s.titre)}</h2>` : '';
  const paragraphes = (s.paragraphes ?? []).map((p) => `<p>${echapperHtml(p)}</p>`).join('');
  const points =
    (s.points?.length ?? 0) > 0
      ? `<ul>${(s.points ?? []).map((p) => `<li>${echapperHtml(p)}</li>`).join('')}</ul>`
      : '';
  return `<div class="section ${s.encadre ?? ''}">${titre}${paragraphes}${points}</div>`;
}

function signature(document: DefinitionDocument): string {
  const { structure } = document;
  const sig = signatureMontree(structure);
  const cachet = cachetMontre(structure);
  const nom = nomSignataire(structure);
  const milieu =
    sig || cachet
      ? `<div class="images">${image(sig, 'sig', 'Signature')}${image(cachet, 'cachet', 'Cachet')}</div><div class="importee">${TEXTE_SIGNATURE_IMPORTEE}</div>`
      : `<div class="vide">${TEXTE_SIGNATURE_VIDE}</div>`;
  return `<div class="signature"><div>${echapperHtml(texteFaitA(document))}</div><div class="fonction">${echapperHtml(fonctionSignataire(structure))}</div>${milieu}${nom ? `<div class="nom">${echapperHtml(nom)}</div>` : ''}</div>`;
}

export function pagePourImpression(document: DefinitionDocument): string {
  const orientation = document.orientation ?? 'portrait';
  const page = constantesPage(orientation);
  const colonnesPaires = orientation === 'landscape' ? 3 : 2;
  const mentions = lignesMentions(document).map(echapperHtml).join('\n');
  const corps = [
    '<div class="bande"></div>',
    `<header class="entete"><div class="organisme">${echapperHtml(document.structure.nomOrganisme)}</div><div>${image(logoMontre(document.structure), 'logo', 'Logo')}</div><div class="mentions">${mentions}</div></header>`,
    `<h1>${echapperHtml(document.titre)}</h1>`,
    (document.pairesFiche?.length ?? 0) > 0
      ? `<div class="paires" style="grid-template-columns:repeat(${colonnesPaires},1fr)">${(document.pairesFiche ?? []).map(paire).join('')}</div>`
      : '',
    aUnTableau(document) ? tableau(document) : '',
    (document.sections ?? []).map(section).join(''),
    document.mentionSommeEnLettres
      ? `<div class="somme"><b>${INTRO_SOMME_EN_LETTRES}</b> ${echapperHtml(document.mentionSommeEnLettres)}.</div>`
      : '',
    document.signable === true ? signature(document) : '',
    `<footer class="cloture"><span>${echapperHtml(document.structure.nomOrganisme)} · ${echapperHtml(dateAffichee(document))}</span><span>${libelleCourtOrientation(orientation)}</span></footer>`,
  ].join('');
  const taille = orientation === 'landscape' ? 'A4 landscape' : 'A4 portrait';
  const police = orientation === 'landscape' ? 11 : 12;
  return `<!doctype html><html lang="fr"><head><meta charset="utf-8"><title>${echapperHtml(document.titre)}</title><style>@page{size:${taille};margin:${page.margeCssMm}mm}${STYLE_COMMUN}table{font-size:${police}px}</style></head><body>${corps}</body></html>`;
}
