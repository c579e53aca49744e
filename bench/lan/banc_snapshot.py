"""GET /api/wifi/snapshot with 2,000 and with 20 records (~300 bytes each), Connection: close,
wrk -t2 -c8 (one device's share of
connections stays under the server's per-address bound), against nginx serving the same bytes as a static file in the same run; nginx and the
server take turns for a few short rounds, and the median of the rounds' ratios is kept, so that the
load of a shared machine weighs on both alike.
Targets: 2,000 records at least as many requests per second as nginx (nginx ÷ ours ≤ 1.0), 20 records
at least 90 % (≤ 1.11).

    python3 bench/lan/banc_snapshot.py   (after scripts/construire; needs wrk and nginx-light)
"""

import os
import sys

from serveur_lan import ServeurLan, nginx, snapshot, wrk
from verdict import Ligne, au_rapport_median, conclure

DUREE_S = 4
TOURS = 3
CONNEXIONS = 8
PORT_LAN = 38470
OBJECTIFS = {2000: 1.0, 20: 0.9}


def mesurer_fiches(fiches):
    """The server's requests/s (median of rounds taken in turns) and nginx's at the median ratio."""
    serveur = ServeurLan(PORT_LAN, snapshot(fiches))
    jeton = serveur.connecter()
    statut, corps = serveur.requete("GET", "/api/wifi/snapshot", jeton=jeton)
    assert statut == 200
    print(f"réponse du serveur : {len(corps)} octets, {fiches} fiches")
    rps_lans, rapports = [], []
    with nginx(corps) as (adresse_nginx, _):
        fermer = ["Connection: close"]
        for _ in range(TOURS):
            rps_nginx, _, _ = wrk(adresse_nginx, DUREE_S, connexions=CONNEXIONS, entetes=fermer)
            rps_lan, p99_lan, sortie = wrk(
                f"http://127.0.0.1:{serveur.port}/api/wifi/snapshot",
                DUREE_S,
                connexions=CONNEXIONS,
                entetes=fermer + [f"Authorization: Bearer {jeton}"],
            )
            if "Non-2xx" in sortie or "Socket errors" in sortie:
                sys.exit("des réponses du serveur n'étaient pas 200 :\n" + sortie)
            rps_lans.append(rps_lan)
            rapports.append(rps_lan / rps_nginx)
            print(f"  nginx {rps_nginx:8.0f} req/s ; korvel-lan {rps_lan:8.0f} req/s, p99 {p99_lan:6.2f} ms"
                  f" ({rps_lan / rps_nginx:.0%})")
    serveur.fermer()
    return au_rapport_median(rps_lans, rapports)


def mesurer():
    """The figures of this benchmark, as lines of the summary table: nginx's rate over ours."""
    print(f"charge de la machine : {os.getloadavg()[0]:.1f}")
    lignes = []
    for fiches, objectif in OBJECTIFS.items():
        rps_lan, rps_nginx = mesurer_fiches(fiches)
        lignes.append(Ligne(f"LAN snapshot {fiches} fiches : req/s, nginx ÷ nous", rps_lan, "req/s",
                            round(1 / objectif, 2), rps_nginx, plus_grand_est_mieux=True))
    print(f"charge de la machine : {os.getloadavg()[0]:.1f}")
    return lignes


def main():
    sys.exit(conclure(mesurer()))


if __name__ == "__main__":
    main()
