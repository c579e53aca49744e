"""Normal requests while a hostile device holds slow connections: 64 clients from one address
(127.0.0.2) each send a request head one byte every 4 s and reconnect as soon as they are closed,
while a team member (127.0.0.1) reads /api/wifi/info and the snapshot of 200 records every 100 ms.
Target: the team member's requests all answered, median under 1 s.

    python3 bench/lan/banc_clients_lents.py   (after scripts/construire)
"""

import socket
import statistics
import sys
import threading
import time

from serveur_lan import ServeurLan, snapshot

PORT_LAN = 38580
ASSAILLANTS = 64
ADRESSE_ASSAILLANT = "127.0.0.2"
INTERVALLE_OCTET_S = 4.0
ECHAUFFEMENT_S = 3.0
REQUETES = 60
OBJECTIF_MEDIANE_S = 1.0


def assaillant(port, fin):
    tete = b"GET /api/wifi/info HTTP/1.1\r\nX-Lent: " + b"a" * 1000
    while not fin.is_set():
        try:
            s = socket.create_connection(("127.0.0.1", port), timeout=2, source_address=(ADRESSE_ASSAILLANT, 0))
        except OSError:
            time.sleep(0.01)
            continue
        try:
            for octet in tete:
                if fin.is_set():
                    break
                s.sendall(bytes([octet]))
                s.settimeout(INTERVALLE_OCTET_S)
                try:
                    if s.recv(1) == b"":
                        break  # closed by the server: reconnect at once
                except socket.timeout:
                    pass
        except OSError:
            pass
        finally:
            s.close()


def main():
    serveur = ServeurLan(PORT_LAN, snapshot(200))
    jeton = serveur.connecter()
    fin = threading.Event()
    fils = [threading.Thread(target=assaillant, args=(serveur.port, fin), daemon=True) for _ in range(ASSAILLANTS)]
    for fil in fils:
        fil.start()
    time.sleep(ECHAUFFEMENT_S)

    durees, echecs = [], 0
    for n in range(REQUETES):
        debut = time.monotonic()
        try:
            if n % 2:
                statut, _ = serveur.requete("GET", "/api/wifi/snapshot", jeton=jeton)
            else:
                statut, _ = serveur.requete("GET", "/api/wifi/info")
            if statut != 200:
                echecs += 1
        except OSError:
            echecs += 1
        durees.append(time.monotonic() - debut)
        time.sleep(0.1)
    fin.set()
    serveur.fermer()

    mediane = statistics.median(durees)
    pire = max(durees)
    print(f"{ASSAILLANTS} clients lents depuis {ADRESSE_ASSAILLANT} ; {REQUETES} requêtes normales :")
    print(f"  échecs {echecs}, médiane {mediane * 1000:.1f} ms, pire {pire * 1000:.1f} ms")
    ok = echecs == 0 and mediane < OBJECTIF_MEDIANE_S
    print("objectif atteint" if ok else "objectif MANQUÉ (aucun échec, médiane < 1 s)")
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
