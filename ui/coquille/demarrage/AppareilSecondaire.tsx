// A team member's device: the join and login screen while no account is signed in, else the
// working screens on the main device's tables, with the clocks of the session running.
import { useEffect, useState } from 'preact/hooks';
import { EcranRejoindreEquipe } from '../../ecrans/rejoindre-equipe/EcranRejoindreEquipe';
import { demarrerMinuteries } from '../../team/minuteries-secondaire';
import type { SessionSecondaire } from '../../team/session-secondaire';
import type { AppareilsPoste } from './appareils';
import { Cadre } from '../cadre/Cadre';
import { COMPTES_VIDES } from './comptes-enregistrements';
import type { DetectionSecondaire } from './demarrage';

export function AppareilSecondaire({
  detection,
  session,
  appareils,
}: {
  detection: DetectionSecondaire;
  session: SessionSecondaire;
  appareils: AppareilsPoste;
}) {
  const [etat, setEtat] = useState(session.etat);
  useEffect(() => session.abonner(setEtat), [session]);
  const connecte = etat.compte !== undefined;
  useEffect(() => (connecte ? demarrerMinuteries(session) : undefined), [connecte, session]);
  if (!etat.compte) {
    return (
      <EcranRejoindreEquipe
        structureNom={detection.structure_nom}
        invite={detection.invite}
        message={etat.message}
        surConnexion={session.ouvrir}
      />
    );
  }
  return (
    <Cadre
      // A new sign-in starts from the dashboard, with a fresh shell.
      key={etat.jeton}
      donnees={{
        session: { etat: 'ouverte', compte: etat.compte },
        utilisateurs: [],
        structure: etat.structure,
        comptes: COMPTES_VIDES,
      }}
      appareils={appareils}
      wifi={{ etat, session }}
    />
  );
}
