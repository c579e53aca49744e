// One call of the local network server's HTTP routes, as a team member's device makes it.
export async function api(
  base: string,
  chemin: string,
  corps?: unknown,
  jeton?: string,
): Promise<{ statut: number; json: unknown }> {
  const reponse = await fetch(base + chemin, {
    method: corps === undefined ? 'GET' : 'POST',
    headers: {
      ...(corps === undefined ? {} : { 'Content-Type': 'application/json' }),
      ...(jeton ? { Authorization: `Bearer ${jeton}` } : {}),
    },
    body: corps === undefined ? undefined : JSON.stringify(corps),
  });
  return { statut: reponse.status, json: (await reponse.json()) as unknown };
}
