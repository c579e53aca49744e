// "Troupe": the time a member needs to go from one place to another between two calls. Every
// person clash check (the form, the agenda, the member's page, a new series) reads it.
import { useState } from 'preact/hooks';
import { bornerTampon, TAMPON_DEPLACEMENT_MAX_MINUTES, type Structure } from '../../core/parametres/structure';
import { BoutonAction } from '../../kit/BoutonAction';
import { useActionUnique } from '../../kit/useActionUnique';

export const MESSAGE_TAMPON_ENREGISTRE = 'Temps de trajet enregistré.';
export const MESSAGE_TAMPON_INVALIDE = `Indiquez un nombre entier de minutes entre 0 et ${String(TAMPON_DEPLACEMENT_MAX_MINUTES)}.`;

interface ProprietesSectionTroupe {
  structure: Structure;
  enregistrer: (structure: Structure, message: string) => Promise<void>;
  signaler: (message: string) => void;
}

export function SectionTroupe({ structure, enregistrer, signaler }: ProprietesSectionTroupe) {
  const [saisie, setSaisie] = useState(String(structure.tamponDeplacementMinutes));
  const sauvegarde = useActionUnique(async () => {
    const minutes = Number(saisie.trim());
    if (saisie.trim() === '' || !Number.isInteger(minutes) || bornerTampon(minutes) !== minutes) {
      signaler(MESSAGE_TAMPON_INVALIDE);
      return;
    }
    await enregistrer({ ...structure, tamponDeplacementMinutes: minutes }, MESSAGE_TAMPON_ENREGISTRE);
  });
  return (
    <section class="korvel-carte" aria-labelledby="korvel-titre-troupe">
      <h2 id="korvel-titre-troupe">Troupe</h2>
      <form
        class="korvel-page-formulaire"
        onSubmit={(evenement) => {
          evenement.preventDefault();
          sauvegarde.lancer();
        }}
      >
        <div class="korvel-page-champ">
          <label for="korvel-reglage-tampon">Temps de trajet entre deux lieux (minutes)</label>
          <input
            id="korvel-reglage-tampon"
            type="number"
            inputMode="numeric"
            min={0}
            max={TAMPON_DEPLACEMENT_MAX_MINUTES}
            step={1}
            value={saisie}
            aria-describedby="korvel-aide-tampon"
            onInput={(evenement) => {
              setSaisie(evenement.currentTarget.value);
            }}
          />
          <p id="korvel-aide-tampon" class="korvel-page-doux">
            Un membre convoqué à deux endroits le même jour doit disposer de ce temps entre la fin d'une convocation et
            le début de la suivante ; sinon un conflit est signalé.
          </p>
        </div>
        <div class="korvel-page-actions korvel-page-pleine-largeur">
          <BoutonAction type="submit" class="korvel-bouton korvel-bouton-principal" enCours={sauvegarde.enCours}>
            Enregistrer le temps de trajet
          </BoutonAction>
        </div>
      </form>
    </section>
  );
}
