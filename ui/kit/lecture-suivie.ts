// A read started by an effect hands its result on only while the screen that asked is still the
// one shown: a late answer for a closed screen, or for an older request, is dropped.

/** Returns the effect's clean-up, which drops whatever the read still brings. */
export function suivreLecture<T>(
  lecture: Promise<T>,
  lu: (valeur: T) => void,
  echoue: (erreur: unknown) => void,
): () => void {
  let actif = true;
  lecture.then(
    (valeur) => {
      if (actif) lu(valeur);
    },
    (erreur: unknown) => {
      if (actif) echoue(erreur);
    },
  );
  return () => {
    actif = false;
  };
}
