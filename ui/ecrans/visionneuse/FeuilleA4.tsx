import type { CSSProperties } from 'preact';
import type { DefinitionDocument, EntreeAlignement, PaireFiche } from '../../documents/definition';
import { constantesPage, libelleCourtOrientation, libelleOrientation } from '../../documents/pages';
import type { PageApercu } from '../../documents/pagination';
import {
  aUnTableau,
  cachetMontre,
  fonctionSignataire,
  INTRO_SOMME_EN_LETTRES,
  lignesMentions,
  lignesOrganisme,
  logoMontre,
  nomSignataire,
  signatureMontree,
  TEXTE_SIGNATURE_IMPORTEE,
  TEXTE_SIGNATURE_VIDE,
  texteFaitA,
} from '../../documents/textes-document';
import { MARGES_DENSITE } from '../../workspace/liste/alignement';

// One A4 sheet of the preview, drawn at its real size (96 px per inch); the viewer scales it.

function styleCellule(
  entree: EntreeAlignement | undefined,
  defaut: string | undefined,
  densite: keyof typeof MARGES_DENSITE,
): CSSProperties {
  const [vertical, horizontal] = MARGES_DENSITE[entree?.pad ?? densite];
  return {
    textAlign: entree?.h ?? defaut ?? 'left',
    verticalAlign: entree?.v ?? 'middle',
    padding: `${vertical}px ${horizontal}px`,
  };
}

function Paire({ paire }: { paire: PaireFiche }) {
  const classes = ['korvel-a4-paire'];
  if (paire.estMontant === true) classes.push('montant');
  if (paire.pleineLargeur === true) classes.push('large');
  return (
    <div class={classes.join(' ')}>
      <div class="korvel-a4-paire-libelle">{paire.libelle}</div>
      <div class="korvel-a4-paire-valeur">{paire.valeur}</div>
    </div>
  );
}

function Tableau({ document, page }: { document: DefinitionDocument; page: PageApercu }) {
  const entetes = document.entetes ?? [];
  const densite = document.densiteTableau ?? 'normal';
  const defaut = (i: number) => document.alignements?.[i];
  return (
    <table class="korvel-a4-tableau">
      <thead>
        <tr>
          {entetes.map((texte, i) => (
            <th key={i} style={styleCellule(document.alignementsEntetes?.[i], defaut(i), densite)}>
              {texte}
            </th>
          ))}
        </tr>
      </thead>
      <tbody>
        {page.lignes.map((ligne, l) => (
          <tr key={page.premiereLigne + l}>
            {entetes.map((_, i) => (
              <td
                key={i}
                style={styleCellule(document.alignementsCellules?.[page.premiereLigne + l]?.[i], defaut(i), densite)}
              >
                {ligne[i] ?? ''}
              </td>
            ))}
          </tr>
        ))}
        {page.derniere && document.ligneTotaux && (
          <tr class="korvel-a4-totaux">
            {entetes.map((_, i) => (
              <td key={i} style={styleCellule(undefined, defaut(i) ?? (i === 0 ? 'left' : 'right'), densite)}>
                {document.ligneTotaux?.[i] ?? ''}
              </td>
            ))}
          </tr>
        )}
      </tbody>
    </table>
  );
}

function Signature({ document }: { document: DefinitionDocument }) {
  const { structure } = document;
  const signature = signatureMontree(structure);
  const cachet = cachetMontre(structure);
  const nom = nomSignataire(structure);
  return (
    <div class="korvel-a4-signature">
      <div class="korvel-a4-fait-a">{texteFaitA(document)}</div>
      <div class="korvel-a4-fonction">{fonctionSignataire(structure)}</div>
      {signature || cachet ? (
        <>
          <div class="korvel-a4-images">
            {signature && <img class="signature" src={signature} alt="Signature" />}
            {cachet && <img class="cachet" src={cachet} alt="Cachet" />}
          </div>
          <div class="korvel-a4-importee">{TEXTE_SIGNATURE_IMPORTEE}</div>
        </>
      ) : (
        <div class="korvel-a4-signature-vide">{TEXTE_SIGNATURE_VIDE}</div>
      )}
      {nom && <div class="korvel-a4-signataire">{nom}</div>}
    </div>
  );
}

export function FeuilleA4({ document, page }: { document: DefinitionDocument; page: PageApercu }) {
  const orientation = document.orientation ?? 'portrait';
  const constantes = constantesPage(orientation);
  const logo = logoMontre(document.structure);
  const [nom, ...niveaux] = lignesOrganisme(document.structure);
  const tableau = aUnTableau(document);
  const format = orientation === 'landscape' ? '(297 × 210 mm)' : '(210 × 297 mm)';
  const sousTitre =
    document.sousTitre ??
    `Format ${libelleOrientation(orientation)} ${format}${tableau ? ` · ${(document.entetes ?? []).length} colonnes` : ''}`;
  return (
    <article
      class={`korvel-a4 ${orientation}`}
      style={{ width: `${constantes.largeurApercuPx}px`, minHeight: `${constantes.hauteurApercuPx}px` }}
      aria-label={`Page ${page.numero} sur ${page.total}`}
    >
      <div class="korvel-a4-bande" aria-hidden="true" />
      <header class="korvel-a4-entete">
        <div>
          <div class="korvel-a4-organisme">{nom}</div>
          {niveaux.map((ligne, i) => (
            <div key={i} class="korvel-a4-niveau">
              {ligne}
            </div>
          ))}
        </div>
        <div class="korvel-a4-logo">{logo && <img src={logo} alt="Logo" />}</div>
        <div class="korvel-a4-mentions">
          {[...lignesMentions(document), `Format : ${libelleCourtOrientation(orientation)}`].join('\n')}
        </div>
      </header>
      <h2 class="korvel-a4-titre">{document.titre}</h2>
      <p class="korvel-a4-sous-titre">{sousTitre}</p>
      {(document.pairesFiche?.length ?? 0) > 0 && (
        <div class="korvel-a4-paires">
          {(document.pairesFiche ?? []).map((paire, i) => (
            <Paire key={i} paire={paire} />
          ))}
        </div>
      )}
      {tableau && <Tableau document={document} page={page} />}
      {page.derniere && document.mentionSommeEnLettres && (
        <div class="korvel-a4-somme">
          <b>{INTRO_SOMME_EN_LETTRES}</b> {document.mentionSommeEnLettres}.
        </div>
      )}
      {(document.sections ?? []).map((section, i) => (
        <section key={i} class={`korvel-a4-section ${section.encadre ?? ''}`}>
          {section.titre && <h3>{section.titre}</h3>}
          {(section.paragraphes ?? []).map((paragraphe, p) => (
            <p key={p}>{paragraphe}</p>
          ))}
          {(section.points?.length ?? 0) > 0 && (
            <ul>
              {(section.points ?? []).map((point, p) => (
                <li key={p}>{point}</li>
              ))}
            </ul>
          )}
        </section>
      ))}
      {page.derniere && document.signable === true && <Signature document={document} />}
      <footer class="korvel-a4-pied">
        <span>{document.structure.nomOrganisme}</span>
        <b>
          {libelleCourtOrientation(orientation)} · Page {page.numero} sur {page.total}
        </b>
      </footer>
    </article>
  );
}
