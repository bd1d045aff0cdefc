#!/usr/bin/env python3
"""Proof rate and time of a brain on the deep forced-wins set: for every position (the side to
move wins by force), does the brain announce a decided score, a win, on its move.

Every position of --set (tools/lab/forced_wins.txt, or forced_wins_four.txt for the four
reported wins) is given to a fresh process of the brain through the pipe protocol (BOARD ...
DONE) with --ms a move, or a node budget (--nodes N: PENTAD_NODES=N for the strong brain),
--jobs positions at once. Proved: its MESSAGE line says so, "score V" with V >= 20000 (a
five in 32000 - V plies) or "score win" for Pentad's brains, "Eval +Mn" for Rapfi. Printed:
the proof rate with its 95 % interval, the median and longest time to the move of the
proved positions, and how many of the proved moves start Rapfi's line; with --verbose, a
line a position (always for a set of at most VERBOSE_UP_TO positions).

Brains: strong (pbrain-pentad-strong), exact (pbrain-pentad) from --build, rapfi from
--peers, or a path.

    tools/lab/forced_wins.py --brain strong --ms 1000 --jobs 6
    tools/lab/forced_wins.py --brain exact --ms 1000 --set tools/lab/forced_wins_four.txt
"""
import concurrent.futures
import math
import os
import re
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import forced  # noqa: E402
import judge  # noqa: E402
import make_forced  # noqa: E402
import pipe_brain  # noqa: E402

BRAINS = {"strong": "pentad-strong", "exact": "pentad"}
PENTAD_WIN, PENTAD_DECIDED = 32000, 20000
SCORE_RE = re.compile(r"\bscore (\S+)")
RAPFI_RE = re.compile(r"\b(?:Eval|ev) \+M(\d+)")
VERBOSE_UP_TO = 10


def proof_of(notes):
    """(True, plies or None) when a MESSAGE line announces a win for the brain, else (False, None)."""
    for note in notes:
        if not note.startswith("MESSAGE"):
            continue
        score = SCORE_RE.search(note)
        if score:
            word = score.group(1)
            if word == "win":
                return True, 1
            if word.lstrip("-").isdigit() and int(word) >= PENTAD_DECIDED:
                return True, PENTAD_WIN - int(word)
        rapfi = RAPFI_RE.search(note)
        if rapfi:
            return True, int(rapfi.group(1))
    return False, None


def interval(k, n):
    """The 95 % Wilson interval of a rate k / n, as (low, high)."""
    if n == 0:
        return math.nan, math.nan
    z, p = 1.96, k / n
    centre = (p + z * z / (2 * n)) / (1 + z * z / n)
    half = z * math.sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n)
    return centre - half, centre + half


def main():
    p = pipe_brain.parser(__doc__)
    p.add_argument("--brain", default="strong", help="strong, exact, rapfi or a path")
    p.add_argument("--ms", type=int, default=1000, help="time a move (INFO timeout_turn)")
    p.add_argument("--set", default=make_forced.DEFAULT_SET, help="the forced wins")
    p.add_argument("--verbose", action="store_true", help="a line a position")
    args = p.parse_args()
    command = pipe_brain.program(BRAINS.get(args.brain, args.brain), args.build, args.peers)
    if not os.access(command, os.X_OK):
        raise SystemExit(f"{args.brain}: no program {command}")
    wins = forced.read(args.set)
    timeout = pipe_brain.NO_LIMIT_MS if args.nodes else args.ms

    def one(w):
        try:
            return pipe_brain.choose(command, w.moves, timeout, judge.brain_env(args.nodes))
        except (RuntimeError, ValueError) as e:
            print(f"{w.name}: {e}", file=sys.stderr)
            return None, [], 0.0

    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        results = list(pool.map(one, wins))
    proved_ms = []
    for w, (move, notes, ms) in zip(wins, results):
        proved, plies = proof_of(notes)
        if proved:
            proved_ms.append(ms)
        if args.verbose or len(wins) <= VERBOSE_UP_TO:
            found = f"proved, a win in {plies} plies" if proved else "not proved"
            played = f"{move[0]},{move[1]}" if move else "none"
            print(f"{w.name}: {found}, move {played} after {ms:.0f} ms "
                  f"(Rapfi: {w.plies} plies in {w.rapfi_ms} ms)")
    k, n = len(proved_ms), len(wins)
    low, high = interval(k, n)
    control = f"{args.nodes} nodes" if args.nodes else f"{args.ms} ms"
    times = (f"; proved after a median {statistics.median(proved_ms):.0f} ms, at most {max(proved_ms):.0f} ms"
             if proved_ms else "")
    print(f"{args.brain} at {control}: proved {k}/{n} = {100 * k / n:.1f} % "
          f"(95 %: {100 * low:.1f}-{100 * high:.1f}){times}")


if __name__ == "__main__":
    main()
