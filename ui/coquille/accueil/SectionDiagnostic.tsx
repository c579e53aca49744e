import { useEffect, useState } from 'preact/hooks';
import identite from '../../../config/identite.json';
import { BoutonDiagnostic } from './BoutonDiagnostic';
import { compterOuverture, verifierChiffrement, verifierPont, type EtatVerification } from './verifications';

function LigneVerification({ id, titre, etat }: { id: string; titre: string; etat: EtatVerification | undefined }) {
  return (
    <li class="korvel-verification" data-etat={etat ? (etat.ok ? 'ok' : 'ko') : 'attente'}>
      <img src={etat?.ok === false ? '/icones/alerte.svg' : '/icones/check.svg'} alt="" width={20} height={20} />
      <span class="korvel-verification-titre">{titre}</span>
      <span id={id} class="korvel-verification-texte">
        {etat?.texte ?? 'Vérification…'}
      </span>
    </li>
  );
}

// The checks that prove the page's plumbing (bridge, storage, cryptography) and the saved report.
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
    <section class="korvel-carte korvel-diagnostic-section" aria-labelledby="korvel-titre-diagnostic">
      <h2 id="korvel-titre-diagnostic">Diagnostic</h2>
      <p class="korvel-sous-titre">
        {identite.nomProduit} · Version {identite.version}
      </p>
      <ul class="korvel-verifications">
        <LigneVerification id="korvel-etat-pont" titre="Pont natif" etat={pont} />
        <LigneVerification id="korvel-etat-stockage" titre="Stockage local" etat={stockage} />
        <LigneVerification id="korvel-etat-chiffrement" titre="Chiffrement" etat={chiffrement} />
      </ul>
      <BoutonDiagnostic verifications={{ 'Pont natif': pont, 'Stockage local': stockage, Chiffrement: chiffrement }} />
    </section>
  );
}
