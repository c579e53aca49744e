// The plumbing checks of this copy of the program (host bridge, persistent storage, WebCrypto),
// run when the section appears, and the button that saves their summary as a file for support.
import { useEffect, useState } from 'preact/hooks';
import {
  compterOuverture,
  verifierChiffrement,
  verifierPont,
  type EtatVerification,
} from '../../core/diagnostic/verifications';
import { Icone } from '../../kit/Icone';
import { BoutonDiagnostic } from './BoutonDiagnostic';

function LigneVerification({ id, titre, etat }: { id: string; titre: string; etat: EtatVerification | undefined }) {
  return (
    <li class="korvel-verification" data-etat={etat ? (etat.ok ? 'ok' : 'ko') : 'attente'}>
      <Icone nom={etat?.ok === false ? 'alerte' : 'check'} />
      <span class="korvel-verification-titre">{titre}</span>
      <span id={id} class="korvel-verification-texte">
        {etat?.texte ?? 'Vérification…'}
      </span>
    </li>
  );
}

export function SectionDiagnostic() {
  const [pont, setPont] = useState<EtatVerification>();
  const [stockage, setStockage] = useState<EtatVerification>();
  const [chiffrement, setChiffrement] = useState<EtatVerification>();

  useEffect(() => {
    void verifierPont().then(setPont);
    void compterOuverture().then(setStockage);
    void verifierChiffrement().then(setChiffrement);
  }, []);

  return (
    <section class="korvel-carte" aria-labelledby="korvel-titre-diagnostic">
      <h2 id="korvel-titre-diagnostic">Diagnostic</h2>
      <ul class="korvel-verifications">
        <LigneVerification id="korvel-etat-pont" titre="Pont natif" etat={pont} />
        <LigneVerification id="korvel-etat-stockage" titre="Stockage local" etat={stockage} />
        <LigneVerification id="korvel-etat-chiffrement" titre="Chiffrement" etat={chiffrement} />
      </ul>
      <BoutonDiagnostic verifications={{ 'Pont natif': pont, 'Stockage local': stockage, Chiffrement: chiffrement }} />
    </section>
  );
}
