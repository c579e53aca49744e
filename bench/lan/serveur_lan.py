"""Shared helpers of the LAN benchmarks: drive korvel-lan through its JSON lines, build snapshots,
log in, run wrk. Traffic goes to 127.0.0.1 only."""

import contextlib
import http.client
import json
import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import time

RACINE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PROGRAMME = os.environ.get("KORVEL_LAN", os.path.join(RACINE, "build", "hote", "lan", "korvel-lan"))
SOURCE_CLIENT_CHARGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "client_charge.cpp")
CLIENT_CHARGE = os.path.join(RACINE, "build", "bancs", "client-charge")

CONFIGURATION_NGINX = """
worker_processes {processus};
daemon off;
pid {dossier}/nginx.pid;
error_log {dossier}/error.log;
events {{ worker_connections 1024; }}
http {{
    access_log off;
    keepalive_timeout {garde_ouverte};
    keepalive_requests {requetes_par_connexion};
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


def lire_config(nom):
    """One of the files the host and the interface are built from (config/)."""
    with open(os.path.join(RACINE, "config", nom), encoding="utf-8") as fichier:
        return json.load(fichier)


IDENTITE = lire_config("identite.json")
TABLES = [module["table"] for module in lire_config("contrats.json")["modules"]]
TABLE = TABLES[0]
PIN = "11" * 32
MOT_DE_PASSE = "22" * 32


def enregistrement(n, taille_texte=40):
    """A record of about 300 bytes once written as JSON."""
    return {
        "id": f"fiche-{n:06d}",
        "code_piece": f"PIE-{n:05d}",
        "titre_spectacle": ("Les Tambours du Carrefour " * 8)[:taille_texte],
        "duree_minutes": 75,
        "version_enregistrement": 1,
        "cree_le": "2026-12-01T10:00:00.000Z",
        "modifie_le": "2026-12-01T10:00:00.000Z",
        "op_uuid": f"op-initial-{n:06d}",
        "est_exemple": False,
        "est_formation": False,
    }


def snapshot(nombre_fiches):
    tables = {t: [] for t in TABLES}
    tables[TABLE] = [enregistrement(n) for n in range(nombre_fiches)]
    return {
        "app_nom": IDENTITE["nomProduit"],
        "app_version": IDENTITE["version"],
        "identifiant_paquet": IDENTITE["identifiantBundle"],
        "structure": {"nomOrganisme": "Compagnie du Fleuve"},
        "comptes": [
            {
                "id": "c-gest",
                "identifiant": "gestion",
                "role": "gestionnaire",
                "actif": True,
                "sel_hex": "00" * 16,
                "pin_hash_hex": PIN,
                "mot_de_passe_hash_hex": MOT_DE_PASSE,
            }
        ],
        "invitations": [],
        "tables": tables,
        "tombstones": [],
    }


class ServeurLan:
    """korvel-lan in a temporary LOCALAPPDATA, started on the first free port from `port`."""

    def __init__(self, port, donnees):
        self.dossier = tempfile.TemporaryDirectory(prefix="korvel-banc-")
        env = dict(os.environ, LOCALAPPDATA=self.dossier.name)
        self.processus = subprocess.Popen(
            [PROGRAMME], stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env, text=True, bufsize=1
        )
        statut = self.commande("demarrer_serveur_wifi", {"port": port, "snapshotJson": json.dumps(donnees)})
        self.port = statut["port"]

    def commande(self, nom, args=None):
        self.processus.stdin.write(json.dumps({"commande": nom, "args": args or {}}) + "\n")
        self.processus.stdin.flush()
        ligne = json.loads(self.processus.stdout.readline())
        if not ligne["ok"]:
            raise RuntimeError(ligne["erreur"])
        return ligne["reponse"]

    def memoire_residente_ko(self):
        with open(f"/proc/{self.processus.pid}/status") as statut:
            return int(re.search(r"VmRSS:\s+(\d+)", statut.read()).group(1))

    def requete(self, methode, chemin, corps=None, jeton=None):
        connexion = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        entetes = {"Authorization": f"Bearer {jeton}"} if jeton else {}
        if corps is not None:
            entetes["Content-Type"] = "application/json"
        connexion.request(methode, chemin, body=json.dumps(corps) if corps is not None else None, headers=entetes)
        reponse = connexion.getresponse()
        resultat = (reponse.status, reponse.read())
        connexion.close()
        return resultat

    def connecter(self):
        statut, corps = self.requete(
            "POST",
            "/api/wifi/login",
            {"identifiant": "gestion", "pin_hash_hex": PIN, "mot_de_passe_hash_hex": MOT_DE_PASSE},
        )
        assert statut == 200, corps
        return json.loads(corps)["token"]

    def fermer(self):
        self.processus.stdin.close()
        self.processus.wait(timeout=30)
        self.dossier.cleanup()


def wrk(url, secondes, connexions=16, fils=2, entetes=(), script=None):
    """Runs wrk with --latency and answers requests/s, p99 in ms and the raw output."""
    commande = ["wrk", f"-t{fils}", f"-c{connexions}", f"-d{secondes}s", "--latency"]
    for entete in entetes:
        commande += ["-H", entete]
    if script:
        commande += ["-s", script]
    sortie = subprocess.run(commande + [url], capture_output=True, text=True, check=True).stdout
    par_seconde = float(re.search(r"Requests/sec:\s+([\d.]+)", sortie).group(1))
    p99 = re.search(r"99%\s+([\d.]+)(us|ms|s)\b", sortie)
    facteur = {"us": 0.001, "ms": 1.0, "s": 1000.0}[p99.group(2)]
    return par_seconde, float(p99.group(1)) * facteur, sortie


def attendre(condition, secondes=5.0):
    limite = time.monotonic() + secondes
    while time.monotonic() < limite:
        if condition():
            return True
        time.sleep(0.05)
    return False


def port_libre():
    """A port of 127.0.0.1 free at this moment. A fixed one may be held, in TIME_WAIT, by a client
    connection that the system gave it to (load clients take thousands)."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


@contextlib.contextmanager
def nginx(corps, garde_ouverte="0", requetes_par_connexion=1000, processus="auto"):
    """nginx serving `corps` as /snapshot.json on a free port of 127.0.0.1 until the block ends; the
    block gets the address and the port. With `garde_ouverte` "0" it closes every connection after
    its answer."""
    port = port_libre()
    with tempfile.TemporaryDirectory(prefix="korvel-nginx-") as dossier:
        with open(os.path.join(dossier, "snapshot.json"), "wb") as fichier:
            fichier.write(corps)
        configuration = os.path.join(dossier, "nginx.conf")
        with open(configuration, "w") as fichier:
            fichier.write(CONFIGURATION_NGINX.format(dossier=dossier, port=port, garde_ouverte=garde_ouverte,
                                                     requetes_par_connexion=requetes_par_connexion,
                                                     processus=processus))
        processus_nginx = subprocess.Popen(["nginx", "-c", configuration, "-p", dossier], stderr=subprocess.DEVNULL)
        try:
            if not attendre(lambda: os.path.exists(os.path.join(dossier, "nginx.pid"))):
                sys.exit("nginx n'a pas démarré")
            yield f"http://127.0.0.1:{port}/snapshot.json", port
        finally:
            processus_nginx.send_signal(signal.SIGQUIT)
            processus_nginx.wait(timeout=10)


def client_charge():
    """The kept-alive load client (client_charge.cpp), built beside the benchmarks when missing or
    older than its source."""
    if not os.path.exists(CLIENT_CHARGE) or os.path.getmtime(CLIENT_CHARGE) < os.path.getmtime(SOURCE_CLIENT_CHARGE):
        os.makedirs(os.path.dirname(CLIENT_CHARGE), exist_ok=True)
        subprocess.run(["g++", "-O2", "-std=c++20", "-Wall", "-Wextra", "-Werror", "-DASIO_STANDALONE",
                        "-DASIO_NO_DEPRECATED", "-pthread", SOURCE_CLIENT_CHARGE, "-o", CLIENT_CHARGE], check=True)
    return CLIENT_CHARGE


def charge_persistante(port, chemin, secondes, connexions, fils, sources, entetes=()):
    """GETs of `chemin` on `connexions` kept-alive connections spread over the `sources` addresses;
    the client's figures (reponses, par_seconde, non_200, echecs, reconnexions, p99_ms)."""
    commande = [client_charge(), str(port), chemin, str(connexions), str(secondes), str(fils), *sources]
    if entetes:
        commande += ["--", *entetes]
    return json.loads(subprocess.run(commande, capture_output=True, text=True, check=True).stdout)
