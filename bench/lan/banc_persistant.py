"""GET /api/wifi/snapshot with 20 records on 256 kept-alive connections, against nginx serving the
same bytes as a static file with keep-alive in the same run. 256 connections from one address would
be far past the server's per-address bound (16), so the load client (client_charge.cpp; wrk cannot
bind source addresses) spreads them over 18 loopback addresses, at most 15 each: a connection
reopened as soon as the server closes it (after its last permitted request) must not meet the
bound while the place of the one just closed is being given back. nginx and the server take turns
for a few short rounds, and the median of the rounds' ratios is kept, so that the load of a shared
machine weighs on both alike; nginx runs as many worker processes as the server has loop threads.
Targets: at least 10,000 requests per second, and at least 0.8 × nginx (nginx ÷ ours ≤ 1.25).

    python3 bench/lan/banc_persistant.py   (after scripts/construire; needs nginx-light and g++)
"""

import os
import sys

from serveur_lan import ServeurLan, charge_persistante, nginx, snapshot
from verdict import Ligne, au_rapport_median, conclure

DUREE_S = 4
TOURS = 5
FICHES = 20
CONNEXIONS = 256
SOURCES = [f"127.0.0.{i}" for i in range(2, 20)]
# The client's threads: measured alone against nginx, as many as it needs to stay ahead of both.
FILS_CLIENT = 4
# The server's loop threads on this machine (serveur.cpp: the cores, between 2 and 4).
PROCESSUS_NGINX = max(2, min(4, os.cpu_count() or 1))
PORT_LAN = 38640
OBJECTIF_RAPPORT = 0.8
OBJECTIF_PAR_SECONDE = 10_000


def tour(port, chemin, entetes=()):
    figures = charge_persistante(port, chemin, DUREE_S, CONNEXIONS, FILS_CLIENT, SOURCES, entetes)
    if figures["non_200"] or figures["echecs"]:
        sys.exit(f"des requêtes ont échoué ou n'ont pas reçu 200 : {figures}")
    return figures


def mesurer():
    """The figures of this benchmark, as lines of the summary table."""
    print(f"charge de la machine : {os.getloadavg()[0]:.1f}")
    serveur = ServeurLan(PORT_LAN, snapshot(FICHES))
    jeton = serveur.connecter()
    statut, corps = serveur.requete("GET", "/api/wifi/snapshot", jeton=jeton)
    assert statut == 200
    print(f"réponse du serveur : {len(corps)} octets, {FICHES} fiches, {CONNEXIONS} connexions gardées ouvertes")
    rps_lans, rapports = [], []
    with nginx(corps, garde_ouverte="5s", processus=PROCESSUS_NGINX) as (_, port_nginx):
        for _ in range(TOURS):
            nginx_tour = tour(port_nginx, "/snapshot.json")
            lan_tour = tour(serveur.port, "/api/wifi/snapshot", [f"Authorization: Bearer {jeton}"])
            rps_lans.append(lan_tour["par_seconde"])
            rapports.append(lan_tour["par_seconde"] / nginx_tour["par_seconde"])
            print(f"  nginx {nginx_tour['par_seconde']:8.0f} req/s ; korvel-lan {lan_tour['par_seconde']:8.0f} req/s,"
                  f" p99 {lan_tour['p99_ms']:6.2f} ms, {lan_tour['reconnexions']} reconnexions ({rapports[-1]:.0%})")
    serveur.fermer()
    print(f"charge de la machine : {os.getloadavg()[0]:.1f}")
    rps_lan, rps_nginx = au_rapport_median(rps_lans, rapports)
    return [
        Ligne(f"LAN snapshot {FICHES} fiches, {CONNEXIONS} connexions gardées : req/s, nginx ÷ nous", rps_lan,
              "req/s", round(1 / OBJECTIF_RAPPORT, 2), rps_nginx, plus_grand_est_mieux=True),
        Ligne(f"LAN snapshot {FICHES} fiches, {CONNEXIONS} connexions gardées : req/s", rps_lan, "req/s",
              OBJECTIF_PAR_SECONDE, plus_grand_est_mieux=True),
    ]


def main():
    sys.exit(conclure(mesurer()))


if __name__ == "__main__":
    main()
