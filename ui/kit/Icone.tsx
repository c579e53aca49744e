import './kit.css';

// An icon of the application's set, drawn in the text colour of its place so that it follows
// the theme (an <img> would keep the file's black strokes on a dark background).
export function Icone({ nom }: { nom: string }) {
  return <span class="korvel-icone" style={{ '--korvel-icone': `url(/icones/${nom}.svg)` }} aria-hidden="true" />;
}
