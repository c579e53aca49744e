// Every account of this device with its first-access and active state, and the collaborator's
// actions: a new invitation, revoking or re-enabling.
import type { Compte } from '../../core/comptes/compte';
import { libelleRole } from '../../core/comptes/roles';
import { estProprietaire, textePremierAcces, texteStatutCompte } from '../../team/etat-equipe';

interface ProprietesTableComptes {
  comptes: readonly Compte[];
  inviter: (compte: Compte) => void;
  basculer: (compte: Compte) => void;
}

export function TableComptes({ comptes, inviter, basculer }: ProprietesTableComptes) {
  return (
    <section class="korvel-carte" aria-labelledby="korvel-equipe-titre-comptes">
      <h2 id="korvel-equipe-titre-comptes">Comptes de l'appareil</h2>
      <div class="korvel-equipe-defilement">
        <table class="korvel-equipe-table" id="korvel-equipe-comptes">
          <thead>
            <tr>
              <th>Identifiant</th>
              <th>Nom</th>
              <th>Rôle</th>
              <th>Premier accès</th>
              <th>Statut</th>
              <th>Actions</th>
            </tr>
          </thead>
          <tbody>
            {comptes.map((compte) => {
              const proprietaire = estProprietaire(compte);
              const premierAcces = textePremierAcces(compte);
              return (
                <tr key={compte.id} data-compte={compte.identifiant}>
                  <td>{compte.identifiant}</td>
                  <td>{compte.nom_complet}</td>
                  <td>{libelleRole(compte.role)}</td>
                  <td>
                    {proprietaire ? (
                      premierAcces
                    ) : (
                      <span class="korvel-equipe-pastille" data-ton={compte.premier_acces === true ? 'orange' : 'vert'}>
                        {premierAcces}
                      </span>
                    )}
                  </td>
                  <td>
                    <span class="korvel-equipe-pastille" data-ton={compte.actif ? 'vert' : 'rouge'}>
                      {texteStatutCompte(compte)}
                    </span>
                  </td>
                  <td>
                    {proprietaire ? (
                      'Maître'
                    ) : (
                      <div class="korvel-equipe-actions-ligne">
                        {compte.actif && (
                          <button
                            type="button"
                            class="korvel-bouton"
                            onClick={() => {
                              inviter(compte);
                            }}
                          >
                            Inviter (15 min)
                          </button>
                        )}
                        <button
                          type="button"
                          class={compte.actif ? 'korvel-bouton korvel-bouton-danger' : 'korvel-bouton'}
                          onClick={() => {
                            basculer(compte);
                          }}
                        >
                          {compte.actif ? 'Révoquer' : 'Réactiver'}
                        </button>
                      </div>
                    )}
                  </td>
                </tr>
              );
            })}
          </tbody>
        </table>
      </div>
    </section>
  );
}
