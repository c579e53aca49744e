import { useEffect, useState } from 'preact/hooks';
import { EcranModule } from '../../ecrans/module/EcranModule';
import { identiteApplication } from '../../core/identite/identite-application';
import { definitionCreations } from '../../core/modules/creations';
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

export function PageDemarrage() {
  const [pont, setPont] = useState<EtatVerification>();
  const [stockage, setStockage] = useState<EtatVerification>();
  const [chiffrement, setChiffrement] = useState<EtatVerification>();

  useEffect(() => {
    void verifierPont().then(setPont);
    void compterOuverture().then(setStockage);
    void verifierChiffrement().then(setChiffrement);
  }, []);

  // Until the application shell exists, the first module is worked from here.
  return (
    <>
      <main class="korvel-demarrage">
        <header class="korvel-demarrage-entete">
          <img src="/medias/logos/logo-scenarel-hdr.svg" alt="KORVEL Scenarel Pro" height={48} />
        </header>
        <section class="korvel-carte">
          <h1>KORVEL Scenarel Pro</h1>
          <p class="korvel-sous-titre">
            Version {identiteApplication.version} · Gestion de troupe de théâtre hors ligne
          </p>
          <ul class="korvel-verifications">
            <LigneVerification id="korvel-etat-pont" titre="Pont natif" etat={pont} />
            <LigneVerification id="korvel-etat-stockage" titre="Stockage local" etat={stockage} />
            <LigneVerification id="korvel-etat-chiffrement" titre="Chiffrement" etat={chiffrement} />
          </ul>
          <BoutonDiagnostic
            verifications={{ 'Pont natif': pont, 'Stockage local': stockage, Chiffrement: chiffrement }}
          />
        </section>
      </main>
      <EcranModule
        config={definitionCreations}
        utilisateur="proprietaire"
        role="proprietaire"
        devise="FCFA"
        modeFormation={false}
      />
    </>
  );
}
