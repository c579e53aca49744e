#!/usr/bin/env python3
"""A second, independent reader and writer of the encrypted backup file, used by the tests to
check the program's files against another implementation of PBKDF2-HMAC-SHA-256 and AES-256-GCM.

  sauvegarde_independante.py dechiffrer FICHIER PHRASE   -> the backup content on stdout
  sauvegarde_independante.py chiffrer PHRASE < CONTENU   -> an encrypted backup file on stdout
  sauvegarde_independante.py reecrire FICHIER            -> the same file as Python's own JSON writes it
"""
import json
import os
import sys

from cryptography.hazmat.primitives import hashes
from cryptography.hazmat.primitives.ciphers.aead import AESGCM
from cryptography.hazmat.primitives.kdf.pbkdf2 import PBKDF2HMAC


def cle(phrase: str, sel: bytes, iterations: int) -> bytes:
    kdf = PBKDF2HMAC(algorithm=hashes.SHA256(), length=32, salt=sel, iterations=iterations)
    return kdf.derive(phrase.encode("utf-8"))


def dechiffrer(chemin: str, phrase: str) -> None:
    with open(chemin, encoding="utf-8") as fichier:
        enveloppe = json.load(fichier)
    iterations = enveloppe.get("iterations") or 600000
    clair = AESGCM(cle(phrase, bytes(enveloppe["sel"]), iterations)).decrypt(
        bytes(enveloppe["iv"]), bytes(enveloppe["donnees"]), None
    )
    sys.stdout.write(clair.decode("utf-8"))


def reecrire(chemin: str) -> None:
    with open(chemin, encoding="utf-8") as fichier:
        json.dump(json.load(fichier), sys.stdout, indent=2)


def chiffrer(phrase: str) -> None:
    sel, iv = os.urandom(16), os.urandom(12)
    donnees = AESGCM(cle(phrase, sel, 600000)).encrypt(iv, sys.stdin.buffer.read(), None)
    enveloppe = {
        "version": 1,
        "algorithme": "AES-256-GCM",
        "kdf": "PBKDF2-SHA-256",
        "iterations": 600000,
        "sel": list(sel),
        "iv": list(iv),
        "donnees": list(donnees),
    }
    json.dump(enveloppe, sys.stdout, indent=2)


if __name__ == "__main__":
    if sys.argv[1] == "dechiffrer":
        dechiffrer(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == "reecrire":
        reecrire(sys.argv[2])
    else:
        chiffrer(sys.argv[2])
