// "Identité": the organisation's name, country and currency, signature block and letterhead
// mentions. Every keystroke is used at once; "Enregistrer l'identité" stores it.
import type { ComponentChildren } from 'preact';
import { libellePays, pays } from '../../core/parametres/pays';
import { choisirPays, type Structure } from '../../core/parametres/structure';
import { useState } from 'preact/hooks';
import { BoutonAction } from '../../kit/BoutonAction';
import { DialogueConfirmation } from '../../kit/DialogueConfirmation';
import { useActionUnique } from '../../kit/useActionUnique';

export const MESSAGE_IDENTITE_ENREGISTREE = 'Identité et préférences documentaires enregistrées.';

type ChampTexte = 'nomOrganisme' | 'villeSignature' | 'signataireFonction' | 'signataireNom' | 'mentionsDroite';

interface ProprietesSectionIdentite {
  structure: Structure;
  surStructure: (structure: Structure) => void;
  enregistrer: (structure: Structure, message: string) => Promise<void>;
}

function Champ({ id, libelle, children }: { id: string; libelle: string; children: ComponentChildren }) {
  return (
    <div class="korvel-page-champ">
      <label for={id}>{libelle}</label>
      {children}
    </div>
  );
}

// Amounts are stored as bare figures: another currency relabels every one of them, it converts none.
const texteChangementDevise = (ancienne: string, nouvelle: string) =>
  `Tous les montants déjà saisis s'afficheront en ${nouvelle} au lieu de ${ancienne}, sans aucune conversion : 400 000 ${ancienne} deviendra 400 000 ${nouvelle}.`;

export function SectionIdentite({ structure, surStructure, enregistrer }: ProprietesSectionIdentite) {
  const [paysPropose, setPaysPropose] = useState<Structure>();
  const sauvegarde = useActionUnique(() => enregistrer(structure, MESSAGE_IDENTITE_ENREGISTREE));
  const texte = (cle: ChampTexte, id: string, libelle: string) => (
    <Champ id={id} libelle={libelle}>
      <input
        id={id}
        type="text"
        value={structure[cle]}
        onInput={(evenement) => {
          surStructure({ ...structure, [cle]: evenement.currentTarget.value });
        }}
      />
    </Champ>
  );
  return (
    <section class="korvel-carte" aria-labelledby="korvel-titre-identite">
      <h2 id="korvel-titre-identite">Identité de votre entreprise et documents A4</h2>
      <form
        class="korvel-page-formulaire"
        onSubmit={(evenement) => {
          evenement.preventDefault();
          sauvegarde.lancer();
        }}
      >
        {texte('nomOrganisme', 'korvel-reglage-nom', 'Entreprise *')}
        <Champ id="korvel-reglage-pays" libelle="Pays & devise">
          <select
            id="korvel-reglage-pays"
            value={structure.paysCode}
            onChange={(evenement) => {
              const nouvelle = choisirPays(structure, evenement.currentTarget.value);
              if (nouvelle.devise === structure.devise) surStructure(nouvelle);
              else setPaysPropose(nouvelle);
            }}
          >
            {pays.map((entree) => (
              <option key={entree.code} value={entree.code}>
                {libellePays(entree)}
              </option>
            ))}
          </select>
        </Champ>
        {texte('villeSignature', 'korvel-reglage-ville', 'Ville signature')}
        {texte('signataireFonction', 'korvel-reglage-fonction', 'Fonction')}
        {texte('signataireNom', 'korvel-reglage-signataire', 'Signataire')}
        <Champ id="korvel-reglage-mentions" libelle="Mentions en-tête A4">
          <textarea
            id="korvel-reglage-mentions"
            rows={3}
            value={structure.mentionsDroite}
            onInput={(evenement) => {
              surStructure({ ...structure, mentionsDroite: evenement.currentTarget.value });
            }}
          />
        </Champ>
        <div class="korvel-page-actions korvel-page-pleine-largeur">
          <BoutonAction type="submit" class="korvel-bouton korvel-bouton-principal" enCours={sauvegarde.enCours}>
            Enregistrer l'identité
          </BoutonAction>
        </div>
      </form>
      {paysPropose && (
        <DialogueConfirmation
          titre="Changer la devise des montants ?"
          libelleConfirmer="Changer de pays"
          annuler={() => {
            setPaysPropose(undefined);
          }}
          confirmer={() => {
            surStructure(paysPropose);
            setPaysPropose(undefined);
          }}
        >
          {texteChangementDevise(structure.devise, paysPropose.devise)}
        </DialogueConfirmation>
      )}
    </section>
  );
}
