"""GET /api/wifi/snapshot with 2,000 records (~300 bytes each), Connection: close, wrk -t2 -c16
-d10s, against nginx serving the same bytes as a static file in the same run.
Targets: within 2 × nginx (at least 50 % of its requests per second), p99 under 50 ms.

    python3 bench/lan/banc_snapshot.py   (after scripts/construire; needs wrk and nginx-light)
"""

import os
import signal
import subprocess
import sys
import tempfile

from serveur_lan import ServeurLan, attendre, snapshot, wrk
from verdict import Ligne, conclure

DUREE_S = 10
PORT_LAN = 38470
PORT_NGINX = 38490
FICHES = 2000

CONFIGURATION_NGINX = """
worker_processes auto;
daemon off;
pid {dossier}/nginx.pid;
error_log {dossier}/error.log;
events {{ worker_connections 1024; }}
http {{
    access_log off;
    keepalive_timeout 0;
    client_body_temp_path {dossier};
    proxy_temp_path {dossier};
    fastcgi_temp_path {dossier};
    uwsgi_temp_path {dossier};
    scgi_temp_path {dossier};
    server {{
        listen 127.0.0.1:{port};
        root {dossier};
        location / {{ default_type application/json; }}
    }}
}}
"""


def mesurer():
    """The figures of this benchmark, as lines of the summary table."""
    serveur = ServeurLan(PORT_LAN, snapshot(FICHES))
    jeton = serveur.connecter()
    statut, corps = serveur.requete("GET", "/api/wifi/snapshot", jeton=jeton)
    assert statut == 200
    print(f"réponse du serveur : {len(corps)} octets, {FICHES} fiches")

    with tempfile.TemporaryDirectory(prefix="korvel-nginx-") as dossier:
        with open(os.path.join(dossier, "snapshot.json"), "wb") as fichier:
            fichier.write(corps)
        configuration = os.path.join(dossier, "nginx.conf")
        with open(configuration, "w") as fichier:
            fichier.write(CONFIGURATION_NGINX.format(dossier=dossier, port=PORT_NGINX))
        nginx = subprocess.Popen(["nginx", "-c", configuration, "-p", dossier], stderr=subprocess.DEVNULL)
        try:
            if not attendre(lambda: os.path.exists(os.path.join(dossier, "nginx.pid"))):
                sys.exit("nginx n'a pas démarré")
            fermer = ["Connection: close"]
            rps_nginx, p99_nginx, _ = wrk(f"http://127.0.0.1:{PORT_NGINX}/snapshot.json", DUREE_S, entetes=fermer)
            rps_lan, p99_lan, sortie = wrk(
                f"http://127.0.0.1:{serveur.port}/api/wifi/snapshot",
                DUREE_S,
                entetes=fermer + [f"Authorization: Bearer {jeton}"],
            )
        finally:
            nginx.send_signal(signal.SIGQUIT)
            nginx.wait(timeout=10)
    serveur.fermer()

    if "Non-2xx" in sortie:
        sys.exit("des réponses du serveur n'étaient pas 200 :\n" + sortie)
    print(f"nginx      : {rps_nginx:9.0f} req/s, p99 {p99_nginx:6.2f} ms")
    print(f"korvel-lan : {rps_lan:9.0f} req/s, p99 {p99_lan:6.2f} ms")
    return [
        Ligne("LAN snapshot : requêtes par seconde / nginx", rps_lan, "req/s", 2, rps_nginx, plus_grand_est_mieux=True),
        Ligne("LAN snapshot : p99", p99_lan, "ms", 50),
    ]


def main():
    sys.exit(conclure(mesurer()))


if __name__ == "__main__":
    main()
