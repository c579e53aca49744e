// Copying a text to the clipboard. The asynchronous clipboard exists only in secure contexts and
// may be refused by the web view; the older selection copy covers those cases.
export async function copierTexte(texte: string): Promise<boolean> {
  try {
    // Absent outside secure contexts, whatever the types say.
    const pressePapiers = (navigator as Partial<Navigator>).clipboard;
    if (pressePapiers) {
      await pressePapiers.writeText(texte);
      return true;
    }
  } catch {
    // Refused: try the selection copy below.
  }
  return copierParSelection(texte);
}

function copierParSelection(texte: string): boolean {
  const zone = document.createElement('textarea');
  zone.value = texte;
  zone.setAttribute('readonly', '');
  zone.style.position = 'fixed';
  zone.style.opacity = '0';
  document.body.appendChild(zone);
  zone.select();
  try {
    // Deprecated but still the only synchronous copy the engines offer.
    // eslint-disable-next-line @typescript-eslint/no-deprecated
    return document.execCommand('copy');
  } catch {
    return false;
  } finally {
    zone.remove();
  }
}
