#!/usr/bin/env python3
"""Games among varied engines from random openings of the lab's own: the source of the
judged positions and of the forced wins.

Random three-stone openings (Black, White, Black) within 3 cells of the centre, no two the
same under the symmetries and shifts, none of tools/openings/*.txt nor of the games already
in OUT. Each pairing of PAIRINGS plays its own slice of them, both colours of each
(tools/engine_match.py), at --tc; each match's records go to OUT/games/FIRST-SECOND/, or
OUT/games/FIRST-SECOND-sSEED/ for another --seed (a further round of games).

    tools/lab/games.py --out /work/records/positions --tc 0/0.2 --concurrency 6
    tools/lab/games.py --out /work/records/positions --tc 0/0.2 --concurrency 6 --seed 30 --scale 0.4
"""
import argparse
import glob
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
sys.path.insert(0, HERE)
import engine_match  # noqa: E402
import positions  # noqa: E402

# (first, second, games): Pentad's brains against every peer and each other, the peers
# among themselves; the brains that lose most often give the most forced wins.
PAIRINGS = [("pentad-strong", "rapfi", 40), ("pentad-strong", "pentazen", 40), ("pentad", "rapfi", 40),
            ("pentad", "pentazen", 40), ("pentad-strong", "pentad", 40), ("pentad-strong", "wine", 30),
            ("pentad", "wine", 30), ("rapfi", "pentazen", 30), ("rapfi", "wine", 20), ("pentazen", "wine", 20)]
OPENING_STONES = 3
OPENING_BOX = 3
OPENINGS_SEED = 29


def project_openings():
    """The openings of the project's match files, which the lab's positions stay apart from."""
    found = []
    for path in sorted(glob.glob(os.path.join(engine_match.CHECKOUT, "tools", "openings", "*.txt"))):
        found += positions.read_openings(path)
    return found


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--out", required=True, help="records folder (games go to OUT/games/)")
    p.add_argument("--tc", default="0/0.2", help="c-gomoku-cli time control")
    p.add_argument("--concurrency", type=int, default=6)
    p.add_argument("--build", help="Pentad's build folder (as engine_match.py)")
    p.add_argument("--peers", help="folder of c-gomoku-cli and the peers (as engine_match.py)")
    p.add_argument("--scale", type=float, default=1.0, help="games of each pairing times this")
    p.add_argument("--seed", type=int, default=OPENINGS_SEED, help="the random openings' seed")
    args = p.parse_args()
    plan = [(a, b, 2 * max(1, round(n * args.scale / 2))) for a, b, n in PAIRINGS]
    suffix = "" if args.seed == OPENINGS_SEED else f"-s{args.seed}"
    this_round = {f"{a}-{b}{suffix}" for a, b, _ in plan}
    played = []  # the openings of the other rounds
    for path in sorted(glob.glob(os.path.join(args.out, "games", "*", "openings.txt"))):
        if os.path.basename(os.path.dirname(path)) not in this_round:
            played += positions.read_openings(path)
    openings = positions.random_openings(sum(n // 2 for _, _, n in plan), OPENING_STONES, OPENING_BOX,
                                         args.seed, project_openings() + played)
    os.makedirs(os.path.join(args.out, "games"), exist_ok=True)
    start = 0
    for first, second, games in plan:
        folder = os.path.join(args.out, "games", f"{first}-{second}{suffix}")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, "openings.txt")
        with open(path, "w") as f:
            f.write("".join(positions.offsets_text(o) + "\n" for o in openings[start:start + games // 2]))
        start += games // 2
        match = engine_match.MatchSpec(first=first, second=second, openings=path, tc=args.tc, games=games,
                                       concurrency=args.concurrency, out=folder, peers=args.peers,
                                       build=args.build)
        summary = engine_match.report(engine_match.play(match), *engine_match.names_of(match), match.tc)
        text = engine_match.render(summary)
        with open(os.path.join(folder, "report.txt"), "w") as f:
            f.write(text + "\n")
        print(text, flush=True)


if __name__ == "__main__":
    main()
