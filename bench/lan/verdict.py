"""One shape for the LAN figures, the same as the interface benchmarks' summary: benchmark, ours,
anchor, ratio, target, verdict. A figure with an anchor measured in the same run (nginx serving the
same bytes) is judged on the ratio; a figure with nothing to compare to keeps its absolute target."""

import statistics
from dataclasses import dataclass


@dataclass
class Ligne:
    banc: str
    notre: float
    unite: str
    cible: float
    ancre: float | None = None
    # For rates (requests per second) the ratio is the anchor's over ours: how many times slower.
    plus_grand_est_mieux: bool = False

    def rapport(self):
        if self.ancre is None:
            return None
        if self.plus_grand_est_mieux:
            return self.ancre / self.notre if self.notre > 0 else float("inf")
        return self.notre / self.ancre if self.ancre > 0 else float("inf")

    def tenue(self):
        r = self.rapport()
        if r is not None:
            return r <= self.cible
        return self.notre >= self.cible if self.plus_grand_est_mieux else self.notre < self.cible

    def cellules(self):
        r = self.rapport()
        sens = "≥" if self.plus_grand_est_mieux else "<"
        return [
            self.banc,
            f"{self.notre:.1f} {self.unite}",
            "—" if self.ancre is None else f"{self.ancre:.1f} {self.unite}",
            "—" if r is None else f"{r:.2f} ×",
            f"≤ {self.cible} ×" if r is not None else f"{sens} {self.cible:g} {self.unite}",
            "tenu" if self.tenue() else "MANQUÉ",
        ]


def au_rapport_median(notres, rapports):
    """Our median over rounds taken in turns with the anchor, and the anchor put at the median of the
    rounds' ratios (ours ÷ anchor), so that the line's ratio is that median: the medians of each side
    alone would pair rounds taken under different loads of a shared machine."""
    notre = statistics.median(notres)
    return notre, notre / statistics.median(rapports)


def tableau(lignes):
    rangees = [["banc", "nous", "ancre", "rapport", "cible", "verdict"]] + [l.cellules() for l in lignes]
    largeurs = [max(len(r[i]) for r in rangees) for i in range(len(rangees[0]))]
    formater = lambda r: " │ ".join(c.ljust(largeurs[i]) for i, c in enumerate(r))
    separation = "─┼─".join("─" * l for l in largeurs)
    return "\n".join([formater(rangees[0]), separation] + [formater(r) for r in rangees[1:]])


def conclure(lignes):
    """Prints the summary table; the exit status says whether every target held."""
    print("\nRécapitulatif (rapports à l'ancre mesurée dans la même exécution)\n")
    print(tableau(lignes))
    return 0 if all(l.tenue() for l in lignes) else 1
