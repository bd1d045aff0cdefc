#!/usr/bin/env python3
"""Training games for the strong brain's tables: one round of matches from random
openings (tools/training/random_openings.py), the strong brain of a build folder against
itself at a fixed node budget and against the peer engines at a fast control, and the
strongest peer against itself, each pairing's records in OUT/ROUND/PAIRING/ (games.sgf
and the rest of tools/engine_match.py's records). Then fit the tables to every round so
far:

    tools/training/generate.py --out ~/train --round r1 --games 6000 --jobs 12
    build/pentad-tool fit-eval ~/train/*/*/games.sgf --iterations 40 --two-ply --search-weight 70 --order \
        --from-zero --out resources/strong_weights.txt

The share of each pairing in a round is fixed below; the strong brain's games are the
most (its own positions are those its search meets). Peers come from --peers (or
$PENTAD_PEERS), as for tools/engine_match.py.
"""
import argparse
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKOUT = os.path.dirname(os.path.dirname(HERE))

# (name, first, second, control, share of the round's games); "strong" is the build's
# strong brain at the node budget, "strong-clock" the same program on the clock.
PAIRINGS = [
    ("self", "strong", "strong-2", "0/10", 0.50),
    ("rapfi", "strong-clock", "rapfi", "0/0.1", 0.20),
    ("pentazen", "strong-clock", "pentazen", "0/0.1", 0.15),
    ("rapfi-self", "rapfi", "rapfi", "0/0.1", 0.15),
]


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0],
                                formatter_class=argparse.RawDescriptionHelpFormatter,
                                epilog="\n".join(__doc__.splitlines()[2:]))
    p.add_argument("--out", required=True, help="folder of the rounds (outside the checkout)")
    p.add_argument("--round", required=True, help="this round's name (a folder of --out)")
    p.add_argument("--games", type=int, default=4000, help="games of the round, over the pairings")
    p.add_argument("--jobs", type=int, default=8, help="games at once")
    p.add_argument("--nodes", type=int, default=30000, help="the strong brain's node budget in its own games")
    p.add_argument("--seed", type=int, help="openings' seed (default: from the round's name)")
    p.add_argument("--build", default=os.path.join(CHECKOUT, "build"), help="the build folder of the strong brain")
    p.add_argument("--peers", help="folder of c-gomoku-cli and the peer engines")
    p.add_argument("--only", help="play only this pairing")
    a = p.parse_args()

    folder = os.path.join(os.path.abspath(a.out), a.round)
    os.makedirs(folder, exist_ok=True)
    # A copy of the program: a build during the round changes nothing of it.
    program = os.path.join(folder, "pbrain-pentad-strong")
    if not os.path.exists(program):
        shutil.copy2(os.path.join(os.path.abspath(a.build), "pbrain-pentad-strong"), program)
    # The two sides of a self-play game get budgets a fifth apart, so that the two games of
    # an opening (one with each colour) differ.
    budget = {"strong": a.nodes, "strong-2": a.nodes * 6 // 5}
    seed = a.seed if a.seed is not None else sum(ord(c) * 131 ** i for i, c in enumerate(a.round)) % 1000003
    openings = os.path.join(folder, "openings.txt")
    with open(openings, "w") as f:
        subprocess.run([sys.executable, os.path.join(HERE, "random_openings.py"), "--count", str(a.games),
                        "--seed", str(seed)], stdout=f, check=True)
    env = dict(os.environ)
    if a.peers:
        env["PENTAD_PEERS"] = a.peers
    for name, first, second, tc, share in PAIRINGS:
        if a.only and name != a.only:
            continue
        games = max(2, round(a.games * share))
        command = [sys.executable, os.path.join(CHECKOUT, "tools", "engine_match.py"),
                   "--first", program if first.startswith("strong") else first,
                   "--second", program if second.startswith("strong") else second,
                   "--openings", openings, "--tc", tc, "--games", str(games), "--concurrency", str(a.jobs),
                   "--out", os.path.join(folder, name)]
        for option, engine in (("--first-env", first), ("--second-env", second)):
            if engine in budget:
                command += [option, f"PENTAD_NODES={budget[engine]}"]
        print(f"{a.round}/{name}: {games} games, {first} against {second} at {tc}", flush=True)
        # A fault (a forfeit, a move over its cap) only marks the report: the games are data still.
        subprocess.run(command, env=env, stdout=subprocess.DEVNULL)
    return 0


if __name__ == "__main__":
    sys.exit(main())
