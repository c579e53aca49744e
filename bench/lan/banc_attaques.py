"""A hostile laptop on the Wi-Fi, as measured in the issue that brought the event loop, each figure
for the program under test and, when KORVEL_LAN_AVANT names another build, for that one too
(the figure before the change), in the same run:

1. 8 addresses x 16 connections, half trickling a request head (1 byte / 2 s), half silent, each
   reopened as soon as it is closed: share of a team member's /api/wifi/info, one a second, answered
   within 1 s. Target at least 95 %.
2. 8 connections announcing 4 MiB login bodies and sending none: a phone's login and change,
   slowest of three rounds. Target under 1 s.
3. 64 bodies of 4 MiB of the worst JSON shapes ([{},...], [0,0,...], 400k keys, deep nesting)
   from 4 addresses at once: peak resident memory, target under 300 MB, while a team member's
   requests, one every 200 ms, are all answered.
4. One account's PIN guessed 5 times from each of 50 addresses: guesses checked (answered
   "Code PIN incorrect."). Target at most 60 (the hourly bound).
5. 1,000 idle connections from 63 addresses: resident memory they add. Target under 64 MB.

    python3 bench/lan/banc_attaques.py   (after scripts/construire)
"""

import json
import os
import re
import selectors
import socket
import sys
import threading
import time

import serveur_lan
from serveur_lan import ServeurLan, snapshot
from verdict import Ligne, conclure

PORT_LAN = 38620
ADRESSES_LENTES = 8
CONNEXIONS_PAR_ADRESSE = 16
DUREE_LENTES_S = 40
INTERVALLE_OCTET_S = 2.0
CORPS_ANNONCES = 8
GROS_CORPS = 64
TAILLE_GROS_CORPS = 4 * 1024 * 1024
ADRESSES_PIN = 50
ESSAIS_PAR_ADRESSE = 5
CONNEXIONS_OUVERTES = 1000


def ouvrir(port, adresse):
    s = socket.socket()
    s.bind((adresse, 0))
    s.setblocking(False)
    try:
        s.connect(("127.0.0.1", port))
    except BlockingIOError:
        pass
    return s


def reponse_entiere(recu):
    """True once `recu` holds a whole answer: its headers and as many bytes as its Content-Length."""
    fin = recu.find(b"\r\n\r\n")
    if fin < 0:
        return False
    longueur = re.search(rb"\r\ncontent-length:\s*(\d+)", recu[:fin + 2].lower())
    return len(recu) >= fin + 4 + (int(longueur.group(1)) if longueur else 0)


def requete_brute(port, octets, adresse="127.0.0.1", delai=5.0):
    """Sends the bytes on a new connection and reads one whole answer (the server may keep the
    connection open after it); the status code, or 0 (also when the server refused or reset the
    connection)."""
    recu = b""
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=delai, source_address=(adresse, 0)) as s:
            s.sendall(octets)
            while not reponse_entiere(recu):
                morceau = s.recv(65536)
                if not morceau:
                    break
                recu += morceau
    except OSError:
        pass
    try:
        return int(recu.split(b" ", 2)[1]), recu
    except (IndexError, ValueError):
        return 0, recu


def post(chemin, corps, jeton=None):
    texte = corps if isinstance(corps, bytes) else json.dumps(corps).encode()
    entetes = f"POST {chemin} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
    if jeton:
        entetes += f"Authorization: Bearer {jeton}\r\n"
    return (entetes + f"Content-Length: {len(texte)}\r\n\r\n").encode() + texte


def membre(serveur, fin, intervalle, latences):
    """A team member reading the information route every `intervalle` seconds until `fin`."""
    while not fin.is_set():
        debut = time.monotonic()
        code, _ = requete_brute(serveur.port, b"GET /api/wifi/info HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")
        latences.append(time.monotonic() - debut if code == 200 else float("inf"))
        fin.wait(max(0.0, intervalle - (time.monotonic() - debut)))


def connexions_lentes(serveur):
    selecteur = selectors.DefaultSelector()
    tete = b"GET /api/wifi/info HTTP/1.1\r\nX-Lent: " + b"a" * 4000
    etats = {}

    def nouvelle(adresse, lente):
        s = ouvrir(serveur.port, adresse)
        etats[s] = {"adresse": adresse, "lente": lente, "envoyes": 0, "prochain": time.monotonic()}
        selecteur.register(s, selectors.EVENT_READ)

    for a in range(ADRESSES_LENTES):
        for c in range(CONNEXIONS_PAR_ADRESSE):
            nouvelle(f"127.0.7.{a + 1}", c % 2 == 0)
    fin = threading.Event()
    latences = []
    suivi = threading.Thread(target=membre, args=(serveur, fin, 1.0, latences))
    time.sleep(1.0)
    suivi.start()
    limite = time.monotonic() + DUREE_LENTES_S
    while time.monotonic() < limite:
        for cle, _ in selecteur.select(timeout=0.1):
            s = cle.fileobj
            try:
                ferme = s.recv(4096) == b""
            except (BlockingIOError, InterruptedError):
                ferme = False
            except OSError:
                ferme = True
            if ferme:
                etat = etats.pop(s)
                selecteur.unregister(s)
                s.close()
                nouvelle(etat["adresse"], etat["lente"])
        maintenant = time.monotonic()
        for s, etat in list(etats.items()):
            if etat["lente"] and maintenant >= etat["prochain"]:
                try:
                    s.send(tete[etat["envoyes"] % len(tete) : etat["envoyes"] % len(tete) + 1])
                    etat["envoyes"] += 1
                except OSError:
                    pass
                etat["prochain"] = maintenant + INTERVALLE_OCTET_S
    fin.set()
    suivi.join()
    for s in etats:
        s.close()
    servies = sum(1 for l in latences if l <= 1.0)
    return 100.0 * servies / max(1, len(latences))


def corps_annonces(serveur):
    jeton = serveur.connecter()
    annonces = []
    for _ in range(CORPS_ANNONCES):
        s = socket.create_connection(("127.0.0.1", serveur.port), source_address=("127.0.0.2", 0))
        s.sendall(b"POST /api/wifi/login HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: 4194304\r\n\r\n")
        annonces.append(s)
    time.sleep(0.3)
    pire = 0.0
    for i in range(3):
        debut = time.monotonic()
        connexion = {"identifiant": "gestion", "pin_hash_hex": serveur_lan.PIN,
                     "mot_de_passe_hash_hex": serveur_lan.MOT_DE_PASSE}
        code_connexion, _ = requete_brute(serveur.port, post("/api/wifi/login", connexion), delai=15)
        changement = {"op_uuid": f"op-annonces-{i}", "type": "upsert", "table": serveur_lan.TABLE,
                      "record": serveur_lan.enregistrement(100_000 + i)}
        code_changement, _ = requete_brute(serveur.port, post("/api/wifi/mutate", changement, jeton), delai=15)
        duree = time.monotonic() - debut
        pire = max(pire, duree if code_connexion == 200 and code_changement == 200 else float("inf"))
    for s in annonces:
        s.close()
    return pire * 1000


def formes_pires():
    """Login bodies of about 4 MiB, the shapes that take the most memory once parsed."""
    cles = ",".join(f'"{i:06d}":0' for i in range(400_000))
    formes = [
        "[" + ",".join(["{}"] * (TAILLE_GROS_CORPS // 3)) + "]",
        "[" + ",".join(["0"] * (TAILLE_GROS_CORPS // 2)) + "]",
        "{" + cles + "}",
        "[" * (TAILLE_GROS_CORPS // 2) + "]" * (TAILLE_GROS_CORPS // 2),
    ]
    return [post("/api/wifi/login", ('{"identifiant":"gestion","x":' + f + "}").encode()[:TAILLE_GROS_CORPS])
            for f in formes]


def pic_memoire(serveur):
    formes = formes_pires()
    avant = serveur.memoire_residente_ko()
    pic = [avant]
    fin = threading.Event()

    def suivre():
        while not fin.is_set():
            pic[0] = max(pic[0], serveur.memoire_residente_ko())
            time.sleep(0.01)

    latences = []
    suiveur = threading.Thread(target=suivre)
    lecteur = threading.Thread(target=membre, args=(serveur, fin, 0.2, latences))
    suiveur.start()
    lecteur.start()

    def envoyer(i):
        requete_brute(serveur.port, formes[i % len(formes)], f"127.0.6.{i % 4 + 1}", delai=60)

    envois = [threading.Thread(target=envoyer, args=(i,)) for i in range(GROS_CORPS)]
    for e in envois:
        e.start()
    for e in envois:
        e.join()
    time.sleep(0.5)
    fin.set()
    suiveur.join()
    lecteur.join()
    repondues = sum(1 for l in latences if l != float("inf"))
    return pic[0] / 1024, 100.0 * repondues / max(1, len(latences))


def pins_verifies(serveur):
    verifies = 0
    for a in range(ADRESSES_PIN):
        for _ in range(ESSAIS_PAR_ADRESSE):
            _, brut = requete_brute(serveur.port, post("/api/wifi/login", {"identifiant": "gestion", "pin_hash_hex": "faux"}),
                                    f"127.0.5.{a + 1}")
            verifies += "Code PIN incorrect.".encode() in brut
    return verifies


def memoire_connexions_ouvertes(serveur):
    avant = serveur.memoire_residente_ko()
    ouvertes = []
    for i in range(CONNEXIONS_OUVERTES):
        ouvertes.append(socket.create_connection(("127.0.0.1", serveur.port), source_address=(f"127.0.4.{i // 16 + 1}", 0)))
    time.sleep(1.0)
    apres = serveur.memoire_residente_ko()
    code, _ = requete_brute(serveur.port, b"GET /api/wifi/info HTTP/1.1\r\n\r\n")
    for s in ouvertes:
        s.close()
    return (apres - avant) / 1024 if code == 200 else float("inf")


def mesurer_programme(programme):
    serveur_lan.PROGRAMME = programme
    figures = {}
    for nom, mesure in (("lentes", connexions_lentes), ("annonces", corps_annonces), ("memoire", pic_memoire),
                        ("pins", pins_verifies), ("ouvertes", memoire_connexions_ouvertes)):
        serveur = ServeurLan(PORT_LAN, snapshot(200))
        try:
            figures[nom] = mesure(serveur)
        finally:
            serveur.fermer()
        print(f"  {nom} : {figures[nom]}", flush=True)
    return figures


def mesurer():
    """The figures of this benchmark, as lines of the summary table (the figure before in each name)."""
    print(f"programme : {serveur_lan.PROGRAMME}")
    apres = mesurer_programme(serveur_lan.PROGRAMME)
    avant = None
    if os.environ.get("KORVEL_LAN_AVANT"):
        print(f"programme d'avant : {os.environ['KORVEL_LAN_AVANT']}")
        avant = mesurer_programme(os.environ["KORVEL_LAN_AVANT"])
    dit = lambda cle, forme: "" if avant is None else f" (avant : {forme.format(avant[cle])})"
    pic, repondues = apres["memoire"]
    return [
        Ligne("LAN 8 adresses x 16 lentes : membre servi en 1 s" + dit("lentes", "{:.0f} %"), apres["lentes"], "%",
              95, plus_grand_est_mieux=True),
        Ligne("LAN 8 corps annoncés : connexion + changement" + dit("annonces", "{:.0f} ms"), apres["annonces"], "ms",
              1000),
        Ligne("LAN 64 x 4 Mio pires formes : pic mémoire" + dit("memoire", "{0[0]:.0f} Mo"), pic, "Mo", 300),
        Ligne("LAN 64 x 4 Mio pires formes : membre servi" + dit("memoire", "{0[1]:.0f} %"), repondues, "%", 100,
              plus_grand_est_mieux=True),
        Ligne("LAN PIN de 50 adresses x 5 : essais vérifiés" + dit("pins", "{}"), apres["pins"], "essais", 61),
        Ligne("LAN 1 000 connexions ouvertes : mémoire ajoutée" + dit("ouvertes", "{:.1f} Mo"), apres["ouvertes"],
              "Mo", 64),
    ]


def main():
    sys.exit(conclure(mesurer()))


if __name__ == "__main__":
    main()
