// What the window journeys do and read in the page most often, through WebDriver's scripts.
import type { SessionFenetre } from './fenetre';
import { BASE_APPLICATION, SCRIPT_LECTURE_BASE, type ContenuBase } from './lecture-base';

// The text of the message line, as an expression for `attendre`.
export const MESSAGE_FENETRE = "(document.querySelector('.korvel-ligne-message-texte')?.textContent ?? '')";

/** Clicks the first element matching `selecteur` whose text starts with `texte`; says whether one was found. */
export const cliquerParTexte = (fenetre: SessionFenetre, selecteur: string, texte: string) =>
  fenetre.executer<boolean>(
    `const e = [...document.querySelectorAll(arguments[0])].find((n) => n.textContent.trim().startsWith(arguments[1]));
     e?.click(); return Boolean(e);`,
    selecteur,
    texte,
  );

export const texteParId = (fenetre: SessionFenetre, id: string) =>
  fenetre.executer<string>(`return document.getElementById(arguments[0])?.textContent ?? '';`, id);

export const lireTableFenetre = (fenetre: SessionFenetre, table: string) =>
  fenetre.executerAsync<ContenuBase>(SCRIPT_LECTURE_BASE, { base: BASE_APPLICATION, table });
