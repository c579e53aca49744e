// The gold card of a verified new version: its digest and size, the install button, and the
// download's progress as the host reports it.
import type { ManifesteMaj } from '../../updates/manifeste';
import type { ProgressionMaj } from '../../updates/installation';
import { BoutonAction } from '../../kit/BoutonAction';
import { Icone } from '../../kit/Icone';

const OCTETS_PAR_MO = 1_048_576;
const LARGEUR_MIN_PCT = 2;
const LARGEUR_MAX_PCT = 100;

// Megabytes with the French decimal comma.
const mo = (nombre: number) => `${String(nombre).replace('.', ',')} Mo`;

function texteQuantite({ recuMo, totalMo }: ProgressionMaj): string {
  if (recuMo <= 0) return '';
  return ` (${mo(recuMo)}${totalMo > 0 ? ` / ${mo(totalMo)}` : ''})`;
}

function BarreProgression({ progression }: { progression: ProgressionMaj }) {
  const largeur = Math.min(LARGEUR_MAX_PCT, Math.max(LARGEUR_MIN_PCT, progression.pct));
  return (
    <div class="korvel-progression-maj">
      <div class="korvel-progression-maj-ligne">
        <span>{progression.etape}</span>
        <span>
          {progression.pct} %{texteQuantite(progression)}
        </span>
      </div>
      <div
        class="korvel-progression-maj-barre"
        role="progressbar"
        aria-label="Progression de la mise à jour"
        aria-valuemin={0}
        aria-valuemax={100}
        aria-valuenow={progression.pct}
      >
        <div class="korvel-progression-maj-rempli" style={{ width: `${largeur}%` }} />
      </div>
    </div>
  );
}

export function CarteNouvelleVersion({
  manifeste,
  installation,
  progression,
  installer,
}: {
  manifeste: ManifesteMaj;
  installation: boolean;
  progression: ProgressionMaj | undefined;
  installer: () => void;
}) {
  const version = manifeste.latest_version ?? '';
  const taille =
    manifeste.size_bytes === undefined
      ? ''
      : ` · Taille : ${mo(Number((manifeste.size_bytes / OCTETS_PAR_MO).toFixed(1)))}`;
  return (
    <section class="korvel-carte korvel-carte-nouvelle-version" aria-labelledby="korvel-titre-nouvelle-version">
      <h2 id="korvel-titre-nouvelle-version">Nouvelle version {version} prête à installer</h2>
      <p>
        Empreinte vérifiée : <code>{(manifeste.sha256_binaire ?? '').trim().slice(0, 16)}…</code>
        {taille}
      </p>
      <div class="korvel-page-actions">
        <BoutonAction
          type="button"
          class="korvel-bouton korvel-bouton-principal"
          enCours={installation}
          onClick={installer}
        >
          <Icone nom="exporter" />
          {installation ? 'Téléchargement sécurisé…' : `Télécharger et installer v${version}`}
        </BoutonAction>
      </div>
      {progression && <BarreProgression progression={progression} />}
    </section>
  );
}
