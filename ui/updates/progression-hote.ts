// The host reports a download's progress as window events while the command runs. Their detail
// is outside the page's control, so it is read defensively; a host that sends none leaves the bar
// at the start and end points of the download.
export const EVENEMENT_PROGRESSION_MAJ = 'korvel-maj-progression';

export interface AvancementHote {
  readonly pct: number;
  readonly recuMo: number;
  readonly totalMo: number;
}

const OCTETS_PAR_MO = 1_048_576;
// The host's part of the bar, between the call and its answer.
const PCT_MIN = 20;
const PCT_MAX = 99;

const enMo = (octets: number) => Math.round((octets / OCTETS_PAR_MO) * 10) / 10;

function nombre(valeur: unknown): number {
  return typeof valeur === 'number' && Number.isFinite(valeur) && valeur > 0 ? valeur : 0;
}

/** Bytes received and expected (0 when unknown) as a point of the bar and megabytes. */
export function avancementDepuisOctets(detail: unknown): AvancementHote | undefined {
  if (typeof detail !== 'object' || detail === null) return undefined;
  const { recu_octets: recus, total_octets: total } = detail as Record<string, unknown>;
  const octetsRecus = nombre(recus);
  const octetsTotal = nombre(total);
  const part = octetsTotal > 0 ? Math.min(1, octetsRecus / octetsTotal) : 0;
  return {
    pct: PCT_MIN + Math.floor(part * (PCT_MAX - PCT_MIN)),
    recuMo: enMo(octetsRecus),
    totalMo: enMo(octetsTotal),
  };
}

/** Listens for the host's progress until the returned function is called. */
export function suivreProgressionHote(onAvancement: (avancement: AvancementHote) => void): () => void {
  if (typeof window === 'undefined') return () => undefined;
  const ecouter = (evenement: Event) => {
    const avancement = avancementDepuisOctets((evenement as CustomEvent<unknown>).detail);
    if (avancement) onAvancement(avancement);
  };
  window.addEventListener(EVENEMENT_PROGRESSION_MAJ, ecouter);
  return () => {
    window.removeEventListener(EVENEMENT_PROGRESSION_MAJ, ecouter);
  };
}
