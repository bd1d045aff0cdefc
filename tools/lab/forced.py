"""The forced-wins set file: one position a line, its name, its moves in the order played
(the side to move wins), then after " | " Rapfi's proof: "plies=N rapfi_ms=T" (a win in N
plies, announced after T ms of its search). Lines starting with "#" are comments.

    f001 9,9 10,10 ... | plies=23 rapfi_ms=410
"""
import dataclasses

from positions import moves_text, parse_moves


@dataclasses.dataclass
class ForcedWin:
    name: str
    moves: list
    plies: int
    rapfi_ms: int


def parse_line(line):
    head, sep, tail = line.partition("|")
    fields = head.split()
    if not sep or len(fields) < 2:
        raise ValueError(f"expected 'NAME MOVES | plies=N rapfi_ms=T': {line!r}")
    proof = dict(item.split("=", 1) for item in tail.split() if "=" in item)
    if "plies" not in proof:
        raise ValueError(f"no plies=: {line!r}")
    return ForcedWin(fields[0], parse_moves(" ".join(fields[1:])), int(proof["plies"]), int(proof.get("rapfi_ms", -1)))


def read(path):
    with open(path) as f:
        return [parse_line(line) for line in f if line.strip() and not line.startswith("#")]


def line_of(w):
    return f"{w.name} {moves_text(w.moves)} | plies={w.plies} rapfi_ms={w.rapfi_ms}"
