// A rehearsal's or performance's call: its times, who is called (the play's cast by default),
// and the person clashes of this call, shown where the user decides and never blocking.
import { useEffect, useState } from 'preact/hooks';
import type { ValeursMembre } from '../../core/troupe/membres';
import { heureValide, MESSAGE_HEURE, type Convocation } from '../../workspace/troupe/convocations';
import type { AppelSaison } from '../../workspace/troupe/saison';
import { BoutonRetirer } from './BoutonRetirer';
import { ChoixMembre } from './ChoixMembre';

export interface ProprietesSectionConvocation {
  readonly convocation: Convocation;
  readonly appel: AppelSaison | undefined;
  readonly conflits: readonly string[];
  readonly membres: readonly (ValeursMembre & { id: string })[];
  readonly peutEcrire: boolean;
  readonly enCours: boolean;
  readonly changer: (convocation: Convocation) => void;
}

export function SectionConvocation({
  convocation,
  appel,
  conflits,
  membres,
  peutEcrire,
  enCours,
  changer,
}: ProprietesSectionConvocation) {
  const [debut, setDebut] = useState(convocation.heure_debut);
  const [fin, setFin] = useState(convocation.heure_fin);
  const [choisi, setChoisi] = useState('');
  useEffect(() => {
    setDebut(convocation.heure_debut);
    setFin(convocation.heure_fin);
  }, [convocation.heure_debut, convocation.heure_fin]);
  const convoques = appel?.convoques ?? [];
  const nomDe = (id: string, nom: string) => membres.find((m) => m.id === id)?.nom ?? (nom || 'Membre retiré');
  const appeles = new Set(convoques.map((c) => c.membre_id));
  const disponibles = membres.filter((m) => m.actif && !appeles.has(m.id));
  const heuresValides = heureValide(debut) && heureValide(fin);
  return (
    <section class="korvel-troupe-section" aria-label="Convocation">
      <h3>Convocation</h3>
      {conflits.length > 0 && (
        <ul class="korvel-troupe-conflits" aria-label="Conflits de personnes">
          {conflits.map((texte) => (
            <li key={texte}>{texte}</li>
          ))}
        </ul>
      )}
      <form
        class="korvel-troupe-ajout"
        aria-label="Horaires de la convocation"
        onSubmit={(e) => {
          e.preventDefault();
          if (heuresValides) changer({ ...convocation, heure_debut: debut.trim(), heure_fin: fin.trim() });
        }}
      >
        {(
          [
            ['Heure de convocation', debut, setDebut],
            ['Heure de fin', fin, setFin],
          ] as const
        ).map(([libelle, valeur, saisir]) => (
          <label key={libelle} class="korvel-troupe-champ">
            <span>{libelle}</span>
            <input
              value={valeur}
              inputMode="numeric"
              placeholder="heure à confirmer"
              disabled={!peutEcrire}
              onInput={(e) => {
                saisir(e.currentTarget.value);
              }}
            />
          </label>
        ))}
        {peutEcrire && (
          <button
            type="submit"
            class="korvel-bouton"
            disabled={enCours || !heuresValides || (debut === convocation.heure_debut && fin === convocation.heure_fin)}
          >
            Enregistrer les horaires
          </button>
        )}
        {!heuresValides && <small class="korvel-troupe-erreur">{MESSAGE_HEURE}</small>}
      </form>
      {convoques.length === 0 ? (
        <p class="korvel-troupe-vide">
          Personne n'est convoqué : distribuez la pièce dans « Pièces » ou ajoutez des membres ci-dessous.
        </p>
      ) : (
        <ul class="korvel-troupe-lignes" aria-label="Membres convoqués">
          {convoques.map((c) => (
            <li key={c.membre_id}>
              <span class="korvel-troupe-qui">{nomDe(c.membre_id, c.nom)}</span>
              <span class="korvel-troupe-role">
                {c.ajoute ? 'Ajouté·e à cette convocation' : c.role || 'Distribution'}
              </span>
              {peutEcrire && (
                <BoutonRetirer
                  libelle={`Retirer ${nomDe(c.membre_id, c.nom)} de cette convocation`}
                  desactive={enCours}
                  retirer={() => {
                    changer(
                      c.ajoute
                        ? { ...convocation, ajoutes: convocation.ajoutes.filter((id) => id !== c.membre_id) }
                        : { ...convocation, retires: [...convocation.retires, c.membre_id] },
                    );
                  }}
                />
              )}
            </li>
          ))}
        </ul>
      )}
      {peutEcrire && (
        <form
          class="korvel-troupe-ajout"
          aria-label="Convoquer un membre"
          onSubmit={(e) => {
            e.preventDefault();
            if (choisi === '') return;
            changer({
              ...convocation,
              // Someone taken off this call and called again is simply back.
              retires: convocation.retires.filter((id) => id !== choisi),
              ajoutes: convocation.retires.includes(choisi) ? convocation.ajoutes : [...convocation.ajoutes, choisi],
            });
            setChoisi('');
          }}
        >
          <ChoixMembre libelle="Ajouter un membre" valeur={choisi} membres={disponibles} choisir={setChoisi} />
          <button type="submit" class="korvel-bouton" disabled={choisi === '' || enCours}>
            Convoquer
          </button>
        </form>
      )}
    </section>
  );
}
