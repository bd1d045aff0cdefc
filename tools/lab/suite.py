"""The judged-position suite file and the loss of a chosen move.

One position a line: its name, its moves in the order played, then after " | " every
judged candidate as "x,y:VALUE:SCORE", best first: VALUE is Rapfi's value of the move for
the side to move (its units, or +Mn / -Mn for a win or loss in n plies), SCORE the same as
an expected score (Rapfi's win rate, 1 or 0 for a proved win or loss). Lines starting with
"#" are comments.

    j0001 10,10 11,11 9,12 | 9,10:-120:0.3543 10,13:-M28:0.0000
"""
import dataclasses
import math

from pipe_brain import MATE_RE
from positions import cell_text, parse_cell, parse_moves

MATE_UNITS = 3000  # a proved win or loss, in Rapfi's units, for the loss in units


@dataclasses.dataclass
class Candidate:
    move: tuple
    value: str      # Rapfi's text: an integer or +Mn / -Mn
    score: float    # expected score for the side to move, 0..1

    @property
    def units(self):
        """The value in Rapfi's units, a win or loss counted as +-MATE_UNITS."""
        mate = MATE_RE.fullmatch(self.value)
        if mate:
            return MATE_UNITS if mate.group(1) == "+" else -MATE_UNITS
        return max(-MATE_UNITS, min(MATE_UNITS, int(self.value)))


@dataclasses.dataclass
class Position:
    name: str
    moves: list
    candidates: list  # best first

    def best(self):
        return self.candidates[0]

    def worst(self):
        return min(self.candidates, key=lambda c: (c.score, c.units))


def parse_line(line):
    head, sep, tail = line.partition("|")
    fields = head.split()
    if not sep or len(fields) < 2:
        raise ValueError(f"expected 'NAME MOVES | CANDIDATES': {line!r}")
    cands = []
    for item in tail.split():
        parts = item.split(":")
        if len(parts) != 3:
            raise ValueError(f"expected x,y:VALUE:SCORE: {item!r}")
        if not (MATE_RE.fullmatch(parts[1]) or parts[1].lstrip("-").isdigit()):
            raise ValueError(f"not a value: {parts[1]!r}")
        score = float(parts[2])
        if not 0 <= score <= 1:
            raise ValueError(f"not an expected score: {parts[2]!r}")
        cands.append(Candidate(parse_cell(parts[0]), parts[1], score))
    if not cands:
        raise ValueError(f"no candidate: {line!r}")
    moves = parse_moves(" ".join(fields[1:]))
    if any(c.move in moves for c in cands):
        raise ValueError(f"a candidate on an occupied cell: {line!r}")
    cands.sort(key=lambda c: (c.score, c.units), reverse=True)
    return Position(fields[0], moves, cands)


def read(path):
    with open(path) as f:
        return [parse_line(line) for line in f if line.strip() and not line.startswith("#")]


def line_of(position):
    cands = " ".join(f"{cell_text(c.move)}:{c.value}:{c.score:.4f}" for c in position.candidates)
    return f"{position.name} {' '.join(cell_text(m) for m in position.moves)} | {cands}"


@dataclasses.dataclass
class Judgement:
    loss_score: float   # the best candidate's expected score less the chosen move's
    loss_units: float   # the same in Rapfi's units
    best: bool          # the chosen move is the best candidate (or as good)
    judged: bool        # the chosen move is one of the candidates


def judge(position, move):
    """The loss of playing move; a move outside the candidates counts as the worst one."""
    found = next((c for c in position.candidates if c.move == move), None)
    chosen = found or position.worst()
    best = position.best()
    return Judgement(best.score - chosen.score, best.units - chosen.units,
                     found is not None and (chosen.score, chosen.units) >= (best.score, best.units),
                     found is not None)


def mean_interval(values):
    """The mean of values and the 95 % half-interval of the mean (nan for fewer than two)."""
    n = len(values)
    mean = sum(values) / n
    half = 1.96 * math.sqrt(sum((v - mean) ** 2 for v in values) / (n - 1) / n) if n > 1 else math.nan
    return mean, half


def summary(judgements):
    """Means over the suite, with the 95 % half-interval of the mean loss in score."""
    n = len(judgements)
    mean, half = mean_interval([j.loss_score for j in judgements])
    return {"positions": n, "mean_loss_score": mean, "interval_score": half,
            "mean_loss_units": sum(j.loss_units for j in judgements) / n,
            "best_share": sum(j.best for j in judgements) / n,
            "unjudged_share": sum(not j.judged for j in judgements) / n}
