// @vitest-environment happy-dom
// A long work's bar tells screen readers its start, then a step now and then, then its end, while
// its visible text follows every page.
import { cleanup, render } from '@testing-library/preact';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BarreTravail } from './BarreTravail';

const texte = (page: number, pages: number) => `Page ${String(page)} sur ${String(pages)}`;

/** The bar rendered page after page, `intervalle` ms apart: what it announced and what it showed. */
function derouler(pages: number, intervalle: number) {
  const vue = render(<BarreTravail texte="Mise en page du PDF…" onAnnuler={() => undefined} />);
  const region = () => vue.container.querySelector('[aria-live]');
  const annonces = [region()?.textContent];
  const visibles: (string | null | undefined)[] = [];
  for (let page = 1; page <= pages; page += 1) {
    vi.advanceTimersByTime(intervalle);
    vue.rerender(<BarreTravail texte={texte(page, pages)} avancement={{ page, pages }} onAnnuler={() => undefined} />);
    const annonce = region()?.textContent;
    if (annonce !== annonces.at(-1)) annonces.push(annonce);
    visibles.push(vue.container.querySelector('.korvel-barre-travail-texte')?.textContent);
  }
  return { annonces, visibles };
}

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('BarreTravail', () => {
  it.each([
    // 295 pages in half a minute: about a tenth at a time.
    { pages: 295, intervalle: 100, auPlus: 16 },
    // A slow one: each page is seconds after the last, each is told.
    { pages: 6, intervalle: 6_000, auPlus: 7 },
  ])('announces the start, a few steps and the end of $pages pages', ({ pages, intervalle, auPlus }) => {
    const { annonces, visibles } = derouler(pages, intervalle);
    expect(annonces[0]).toBe('Mise en page du PDF…');
    expect(annonces.at(-1)).toBe(texte(pages, pages));
    expect(annonces.length).toBeLessThanOrEqual(auPlus);
    expect(visibles).toEqual(Array.from({ length: pages }, (_, rang) => texte(rang + 1, pages)));
  });

  it('puts its first words in a region already drawn, where screen readers hear them', async () => {
    // A live region inserted with its text already in is often not read at all.
    const racine = document.body.appendChild(document.createElement('div'));
    // The elements whose text changed once they were in the page.
    const changees: (Node | null)[] = [];
    const observateur = new MutationObserver((changements) => {
      for (const { type, target } of changements) {
        if (type === 'characterData') changees.push(target.parentNode);
        else if (target !== racine) changees.push(target);
      }
    });
    observateur.observe(racine, { childList: true, characterData: true, subtree: true });
    render(<BarreTravail texte="Mise en page du PDF…" onAnnuler={() => undefined} />, { container: racine });
    await Promise.resolve();
    observateur.disconnect();
    const region = racine.querySelector('[aria-live]');
    expect(region?.textContent).toBe('Mise en page du PDF…');
    expect(changees).toContain(region);
  });

  it('tells a long print at each tenth and five seconds after it', () => {
    // A minute at 10 pages a second: a tenth is 60 pages, six seconds; five seconds is 50 pages.
    const debuts = [1, ...Array.from({ length: 9 }, (_, rang) => (rang + 1) * 60)];
    const attendues = debuts.flatMap((debut) => [debut, debut + 50]).map((page) => texte(page, 600));
    expect(derouler(600, 100).annonces).toEqual(['Mise en page du PDF…', ...attendues, texte(600, 600)]);
  });
});
