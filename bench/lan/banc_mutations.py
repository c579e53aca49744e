"""Accepted changes per second on POST /api/wifi/mutate, state-file write included (wrk, 2 threads,
8 connections, 10 s, Connection: close). Target: at least 1,000 accepted changes per second.

    python3 bench/lan/banc_mutations.py
"""

import os
import sys
import time

from serveur_lan import IDENTITE, ServeurLan, snapshot, wrk
from verdict import Ligne, conclure

DUREE_S = 10
PORT_LAN = 38520
OBJECTIF_PAR_SECONDE = 1000


def mesurer():
    """The figures of this benchmark, as lines of the summary table."""
    serveur = ServeurLan(PORT_LAN, snapshot(200))
    os.environ["KORVEL_JETON"] = serveur.connecter()
    debut = time.monotonic()
    _, p99, sortie = wrk(
        f"http://127.0.0.1:{serveur.port}/api/wifi/mutate",
        DUREE_S,
        connexions=8,
        script=os.path.join(os.path.dirname(__file__), "mutations.lua"),
    )
    duree = time.monotonic() - debut
    acceptees = len(serveur.commande("tirer_mutations_wifi")["mutations"])
    fichier = os.path.join(serveur.dossier.name, "KORVEL", IDENTITE["identifiantBundle"], "wifi_state.json")
    taille_fichier = os.path.getsize(fichier)
    serveur.fermer()

    if "Non-2xx" in sortie:
        sys.exit("des changements ont été refusés :\n" + sortie)
    par_seconde = acceptees / duree
    print(f"{acceptees} changements acceptés en {duree:.1f} s : {par_seconde:.0f}/s, p99 {p99:.2f} ms")
    print(f"fichier d'état réécrit à chaque changement : {taille_fichier} octets")
    return [Ligne("LAN mutations acceptées", par_seconde, "/s", OBJECTIF_PAR_SECONDE, plus_grand_est_mieux=True)]


def main():
    sys.exit(conclure(mesurer()))


if __name__ == "__main__":
    main()
