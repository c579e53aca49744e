import { render } from 'preact';
import './assets/styles.css';
import { PageDemarrage } from './coquille/accueil/PageDemarrage';

const racine = document.getElementById('root');
if (racine) render(<PageDemarrage />, racine);
