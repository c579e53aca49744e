"""Every LAN benchmark in one run, ending with one summary table.

    python3 bench/lan/bancs.py   (after scripts/construire; needs wrk, nginx-light and g++)
"""

import sys

import banc_attaques
import banc_memoire
import banc_mutations
import banc_persistant
import banc_snapshot
from verdict import conclure


def main():
    lignes = []
    for banc in (banc_snapshot, banc_persistant, banc_mutations, banc_memoire, banc_attaques):
        print(f"\n=== {banc.__name__} ===")
        lignes += banc.mesurer()
    sys.exit(conclure(lignes))


if __name__ == "__main__":
    main()
