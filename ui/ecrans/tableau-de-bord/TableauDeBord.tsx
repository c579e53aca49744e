// The dashboard: the organisation and session, the example loader, the figures and a quick way
// into each module with its record count.
import { useState } from 'preact/hooks';
import './tableau-de-bord.css';
import type { Appareil } from '../../core/appareil/appareil';
import { libelleRole } from '../../core/comptes/roles';
import { listeModules } from '../../core/modules/liste-modules';
import type { IdModule } from '../../core/modules/types';
import { Icone } from '../../kit/Icone';

export interface AvisMiseAJour {
  readonly version: string;
  readonly lire: () => void;
  readonly fermer: () => void;
}

export interface ProprietesTableauDeBord {
  readonly nomOrganisme: string;
  readonly pays: string;
  readonly devise: string;
  readonly compte: { readonly nom_complet: string; readonly role: string };
  readonly telephone: boolean;
  readonly appareil: Pick<Appareil, 'poste'>;
  // Secondary device only: whether the main device answers.
  readonly connecte?: boolean;
  readonly comptes: Readonly<Record<IdModule, number>>;
  readonly peutEcrire: boolean;
  readonly ouvrirModule: (moduleId: IdModule) => void;
  readonly ouvrirAide: () => void;
  // Each action below is offered only once the part that performs it is present.
  readonly chargerExemples?: (() => Promise<unknown>) | undefined;
  readonly ouvrirSynthese?: (() => void) | undefined;
  readonly avisMiseAJour?: AvisMiseAJour | undefined;
}

export const NOMBRE_MODULES = 5;

function CarteMiseAJour({ avis }: { avis: AvisMiseAJour }) {
  return (
    <section class="korvel-carte korvel-carte-maj">
      <h2>Version {avis.version} installée</h2>
      <p>L'application fonctionne 100 % hors ligne.</p>
      <div class="korvel-tableau-boutons">
        <button type="button" class="korvel-bouton" onClick={avis.lire}>
          Lire le journal des mises à jour
        </button>
        <button type="button" class="korvel-bouton korvel-bouton-discret" onClick={avis.fermer}>
          Fermer
        </button>
      </div>
    </section>
  );
}

function LigneSession({ p }: { p: ProprietesTableauDeBord }) {
  const role = ` (${libelleRole(p.compte.role)})`;
  if (p.telephone) {
    return (
      <div class="korvel-puces">
        <span class="korvel-puce">
          {p.pays} · {p.devise}
        </span>
        <span class="korvel-puce">
          {p.compte.nom_complet}
          {role}
        </span>
      </div>
    );
  }
  return (
    <p class="korvel-ligne-session">
      {p.pays} · {p.devise} · Session : <strong>{p.compte.nom_complet}</strong>
      {role}
    </p>
  );
}

export function TableauDeBord(p: ProprietesTableauDeBord) {
  const [chargement, setChargement] = useState(false);
  const total = Object.values(p.comptes).reduce((s, n) => s + n, 0);
  const charger = p.chargerExemples;
  const offrirExemples = charger !== undefined && p.appareil.poste === 'principal' && total === 0 && p.peutEcrire;
  return (
    <div class="korvel-tableau-de-bord">
      {p.avisMiseAJour && <CarteMiseAJour avis={p.avisMiseAJour} />}
      <h1 class="korvel-tableau-titre">Tableau de bord — {p.nomOrganisme}</h1>
      <LigneSession p={p} />
      <div class="korvel-tableau-boutons">
        {offrirExemples && (
          <button
            type="button"
            class="korvel-bouton korvel-bouton-principal"
            disabled={chargement}
            onClick={() => {
              setChargement(true);
              void charger().finally(() => {
                setChargement(false);
              });
            }}
          >
            <Icone nom="ajouter" />
            Charger des exemples (5 modules)
          </button>
        )}
        {p.ouvrirSynthese && (
          <button type="button" class="korvel-bouton" onClick={p.ouvrirSynthese}>
            <Icone nom="imprimer" />
            Rapport PDF / Imprimer la synthèse
          </button>
        )}
        <button type="button" class="korvel-bouton" onClick={p.ouvrirAide}>
          <Icone nom="aide" />
          Guide interactif
        </button>
      </div>
      <div class="korvel-cartes-chiffres">
        <div class="korvel-carte-chiffre">
          <span class="korvel-carte-chiffre-libelle">Total enregistrements</span>
          <strong class="korvel-carte-chiffre-valeur" data-chiffre="total">
            {total}
          </strong>
        </div>
        <div class="korvel-carte-chiffre">
          <span class="korvel-carte-chiffre-libelle">Modules intégrés</span>
          <strong class="korvel-carte-chiffre-valeur">{NOMBRE_MODULES}</strong>
        </div>
        {p.appareil.poste === 'secondaire' && (
          <div class="korvel-carte-chiffre">
            <span class="korvel-carte-chiffre-libelle">Mode collaborateur</span>
            <strong class="korvel-carte-chiffre-valeur korvel-carte-chiffre-texte">
              {p.connecte === true ? 'Wi-Fi synchronisé' : 'Hors ligne'}
            </strong>
          </div>
        )}
      </div>
      <section class="korvel-acces-rapide">
        <h2>Accès rapide aux cinq modules</h2>
        <div class="korvel-acces-grille">
          {listeModules.map((module) => (
            <button
              key={module.id}
              type="button"
              class="korvel-acces-module"
              data-module={module.id}
              onClick={() => {
                p.ouvrirModule(module.id);
              }}
            >
              <Icone nom={module.icone} />
              <span class="korvel-acces-nom">{p.telephone ? (module.nomCourt ?? module.nom) : module.nom}</span>
              <span class="korvel-badge-compte">{p.comptes[module.id]}</span>
            </button>
          ))}
        </div>
      </section>
    </div>
  );
}
