#!/usr/bin/env python3
"""A local HTTPS server for the Windows update transfer's tests, which run under wine: OpenSSL,
which the Linux tests' own server uses, has no Windows build here, so this one runs on the Linux
side. Its certificate is made at start for "korvel.test" and "www.korvel.test" by an authority
written beside it; it listens on 127.0.0.1 only and stops by itself after a bounded time.

    serveur_https_essai.py demarrer DOSSIER   writes DOSSIER/port, DOSSIER/autorite.pem, DOSSIER/pid
    serveur_https_essai.py arreter DOSSIER
"""
import datetime
import http.server
import ipaddress
import os
import signal
import ssl
import sys
import threading

from cryptography import x509
from cryptography.hazmat.primitives import hashes, serialization
from cryptography.hazmat.primitives.asymmetric import ec
from cryptography.x509.oid import NameOID

HOTE = "korvel.test"
# Bounded life: a forgotten server never outlives a test run for long.
DUREE_MAX_SECONDES = 600
INSTALLEUR = b"MZ" + bytes((i * 7) % 256 for i in range(2998))


def certificats(dossier):
    maintenant = datetime.datetime.now(datetime.timezone.utc)
    debut, fin = maintenant - datetime.timedelta(days=1), maintenant + datetime.timedelta(days=2)
    cle_autorite = ec.generate_private_key(ec.SECP256R1())
    nom_autorite = x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, "Autorite d'essai KORVEL")])
    autorite = (
        x509.CertificateBuilder().subject_name(nom_autorite).issuer_name(nom_autorite)
        .public_key(cle_autorite.public_key()).serial_number(x509.random_serial_number())
        .not_valid_before(debut).not_valid_after(fin)
        .add_extension(x509.BasicConstraints(ca=True, path_length=None), critical=True)
        .sign(cle_autorite, hashes.SHA256()))
    cle = ec.generate_private_key(ec.SECP256R1())
    serveur = (
        x509.CertificateBuilder().subject_name(x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, HOTE)]))
        .issuer_name(nom_autorite).public_key(cle.public_key()).serial_number(x509.random_serial_number())
        .not_valid_before(debut).not_valid_after(fin)
        .add_extension(x509.SubjectAlternativeName(
            [x509.DNSName(HOTE), x509.DNSName("www." + HOTE), x509.IPAddress(ipaddress.ip_address("127.0.0.1"))]),
            critical=False)
        .sign(cle_autorite, hashes.SHA256()))
    with open(os.path.join(dossier, "autorite.pem"), "wb") as f:
        f.write(autorite.public_bytes(serialization.Encoding.PEM))
    chaine = os.path.join(dossier, "serveur.pem")
    with open(chaine, "wb") as f:
        f.write(serveur.public_bytes(serialization.Encoding.PEM))
        f.write(cle.private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8,
                                  serialization.NoEncryption()))
    return chaine


class Routes(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def repondre(self, statut, corps=b"", entetes=()):
        self.send_response(statut)
        for nom, valeur in entetes:
            self.send_header(nom, valeur)
        self.send_header("Content-Length", str(len(corps)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(corps)

    def do_GET(self):
        hote = self.headers.get("Host", "")
        chemin = self.path
        if chemin == "/installeur.exe":
            self.repondre(200, INSTALLEUR, [("Content-Type", "application/octet-stream")])
        elif chemin == "/hote":
            self.repondre(200, hote.encode())
        elif chemin == "/redirige":
            self.repondre(302, entetes=[("Location", "https://www." + HOTE + "/installeur.exe")])
        elif chemin == "/vers-http":
            self.repondre(302, entetes=[("Location", "http://" + HOTE + "/installeur.exe")])
        elif chemin == "/boucle":
            self.repondre(302, entetes=[("Location", "https://" + HOTE + "/boucle")])
        else:
            self.repondre(404, b"absent")


def demarrer(dossier):
    os.makedirs(dossier, exist_ok=True)
    contexte = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexte.load_cert_chain(certificats(dossier))
    serveur = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Routes)
    serveur.socket = contexte.wrap_socket(serveur.socket, server_side=True)
    if os.fork():
        os._exit(0)  # the caller goes on; the server lives on in the child
    os.setsid()
    nul = os.open(os.devnull, os.O_RDWR)
    for descripteur in (0, 1, 2):
        os.dup2(nul, descripteur)
    with open(os.path.join(dossier, "pid"), "w") as f:
        f.write(str(os.getpid()))
    # Written last and renamed: its presence means the server listens.
    with open(os.path.join(dossier, "port.partiel"), "w") as f:
        f.write(str(serveur.server_address[1]))
    os.replace(os.path.join(dossier, "port.partiel"), os.path.join(dossier, "port"))
    threading.Timer(DUREE_MAX_SECONDES, serveur.shutdown).start()
    serveur.serve_forever()


def arreter(dossier):
    try:
        with open(os.path.join(dossier, "pid")) as f:
            os.kill(int(f.read()), signal.SIGTERM)
    except (OSError, ValueError):
        pass
    for nom in ("port", "pid"):
        try:
            os.remove(os.path.join(dossier, nom))
        except OSError:
            pass


if __name__ == "__main__":
    {"demarrer": demarrer, "arreter": arreter}[sys.argv[1]](sys.argv[2])
