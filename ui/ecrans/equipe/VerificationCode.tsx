// Checking by hand a code a collaborator reads out: six digits, nothing else kept.
import { BoutonAction } from '../../kit/BoutonAction';
import { Icone } from '../../kit/Icone';

const CHIFFRES_CODE = 6;

interface ProprietesVerification {
  code: string;
  changer: (code: string) => void;
  enCours: boolean;
  valider: () => void;
}

export function VerificationCode({ code, changer, enCours, valider }: ProprietesVerification) {
  return (
    <section class="korvel-carte" aria-labelledby="korvel-equipe-titre-code">
      <h2 id="korvel-equipe-titre-code">Vérifier un code d'invitation (15 minutes)</h2>
      <form
        class="korvel-equipe-verification"
        onSubmit={(evenement) => {
          evenement.preventDefault();
          valider();
        }}
      >
        <div class="korvel-page-champ">
          <label for="korvel-equipe-code-saisi">Code à 6 chiffres</label>
          <input
            id="korvel-equipe-code-saisi"
            inputMode="numeric"
            autoComplete="off"
            maxLength={CHIFFRES_CODE}
            value={code}
            onInput={(evenement) => {
              const propre = evenement.currentTarget.value.replace(/\D/gu, '').slice(0, CHIFFRES_CODE);
              evenement.currentTarget.value = propre;
              changer(propre);
            }}
          />
        </div>
        <BoutonAction type="submit" class="korvel-bouton" enCours={enCours}>
          <Icone nom="check" />
          Valider l'invitation
        </BoutonAction>
      </form>
    </section>
  );
}
