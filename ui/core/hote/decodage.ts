// The host answers with JSON, and several commands answer with JSON written into a text. The page
// trusts neither blindly: each answer is checked here against the shape its command promises, so
// that callers receive typed values and a host of another version fails loudly, in French.
import type { ValeurJson } from './pont';

export type Decodeur<T> = (valeur: ValeurJson) => T;

// The shapes a key of a command's arguments or answer may take.
export type Forme = 'texte' | 'entier' | 'booleen' | 'liste' | 'liste ou null';
export type Formes = Readonly<Record<string, Forme>>;

type TypeDe<F extends Forme> = F extends 'texte'
  ? string
  : F extends 'entier'
    ? number
    : F extends 'booleen'
      ? boolean
      : F extends 'liste'
        ? ValeurJson[]
        : ValeurJson[] | null;

export type ObjetDe<F extends Formes> = { [Cle in keyof F]: TypeDe<F[Cle]> };

const ACCEPTE: Record<Forme, (valeur: ValeurJson | undefined) => boolean> = {
  texte: (valeur) => typeof valeur === 'string',
  entier: (valeur) => Number.isInteger(valeur),
  booleen: (valeur) => typeof valeur === 'boolean',
  liste: (valeur) => Array.isArray(valeur),
  'liste ou null': (valeur) => valeur === null || Array.isArray(valeur),
};

export class ReponseInattendue extends Error {
  constructor(detail: string) {
    super(`Réponse inattendue de l’hôte natif : ${detail}.`);
  }
}

export const texte: Decodeur<string> = (valeur) => {
  if (typeof valeur !== 'string') throw new ReponseInattendue('un texte était attendu');
  return valeur;
};

// Commands that do something and return nothing answer null; any other answer is not an error.
export const rien: Decodeur<null> = () => null;

/** An object with at least the given keys, each of its shape; other keys are kept as they came. */
export function objet<F extends Formes>(formes: F): Decodeur<ObjetDe<F> & Record<string, ValeurJson>> {
  return (valeur) => {
    if (typeof valeur !== 'object' || valeur === null || Array.isArray(valeur)) {
      throw new ReponseInattendue('un objet était attendu');
    }
    for (const [cle, forme] of Object.entries(formes)) {
      if (!ACCEPTE[forme](valeur[cle])) throw new ReponseInattendue(`« ${cle} » absent ou d’un autre type`);
    }
    // Every key of `formes` was checked just above.
    return valeur as ObjetDe<F> & Record<string, ValeurJson>;
  };
}

/** A JSON object written into a text, as the server and update commands answer. */
export function texteJson<F extends Formes>(formes: F): Decodeur<ObjetDe<F> & Record<string, ValeurJson>> {
  const decoderObjet = objet(formes);
  return (valeur) => {
    let lu: ValeurJson;
    try {
      lu = JSON.parse(texte(valeur)) as ValeurJson;
    } catch (erreur) {
      if (erreur instanceof ReponseInattendue) throw erreur;
      throw new ReponseInattendue('le texte reçu n’est pas du JSON');
    }
    return decoderObjet(lu);
  };
}
