// Builds the page's copy of the content security policy from the build identity shared with the host.
// The host sends the same directives as a response header; only the page copy also allows WebSockets.

export interface IdentiteConstruction {
  politiqueSecurite: string[];
  connexionsPageSeulement: string[];
}

export function politiqueSecuritePage(identite: IdentiteConstruction): string {
  return identite.politiqueSecurite
    .map((directive) =>
      directive.startsWith('connect-src ') ? [directive, ...identite.connexionsPageSeulement].join(' ') : directive,
    )
    .join('; ');
}
