import type { ComponentChildren } from 'preact';

// Holds the place of a screen whose own work has not landed yet, under its table title.
export function EcranAVenir({ titre, children }: { titre: string; children?: ComponentChildren }) {
  return (
    <section class="korvel-ecran-a-venir" aria-label={titre}>
      <h1>{titre}</h1>
      <p>Cet écran sera disponible dans une prochaine version.</p>
      {children}
    </section>
  );
}
