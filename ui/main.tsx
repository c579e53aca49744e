import { render } from 'preact';
import './assets/styles.css';
import { PageDemarrage } from './core/accueil/PageDemarrage';

const racine = document.getElementById('root');
if (racine) render(<PageDemarrage />, racine);
