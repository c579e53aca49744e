#!/usr/bin/env python3
"""Prints the target path that a Windows shortcut (.lnk) points at, read from its own bytes
(Shell Link Binary File Format): the local base path of its LinkInfo, Unicode when present."""
import struct
import sys

AVEC_LISTE_ID = 0x1
AVEC_INFO_LIEN = 0x2
TAILLE_ENTETE = 0x4C
ENTETE_INFO_UNICODE = 0x24


def cible(octets: bytes) -> str:
    (taille_entete,) = struct.unpack_from("<I", octets, 0)
    if taille_entete != TAILLE_ENTETE:
        raise ValueError("pas un raccourci Windows")
    (drapeaux,) = struct.unpack_from("<I", octets, 0x14)
    position = TAILLE_ENTETE
    if drapeaux & AVEC_LISTE_ID:
        (taille_liste,) = struct.unpack_from("<H", octets, position)
        position += 2 + taille_liste
    if not drapeaux & AVEC_INFO_LIEN:
        raise ValueError("raccourci sans chemin local")
    info = octets[position:]
    taille_info, entete_info, _, _, chemin_ansi = struct.unpack_from("<IIIII", info, 0)
    if entete_info >= ENTETE_INFO_UNICODE:
        (chemin_unicode,) = struct.unpack_from("<I", info, 0x1C)
        fin = chemin_unicode
        while info[fin : fin + 2] != b"\0\0":
            fin += 2
        return info[chemin_unicode:fin].decode("utf-16-le")
    return info[chemin_ansi : info.index(b"\0", chemin_ansi)].decode("cp1252")


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as fichier:
        print(cible(fichier.read()))
