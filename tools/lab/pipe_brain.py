"""One pipe brain process asked for moves on whole positions (BOARD ... DONE), and the values
of Rapfi's search read from its INFO lines.

A position is sent as the moves in the order played, so that brains that take the stones
as alternating colours read it right; the brain is the side to move (who 1), the opponent
who 2. The move and every MESSAGE (and, from Rapfi with SHOW_DETAIL, INFO) line come back,
with the time from DONE to the move."""
import os
import argparse
import re
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import engine_match  # noqa: E402
from selfplay_pbrain import Brain  # noqa: E402
from positions import cell_text, parse_cell  # noqa: E402

MAX_MEMORY = 64 << 20
NO_LIMIT_MS = 600000     # the turn time given with a node budget: the budget decides
MATE_RE = re.compile(r"([+-])M(\d+)")


class PipeBrain(Brain):
    NOTE_WORDS = ("MESSAGE", "DEBUG", "INFO", "")  # Rapfi's analysis prints INFO lines

    def __init__(self, command, env=None, name=None):
        super().__init__(command, name or os.path.basename(command), dict(os.environ, **(env or {})),
                         subprocess.DEVNULL)

    def send(self, *lines):
        self.proc.stdin.write("".join(line + "\n" for line in lines))
        self.proc.stdin.flush()

    def start(self, timeout_ms, infos=()):
        self.send("START 20")
        reply, _ = self.answer()
        if reply != "OK":
            raise RuntimeError(f"{self.name}: START answered {reply!r}")
        self.send(f"INFO timeout_turn {timeout_ms}", "INFO timeout_match 0", f"INFO max_memory {MAX_MEMORY}",
                  "INFO rule 0", *infos)

    def board_lines(self, moves, command="BOARD"):
        mover = len(moves) % 2
        return [command] + [f"{cell_text(m)},{1 if i % 2 == mover else 2}" for i, m in enumerate(moves)] + ["DONE"]

    def move(self, moves):
        """(the move, the notes, ms) on the position after moves."""
        lines = self.board_lines(moves)
        self.send(*lines[:-1])
        started = time.monotonic()
        self.send(lines[-1])
        reply, notes = self.answer()
        ms = (time.monotonic() - started) * 1000
        return parse_cell(reply), notes, ms


def parser(doc):
    """An argument parser with the options of running a brain on positions."""
    p = argparse.ArgumentParser(description=doc.splitlines()[0], formatter_class=argparse.RawDescriptionHelpFormatter,
                                epilog="\n".join(doc.splitlines()[2:]))
    p.add_argument("--nodes", type=int, help="a node budget a move instead of the time (PENTAD_NODES)")
    p.add_argument("--jobs", type=int, default=6, help="positions at once")
    p.add_argument("--build", help="Pentad's build folder (default: build/ of the checkout)")
    p.add_argument("--peers", help="folder of the peer engines (as tools/engine_match.py)")
    return p


def program(engine, build=None, peers=None):
    return engine_match.resolve(engine, peers, build)


def choose(command, moves, timeout_ms, env=None):
    """One fresh process's move on a position: (move, notes, ms)."""
    brain = PipeBrain(command, env)
    try:
        brain.start(timeout_ms)
        return brain.move(moves)
    finally:
        brain.close()


def parse_value(text):
    """Rapfi's value text as a number for sorting: a mate as +-(100000 - plies)."""
    mate = MATE_RE.fullmatch(text)
    if mate:
        return (1 if mate.group(1) == "+" else -1) * (100000 - int(mate.group(2)))
    return int(text)


def rapfi_lines(notes):
    """Rapfi's completed lines (PV blocks of its INFO output) in the order printed: dicts of
    depth, eval (text), winrate, line (cells), time_ms."""
    out, block = [], {}
    for note in notes:
        parts = note.split()
        if len(parts) < 3 or parts[0] != "INFO":
            continue
        key, value = parts[1], parts[2:]
        if key == "PV" and value == ["DONE"]:
            if "line" in block:
                out.append(block)
            block = {}
        elif key == "DEPTH":
            block["depth"] = int(value[0])
        elif key == "EVAL":
            block["eval"] = value[0]
        elif key == "WINRATE":
            block["winrate"] = float(value[0])
        elif key == "TOTALTIME":
            block["time_ms"] = int(value[0])
        elif key == "BESTLINE":
            block["line"] = [parse_cell(c) for c in value]
    return out


class Rapfi:
    """Rapfi kept running for analysis, its table cleared before each search: a search of a
    fixed node budget is the same on every run."""
    def __init__(self, command, nodes):
        self.brain = PipeBrain(command, name="rapfi")
        self.brain.start(NO_LIMIT_MS, [f"INFO MAX_NODE {nodes}", "INFO SHOW_DETAIL 2"])

    def search(self, moves):
        """The value for the side to move: (eval text, winrate, lines, the move, ms)."""
        self.brain.send("YXHASHCLEAR")
        move, notes, ms = self.brain.move(moves)
        lines = rapfi_lines(notes)
        if not lines:
            raise RuntimeError(f"rapfi printed no line on {moves}")
        last = lines[-1]
        return last["eval"], last["winrate"], lines, move, ms

    def best(self, moves, count):
        """Rapfi's best count moves (multi-PV) by the last completed depth, best first."""
        self.brain.send("YXHASHCLEAR", *self.brain.board_lines(moves, "YXBOARD"), f"YXNBEST {count}")
        reply, notes = self.brain.answer()
        lines = rapfi_lines(notes)
        ranked = {}
        for line in lines:  # a later depth replaces a move's earlier value
            ranked[line["line"][0]] = (line.get("depth", 0), parse_value(line["eval"]))
        top = sorted(ranked, key=lambda m: ranked[m], reverse=True)
        played = parse_cell(reply)
        return ([played] + [m for m in top if m != played])[:count]

    def close(self):
        self.brain.close()
