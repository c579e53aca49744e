// The card that creates a collaborator with an initial password and PIN, and its first invitation.
import { CHOIX_ROLES_COLLABORATEUR, type Role } from '../../core/comptes/roles';
import { nettoyerPin } from '../../core/comptes/secrets';
import type { SaisieCollaborateur } from '../../team/collaborateurs';
import { BoutonAction } from '../../kit/BoutonAction';
import { Icone } from '../../kit/Icone';

export type SaisieFormulaire = SaisieCollaborateur & { reseau: string };

interface ProprietesFormulaire {
  saisie: SaisieFormulaire;
  changer: (modification: Partial<SaisieFormulaire>) => void;
  enCours: boolean;
  creer: () => void;
}

type CleTexte = 'nomComplet' | 'identifiant' | 'motDePasse' | 'telephone' | 'reseau';

export function FormulaireCollaborateur({ saisie, changer, enCours, creer }: ProprietesFormulaire) {
  const champ = (cle: CleTexte, libelle: string, type = 'text', placeholder?: string) => (
    <div class="korvel-page-champ">
      <label for={`korvel-equipe-${cle}`}>{libelle}</label>
      <input
        id={`korvel-equipe-${cle}`}
        type={type}
        value={saisie[cle]}
        placeholder={placeholder}
        autoComplete="off"
        onInput={(evenement) => {
          changer({ [cle]: evenement.currentTarget.value });
        }}
      />
    </div>
  );
  return (
    <section class="korvel-carte" aria-labelledby="korvel-equipe-titre-creation">
      <h2 id="korvel-equipe-titre-creation">Créer un collaborateur & générer son invitation (15 min)</h2>
      <form
        class="korvel-page-formulaire"
        onSubmit={(evenement) => {
          evenement.preventDefault();
          creer();
        }}
      >
        {champ('nomComplet', 'Nom complet *')}
        {champ('identifiant', 'Identifiant *')}
        <div class="korvel-page-champ">
          <label for="korvel-equipe-pin">PIN (6 chiffres) *</label>
          <input
            id="korvel-equipe-pin"
            type="password"
            inputMode="numeric"
            autoComplete="off"
            maxLength={6}
            value={saisie.pin}
            onInput={(evenement) => {
              const propre = nettoyerPin(evenement.currentTarget.value);
              evenement.currentTarget.value = propre;
              changer({ pin: propre });
            }}
          />
        </div>
        {champ('motDePasse', 'Mot de passe *', 'password', '6 caractères min.')}
        {champ('telephone', 'N° WhatsApp', 'tel')}
        <div class="korvel-page-champ">
          <label for="korvel-equipe-role">Rôle</label>
          <select
            id="korvel-equipe-role"
            value={saisie.role}
            onChange={(evenement) => {
              changer({ role: evenement.currentTarget.value as Role });
            }}
          >
            {CHOIX_ROLES_COLLABORATEUR.map((choix) => (
              <option key={choix.role} value={choix.role}>
                {choix.libelle}
              </option>
            ))}
          </select>
        </div>
        {champ('reseau', 'Nom Wi-Fi')}
        <div class="korvel-page-pleine-largeur">
          <BoutonAction type="submit" class="korvel-bouton korvel-bouton-principal" enCours={enCours}>
            <Icone nom="ajouter" />
            Créer collaborateur & invitation 15 min
          </BoutonAction>
        </div>
      </form>
    </section>
  );
}
