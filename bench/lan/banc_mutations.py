"""Accepted changes per second on POST /api/wifi/mutate, state-file write included (wrk, 2 threads,
8 connections, 10 s, Connection: close), while the main device pulls the queue every 2 seconds as
it does when sharing: the state file holds the changes not pulled yet, so its size, and the cost of
each write, follow the queue. Target: at least 1,000 accepted changes per second.

    python3 bench/lan/banc_mutations.py
"""

import os
import sys
import threading
import time

from serveur_lan import IDENTITE, ServeurLan, snapshot, wrk
from verdict import Ligne, conclure

DUREE_S = 10
PORT_LAN = 38520
OBJECTIF_PAR_SECONDE = 1000
INTERVALLE_TIRAGE_S = 2.0


class Tireur(threading.Thread):
    """The main device's pull, every 2 s until stopped; counts the changes handed over."""

    def __init__(self, serveur):
        super().__init__(daemon=True)
        self.serveur = serveur
        self.arret = threading.Event()
        self.tirees = 0
        self.plus_grande_file = 0

    def tirer(self):
        nombre = len(self.serveur.commande("tirer_mutations_wifi")["mutations"])
        self.tirees += nombre
        self.plus_grande_file = max(self.plus_grande_file, nombre)

    def run(self):
        while not self.arret.wait(INTERVALLE_TIRAGE_S):
            self.tirer()

    def finir(self):
        self.arret.set()
        self.join()
        self.tirer()
        return self.tirees


def mesurer():
    """The figures of this benchmark, as lines of the summary table."""
    serveur = ServeurLan(PORT_LAN, snapshot(200))
    os.environ["KORVEL_JETON"] = serveur.connecter()
    tireur = Tireur(serveur)
    debut = time.monotonic()
    tireur.start()
    _, p99, sortie = wrk(
        f"http://127.0.0.1:{serveur.port}/api/wifi/mutate",
        DUREE_S,
        connexions=8,
        script=os.path.join(os.path.dirname(__file__), "mutations.lua"),
    )
    duree = time.monotonic() - debut
    acceptees = tireur.finir()
    fichier = os.path.join(serveur.dossier.name, "KORVEL", IDENTITE["identifiantBundle"], "wifi_state.json")
    taille_fichier = os.path.getsize(fichier)
    serveur.fermer()

    if "Non-2xx" in sortie:
        sys.exit("des changements ont été refusés :\n" + sortie)
    par_seconde = acceptees / duree
    print(f"{acceptees} changements acceptés en {duree:.1f} s : {par_seconde:.0f}/s, p99 {p99:.2f} ms")
    print(f"file la plus longue entre deux tirages : {tireur.plus_grande_file} changements")
    print(f"fichier d'état après le dernier tirage : {taille_fichier} octets")
    return [Ligne("LAN mutations acceptées", par_seconde, "/s", OBJECTIF_PAR_SECONDE, plus_grand_est_mieux=True)]


def main():
    sys.exit(conclure(mesurer()))


if __name__ == "__main__":
    main()
