import { EcranAPropos } from '../../ecrans/a-propos/EcranAPropos';
import { EcranModule } from '../../ecrans/module/EcranModule';
import { definitionCreations } from '../../core/modules/creations';

// Until the application shell exists, the About screen (with the diagnostic) and the first module
// are worked from here.
export function PageDemarrage() {
  return (
    <>
      <EcranAPropos />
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
