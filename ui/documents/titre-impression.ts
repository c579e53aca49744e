// A certificate or the diploma as a printable page: the same letterhead, learner and signature
// as the PDF, in HTML for the print frame. Every inserted text is escaped.
import { adresseSvg, editeurCertificats } from '../core/identite/editeur';
import { BLEU, BORDURE_CLAIRE, OR, PART_BLEUE_BANDE } from './couleurs';
import { echapperHtml } from './page-impression';
import {
  corpsTitre,
  intituleTitre,
  ligneSupport,
  mentionsTitre,
  texteFaitATitre,
  textePourEditeur,
  type TitreOfficiel,
} from './titre-officiel';

const bleu = `${PART_BLEUE_BANDE * 100}%`;

const STYLE = `
body{margin:0;font-family:Inter,Arial,sans-serif;color:#111318;background:#fff;-webkit-print-color-adjust:exact;print-color-adjust:exact}
.bande{height:6px;margin-bottom:12px;background:linear-gradient(90deg,${BLEU} 0 ${bleu},${OR} ${bleu} 100%)}
.entete{display:grid;grid-template-columns:1fr auto 1fr;gap:14px;align-items:center;padding-bottom:10px;border-bottom:2px solid ${BLEU};margin-bottom:18px}
.editeur{font-size:16px;font-weight:800;color:${BLEU}}
.slogan{font-size:11px;font-style:italic;color:#475569}
.support{font-size:11px;color:#334155}
.logo{height:52px}
.mentions{font-size:11.5px;color:#334155;text-align:right}
.mentions b{color:#111318}
h1{font-size:18px;color:${BLEU};text-align:center;margin:8px 0 12px}
.decerne{text-align:center;font-size:12px;color:#5A6070}
.apprenant{text-align:center;font-size:20px;font-weight:800;margin:4px 0 12px}
.corps{font-size:13px;line-height:1.55;max-width:620px;margin:0 auto 22px;text-align:center}
.signature{width:300px;margin-left:auto;border:1px solid ${BORDURE_CLAIRE};border-radius:8px;padding:10px;break-inside:avoid}
.lieu{font-size:11px;color:#475569}
.pour{font-size:10.5px;font-weight:800;color:${BLEU}}
.fonction{font-size:13px;font-weight:900;margin-bottom:6px}
.images{display:flex;gap:10px;align-items:center}
.images .sig{height:68px;max-width:130px}
.images .cachet{width:82px;height:82px}
.trait{height:1.5px;width:80%;background:${OR};margin:6px auto}
.nom{font-size:13px;font-weight:900;color:${BLEU};text-align:center}
`;

export function pageTitrePourImpression(titre: TitreOfficiel): string {
  const e = echapperHtml;
  const [reference, reussite, delivrance] = mentionsTitre(titre).map(e);
  const editeur = editeurCertificats;
  const support = ligneSupport();
  const taille = titre.orientation === 'landscape' ? 'A4 landscape' : 'A4 portrait';
  const corps = `<div class="bande"></div>
<header class="entete">
<div><div class="editeur">${e(editeur.nom)}</div><div class="slogan">${e(editeur.slogan)}</div>${support === undefined ? '' : `<div class="support">${e(support)}</div>`}</div>
<img class="logo" src="${adresseSvg(editeur.logoSvg)}" alt="Logo ${e(editeur.nom)}">
<div class="mentions"><b>${reference}</b><br>${reussite}<br>${delivrance}</div>
</header>
<h1>${e(intituleTitre(titre))}</h1>
<div class="decerne">Décerné à</div>
<div class="apprenant">${e(titre.apprenant)}</div>
<p class="corps">${e(corpsTitre(titre, 'impression'))}</p>
<div class="signature">
<div class="lieu">${e(texteFaitATitre(titre))}</div>
<div class="pour">${e(textePourEditeur())}</div>
<div class="fonction">${e(editeur.signataireTitre)}</div>
<div class="images"><img class="sig" src="${adresseSvg(editeur.signatureSvg)}" alt="Signature"><img class="cachet" src="${adresseSvg(editeur.cachetSvg)}" alt="Cachet"></div>
<div class="trait"></div>
<div class="nom">${e(editeur.signataireNom)}</div>
</div>`;
  return `<!doctype html><html lang="fr"><head><meta charset="utf-8"><title>${e(intituleTitre(titre))}</title><style>@page{size:${taille};margin:12mm}${STYLE}</style></head><body>${corps}</body></html>`;
}
