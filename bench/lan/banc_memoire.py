"""Resident memory of korvel-lan over 100,000 requests of mixed routes (wrk in rounds of a few
seconds, Connection: close), the main device pulling the queue every second. Target: growth under
20 MB after a warm-up.

    python3 bench/lan/banc_memoire.py
"""

import os
import re
import subprocess
import sys
import threading

from serveur_lan import ServeurLan, snapshot
from verdict import Ligne, conclure

PORT_LAN = 38550
REQUETES = 100_000
ECHAUFFEMENT = 10_000
FILS = 2
DUREE_TOUR_S = 3
OBJECTIF_CROISSANCE_KO = 20 * 1024


def lancer_wrk(serveur, requetes):
    """Rounds of wrk until at least `requetes` answers; returns their number."""
    script = os.path.join(os.path.dirname(__file__), "melange.lua")
    commande = ["wrk", f"-t{FILS}", "-c8", f"-d{DUREE_TOUR_S}s", "-s", script, f"http://127.0.0.1:{serveur.port}/"]
    total = 0
    while total < requetes:
        sortie = subprocess.run(commande, capture_output=True, text=True, check=True).stdout
        total += int(re.search(r"(\d+) requests in", sortie).group(1))
    return total


def mesurer():
    """The figures of this benchmark, as lines of the summary table."""
    serveur = ServeurLan(PORT_LAN, snapshot(200))
    os.environ["KORVEL_JETON"] = serveur.connecter()

    fin = threading.Event()

    # The only user of the command channel while wrk runs.
    def tirer_chaque_seconde():
        while not fin.wait(1.0):
            serveur.commande("tirer_mutations_wifi")

    tireur = threading.Thread(target=tirer_chaque_seconde)
    tireur.start()
    try:
        lancer_wrk(serveur, ECHAUFFEMENT)
        avant = serveur.memoire_residente_ko()
        faites = lancer_wrk(serveur, REQUETES)
        apres = serveur.memoire_residente_ko()
    finally:
        fin.set()
        tireur.join()
    serveur.fermer()

    croissance = apres - avant
    print(f"mémoire résidente : {avant / 1024:.1f} Mo après échauffement, {apres / 1024:.1f} Mo après "
          f"{faites} requêtes, croissance {croissance / 1024:.1f} Mo")
    return [Ligne("LAN croissance mémoire sur 100 000 requêtes", croissance / 1024, "Mo", OBJECTIF_CROISSANCE_KO / 1024)]


def main():
    sys.exit(conclure(mesurer()))


if __name__ == "__main__":
    main()
