#!/usr/bin/env python3
"""Games of the Windows file program against itself under Wine on a game clock, several
at once, as the Wine check plays one: how many are lost on time, and what a run costs.

    tools/wine_clock_games.py [--windows build-windows] [--games 4] [--rounds 5]
        [--game-ms 3000] [--load N] [--cold] [--out FILE.json]

Each round starts --games games at the same moment, each in a folder of its own with
its own seed (5, 6, ...: the first moves differ), and waits for all of them. A game is
judged as the Wine check judges it: every run's wall time, Wine's start included, off
its side's clock; a clock below zero loses the game. --load N keeps N busy processes
running for the whole measurement (pin the command with taskset to load a few cores
only). The wine server is started and warmed first, as the Wine check does; --cold
stops it before every round instead, so that each round's first runs also start Wine.
Prints a line per game and a summary; --out writes every game's figures as JSON.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from wine_run import Wine, file_clock_game  # noqa: E402

FIXED_DATE = "2026-06-15"
FIRST_SEED = 5


def busy_processes(count):
    return [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(count)]


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--windows", default="build-windows", help="the Windows build folder")
    ap.add_argument("--games", type=int, default=4, help="games at once")
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--game-ms", type=int, default=3000, help="each side's game clock")
    ap.add_argument("--load", type=int, default=0, help="busy processes beside the games")
    ap.add_argument("--cold", action="store_true", help="stop the wine server before every round")
    ap.add_argument("--out", help="a JSON file of every game")
    a = ap.parse_args()

    started = time.strftime("%Y-%m-%d %H:%M:%S")
    wine = Wine(a.windows, {"PENTAD_DATE": FIXED_DATE})
    load = busy_processes(a.load)
    games = []
    try:
        wine.start(warm=not a.cold)
        for round_number in range(a.rounds):
            if a.cold:
                wine.stop()

            def one(index):
                seed = str(FIRST_SEED + index)
                with tempfile.TemporaryDirectory() as wd:
                    return seed, file_clock_game(wine, wd, a.game_ms, {"PENTAD_SEED": seed})

            loadavg = os.getloadavg()[0]
            with ThreadPoolExecutor(a.games) as pool:
                results = list(pool.map(one, range(a.games)))
            for seed, game in results:
                print(f"round {round_number + 1} seed {seed}: {'LOST' if game.lost_on_time else 'ok'}, "
                      f"{game.summary()}", flush=True)
                games.append({"round": round_number + 1, "seed": int(seed), "load_average": loadavg,
                              "plies": game.plies, "least_left_ms": round(game.least_left, 1),
                              "lost_on_time": game.lost_on_time, "fault": game.fault,
                              "move_ms": [round(ms, 1) for ms in game.move_ms]})
    finally:
        for p in load:
            p.kill()
            p.wait()
        wine.stop()

    moves = [ms for g in games for ms in g["move_ms"]]
    lost = sum(g["lost_on_time"] for g in games)
    faults = sum(bool(g["fault"]) and not g["lost_on_time"] for g in games)
    print(f"wine clock games: {len(games)} games at {a.game_ms} ms a side, {a.games} at once, load {a.load}"
          f"{', cold server' if a.cold else ''}: {lost} lost on time, {faults} other faults; "
          f"least time left {min(g['least_left_ms'] for g in games):.0f} ms; plies "
          f"{min(g['plies'] for g in games)} to {max(g['plies'] for g in games)}; runs "
          f"median {statistics.median(moves):.0f} ms, 90th percentile {percentile(moves, 0.9):.0f} ms, "
          f"longest {max(moves):.0f} ms; load average {min(g['load_average'] for g in games):.1f} to "
          f"{max(g['load_average'] for g in games):.1f}")
    if a.out:
        Path(a.out).parent.mkdir(parents=True, exist_ok=True)
        Path(a.out).write_text(json.dumps({"started": started, "options": vars(a),
                                           "games": games}, indent=1) + "\n")
    return 1 if lost or faults else 0


if __name__ == "__main__":
    sys.exit(main())
