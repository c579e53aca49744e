import { useEffect, useMemo, useState } from 'preact/hooks';
import { EVENEMENT_RETOUR_MODULE } from '../../core/commun/evenements-retour';
import './ecran.css';
import { creerControleurEcran, type ControleurEcran } from './controleur-ecran';
import type { EntreesEcran } from './etat-ecran';
import { defilementFenetre } from './defilement-fenetre';
import { LigneMessage } from '../../kit/LigneMessage';
import { VueListe } from './liste/VueListe';
import { VueFiche } from './fiche/VueFiche';
import { Formulaire } from './formulaire/Formulaire';
import { DialogueSuppression, DialogueQuitter } from './Dialogues';

// One module's screen: list, record view and form, driven by the module definition.

export const LARGEUR_TELEPHONE = 640;

const estTelephone = () => window.innerWidth < LARGEUR_TELEPHONE;

function annulerParClavier(evenement: KeyboardEvent): boolean {
  const cible = evenement.target;
  const dansUnChamp =
    cible instanceof HTMLElement &&
    (cible.isContentEditable || ['INPUT', 'TEXTAREA', 'SELECT'].includes(cible.tagName));
  return (
    (evenement.ctrlKey || evenement.metaKey) &&
    !evenement.shiftKey &&
    evenement.key.toLowerCase() === 'z' &&
    !dansUnChamp
  );
}

export type ProprietesEcranModule = EntreesEcran;

function useControleur(entrees: ProprietesEcranModule): ControleurEcran {
  const controleur = useMemo(
    () => creerControleurEcran(entrees, { defilement: defilementFenetre }, estTelephone()),
    // The controller lives as long as the screen; later inputs reach it below.
    [],
  );
  const [, setVersion] = useState(0);
  useEffect(() => {
    const rafraichir = () => {
      setVersion((version) => version + 1);
    };
    const desabonner = controleur.abonner(rafraichir);
    // A load may have ended between the first render and this subscription.
    rafraichir();
    const redimensionner = () => {
      controleur.definirTelephone(estTelephone());
    };
    window.addEventListener('resize', redimensionner);
    // The shell's back action closes the screen's own sheet, dialog or sub-view before leaving it.
    const surRetour = (evenement: Event) => {
      if (controleur.retour()) evenement.preventDefault();
    };
    window.addEventListener(EVENEMENT_RETOUR_MODULE, surRetour);
    // Ctrl+Z undoes the last deletion while its notice shows; inside a field it stays the field's.
    const surTouche = (evenement: KeyboardEvent) => {
      if (!annulerParClavier(evenement) || !controleur.etat().suppressionAnnulable) return;
      evenement.preventDefault();
      void controleur.annulerDerniereSuppression();
    };
    window.addEventListener('keydown', surTouche);
    return () => {
      window.removeEventListener('keydown', surTouche);
      window.removeEventListener(EVENEMENT_RETOUR_MODULE, surRetour);
      desabonner();
      window.removeEventListener('resize', redimensionner);
      controleur.fermer();
    };
  }, [controleur]);
  useEffect(() => {
    controleur.mettreAJourEntrees(entrees);
  });
  return controleur;
}

export function EcranModule(proprietes: ProprietesEcranModule) {
  const controleur = useControleur(proprietes);
  const etat = controleur.etat();
  return (
    <section class="korvel-ecran-module" aria-label={proprietes.config.nom} data-vue={etat.vue}>
      <LigneMessage
        message={etat.message}
        onFermer={controleur.fermerMessage}
        action={
          etat.suppressionAnnulable
            ? { libelle: 'Annuler', faire: () => void controleur.annulerDerniereSuppression() }
            : undefined
        }
      />
      {etat.vue === 'liste' && <VueListe controleur={controleur} />}
      {etat.vue === 'fiche' && etat.fiche && <VueFiche controleur={controleur} enregistrement={etat.fiche} />}
      {etat.vue === 'formulaire' && etat.formulaire && (
        <Formulaire controleur={controleur} formulaire={etat.formulaire} />
      )}
      {etat.dialogueQuitter && <DialogueQuitter controleur={controleur} />}
      {etat.suppression && <DialogueSuppression controleur={controleur} demande={etat.suppression} />}
    </section>
  );
}
