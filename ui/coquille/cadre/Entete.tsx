// The header: back (tablets), the modules menu (phones and tablets) or the sidebar switch (desktop),
// the application's icon and name, then the theme, settings and padlock buttons.
import type { Poste } from '../../core/appareil/appareil';
import { identiteApplication } from '../../core/identite/identite-application';
import { Icone } from '../../kit/Icone';
import { BORNES_TITRE_ENTETE } from './ajustement-titre';
import type { Disposition } from './disposition';
import type { Theme } from './theme';
import { TitreAjuste } from './TitreAjuste';

export interface ProprietesEntete {
  // On a team member's device the padlock ends the network session instead of locking.
  readonly poste: Poste;
  readonly disposition: Disposition;
  readonly profilTelephone: boolean;
  readonly surAccueil: boolean;
  readonly tiroirModulesOuvert: boolean;
  readonly menuMasque: boolean;
  readonly theme: Theme;
  readonly offrirParametres: boolean;
  readonly identifiant: string;
  readonly retour: () => void;
  readonly basculerTiroirModules: () => void;
  readonly basculerMenu: () => void;
  readonly basculerTheme: () => void;
  readonly ouvrirParametres: () => void;
  // Absent until a session can be locked or ended.
  readonly verrouiller: (() => void) | undefined;
}

export function Entete(p: ProprietesEntete) {
  const telephone = p.disposition === 'telephone';
  return (
    <header class="korvel-entete no-print">
      {p.disposition === 'tablette' && !p.surAccueil && (
        <button type="button" class="korvel-bouton-entete" aria-label="Retour" title="Retour" onClick={p.retour}>
          <Icone nom="chevron-gauche" />
        </button>
      )}
      {p.disposition === 'bureau' ? (
        <button type="button" class="korvel-bouton-entete korvel-bouton-entete-texte" onClick={p.basculerMenu}>
          <Icone nom="menu" />
          <span>{p.menuMasque ? 'Afficher menu' : 'Masquer menu'}</span>
        </button>
      ) : (
        <button
          type="button"
          class="korvel-bouton-entete korvel-bouton-modules"
          aria-label="Modules"
          aria-expanded={p.tiroirModulesOuvert}
          onClick={p.basculerTiroirModules}
        >
          <Icone nom="menu" />
          {!telephone && <span>Modules</span>}
        </button>
      )}
      <img class="korvel-entete-icone" src="/favicon.svg" alt="" width={32} height={32} />
      {p.disposition === 'bureau' && (
        <span class="korvel-entete-logo">
          <img src="/medias/logos/logo-scenarel-hdr.svg" alt="KORVEL" height={28} />
        </span>
      )}
      <TitreAjuste
        texte={identiteApplication.nom}
        bornes={BORNES_TITRE_ENTETE}
        actif={p.profilTelephone}
        classe="korvel-entete-titre"
        balise="span"
      />
      <div class="korvel-entete-droite">
        {!telephone && (
          <button
            type="button"
            class="korvel-bouton-entete"
            aria-label="Changer de thème"
            title="Changer de thème"
            onClick={p.basculerTheme}
          >
            <Icone nom={p.theme === 'sombre' ? 'mode-clair' : 'mode-sombre'} />
          </button>
        )}
        {!telephone && p.offrirParametres && (
          <button
            type="button"
            class="korvel-bouton-entete"
            aria-label="Paramètres"
            title="Paramètres"
            onClick={p.ouvrirParametres}
          >
            <Icone nom="parametres" />
          </button>
        )}
        {p.verrouiller && (
          <button
            type="button"
            class="korvel-bouton-entete korvel-bouton-cadenas"
            aria-label={p.poste === 'secondaire' ? 'Déconnecter la session Wi-Fi' : 'Verrouiller la session'}
            title={p.poste === 'secondaire' ? 'Déconnecter la session Wi-Fi' : `Verrouiller (${p.identifiant})`}
            onClick={p.verrouiller}
          >
            <Icone nom="cadenas" />
          </button>
        )}
      </div>
    </header>
  );
}
