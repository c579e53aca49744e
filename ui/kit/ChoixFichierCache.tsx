import type { InputHTMLAttributes, Ref } from 'preact';

// A file chooser kept out of sight, opened by a visible button of the screen. The choice is
// emptied at once, so that choosing the same file again is a change too.

type ProprietesChamp = Omit<InputHTMLAttributes, 'type' | 'hidden' | 'onChange' | 'ref'>;

export interface ProprietesChoixFichierCache extends ProprietesChamp {
  readonly choix: Ref<HTMLInputElement>;
  readonly surFichier: (fichier: File) => void;
}

export function ChoixFichierCache({ choix, surFichier, ...autres }: ProprietesChoixFichierCache) {
  return (
    <input
      {...autres}
      ref={choix}
      type="file"
      hidden
      onChange={(evenement) => {
        const fichier = evenement.currentTarget.files?.[0];
        evenement.currentTarget.value = '';
        if (fichier) surFichier(fichier);
      }}
    />
  );
}
