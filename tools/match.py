#!/usr/bin/env python3
"""Self-play match of the engine through the real file protocol.

Every move is a fresh process of the engine in the game's own directory, given the
side file, the board file and the time file exactly as a tournament manager writes
them. The script checks each answer (exit status, move format, an empty cell on the
board, no file left behind in the directory), measures the wall time of each process,
writes every game as a readable record and prints a report: games, moves, illegal moves,
crashes, moves over the limit and the largest overshoot of the per-move limit.

The first --random-opening plies of every game are random cells near the centre, drawn
from the game's number, so that games played at the same time (the engine seeds its
random source with the clock's seconds) do not repeat each other. The time file gives
every move the same two numbers; with "1" and "1000" the engine's own limit is its
500 ms floor, and a move counts as over the limit past the 1000 ms of the first number.
With --info-timeout MS the manager's INFO.DAT ("timeout_turn MS") is written as well, and
a move counts as over the limit past those MS. With --game-clock each side has its own
game clock of --game-time ms, counted down by the wall time of each of its moves and
written into the time file before each move, as a manager with a game clock does; a side
whose clock goes below zero loses on time. --engine is a command line (such as
"wine build-windows/pentad.exe"). The exit status is 1 when any move was illegal,
crashed, went over the limit or lost on time.

    tools/match.py --engine build/pentad --games 20 --turn-time 1 --game-time 1000
    tools/match.py --engine build/pentad --games 8 --turn-time 30 --game-time 180000 --info-timeout 300
    tools/match.py --engine build/pentad --games 8 --turn-time 1 --game-time 3000 --game-clock --jobs 4
"""
import argparse
import concurrent.futures
import os
import random
import re
import shlex
import subprocess
import sys
import tempfile
import time

from board_rules import SIZE, five_in_row

MOVE_RE = re.compile(r"^(\d+),(\d+)$")
PROTOCOL_FILES = {"tah.dat", "plocha.dat", "timeouts.dat", "INFO.DAT"}


def board_text(board):
    return "".join("".join(row) + "\n" for row in board)


def play_game(index, args, out_dir):
    board = [["-"] * SIZE for _ in range(SIZE)]
    stats = {"moves": 0, "illegal": 0, "crashes": 0, "over": 0, "overshoot": 0, "max_ms": 0.0,
             "times": [], "result": "draw (full board)", "on_time": 0, "least_left": float(args.game_time)}
    clock = {"X": float(args.game_time), "O": float(args.game_time)}  # with --game-clock
    moves = []
    failure = ""
    limit_ms = args.info_timeout if args.info_timeout > 0 else args.turn_time * 1000
    rng = random.Random(index)
    with tempfile.TemporaryDirectory(prefix=f"pentad-game{index:03d}-") as gdir:
        for ply in range(SIZE * SIZE):
            letter = "X" if ply % 2 == 0 else "O"
            if ply < args.random_opening:
                while True:
                    x, y = rng.randrange(6, 14), rng.randrange(6, 14)
                    if board[y][x] == "-":
                        break
                board[y][x] = letter
                moves.append((letter, x, y, None))
                continue
            with open(os.path.join(gdir, "tah.dat"), "w") as f:
                f.write(letter.lower())
            with open(os.path.join(gdir, "plocha.dat"), "w") as f:
                f.write(board_text(board))
            with open(os.path.join(gdir, "timeouts.dat"), "w") as f:
                game_time = int(clock[letter]) if args.game_clock else args.game_time
                f.write(f"{args.turn_time}\n{game_time}\n")
            if args.info_timeout > 0:
                with open(os.path.join(gdir, "INFO.DAT"), "w") as f:
                    f.write(f"timeout_turn {args.info_timeout}\n")
            start = time.monotonic()
            try:
                proc = subprocess.run(args.engine, cwd=gdir, stdin=subprocess.DEVNULL,
                                      capture_output=True, timeout=max(10, 5 * args.turn_time))
                code = proc.returncode
            except subprocess.TimeoutExpired:
                code = "timeout"
            elapsed = (time.monotonic() - start) * 1000.0
            stats["max_ms"] = max(stats["max_ms"], elapsed)
            stats["times"].append(elapsed)
            if elapsed > limit_ms:
                stats["over"] += 1
                stats["overshoot"] = max(stats["overshoot"], elapsed - limit_ms)
            if args.game_clock:
                clock[letter] -= elapsed
                stats["least_left"] = min(stats["least_left"], clock[letter])
                if clock[letter] < 0:
                    stats["on_time"] += 1
                    stats["result"] = f"{letter} lost on time: {clock[letter]:.0f} ms left after a {elapsed:.0f} ms move"
                    break
            if code != 0:
                stats["crashes"] += 1
                stats["result"] = f"{letter} lost: engine exit status {code}"
                if code != "timeout":
                    failure = (proc.stdout + proc.stderr).decode(errors="replace")[-4000:]
                break
            with open(os.path.join(gdir, "tah.dat")) as f:
                answer = f.read()
            m = MOVE_RE.match(answer)
            x, y = (int(m.group(1)), int(m.group(2))) if m else (-1, -1)
            stray = sorted(set(os.listdir(gdir)) - PROTOCOL_FILES)
            if not m or not (0 <= x < SIZE and 0 <= y < SIZE) or board[y][x] != "-" or stray:
                stats["illegal"] += 1
                stats["result"] = f"{letter} lost: illegal move {answer!r}" + (f", files left: {stray}" if stray else "")
                break
            board[y][x] = letter
            stats["moves"] += 1
            moves.append((letter, x, y, elapsed))
            if five_in_row(board, x, y):
                stats["result"] = f"{letter} won with five in a row"
                break
    with open(os.path.join(out_dir, f"game-{index:03d}.txt"), "w") as f:
        f.write(f"game {index}: {stats['result']}, {stats['moves']} engine moves after "
                f"{min(args.random_opening, len(moves))} random opening plies\n\n")
        f.write("   " + "".join(f"{c % 10}" for c in range(SIZE)) + "\n")
        for r, row in enumerate(board):
            f.write(f"{r:2d} " + "".join(row) + "\n")
        f.write("\nmoves (side column,row wall-ms; 'opening' for the random opening plies):\n")
        for n, (letter, x, y, ms) in enumerate(moves, 1):
            f.write(f"{n:3d}. {letter} {x},{y} " + ("opening" if ms is None else f"{ms:.0f}") + "\n")
        if failure:
            f.write("\nengine output of the failing move:\n" + failure + "\n")
    return stats


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--engine", default="build/pentad", help="the engine's command line")
    p.add_argument("--games", type=int, default=20)
    p.add_argument("--turn-time", type=int, default=1, help="first number of timeouts.dat (s)")
    p.add_argument("--game-time", type=int, default=1000, help="second number of timeouts.dat (ms)")
    p.add_argument("--info-timeout", type=int, default=0, help="timeout_turn of INFO.DAT (ms), 0 for none")
    p.add_argument("--game-clock", action="store_true",
                   help="each side's game time counts down by its moves; below zero loses on time")
    p.add_argument("--jobs", type=int, default=1, help="games played at the same time")
    p.add_argument("--out", default="match-records", help="folder for the game records")
    p.add_argument("--random-opening", type=int, default=2, help="random plies at the start of each game")
    args = p.parse_args()
    args.engine = shlex.split(args.engine)
    args.engine = [os.path.abspath(w) if os.path.exists(w) else w for w in args.engine]
    os.makedirs(args.out, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        results = list(pool.map(lambda i: play_game(i, args, args.out), range(1, args.games + 1)))
    total = {k: sum(r[k] for r in results) for k in ("moves", "illegal", "crashes", "over", "on_time")}
    print(f"games {len(results)}")
    print(f"moves {total['moves']}")
    print(f"illegal moves {total['illegal']}")
    print(f"crashes {total['crashes']}")
    limit_ms = args.info_timeout if args.info_timeout > 0 else args.turn_time * 1000
    print(f"moves over the limit of {limit_ms} ms {total['over']}")
    print(f"largest overshoot ms {max(r['overshoot'] for r in results):.0f}")
    if args.game_clock:
        print(f"games lost on time {total['on_time']}")
        print(f"least game time left ms {min(r['least_left'] for r in results):.0f}")
    times = sorted(t for r in results for t in r["times"])
    if times:
        print(f"move ms: median {times[len(times) // 2]:.0f}, 99th percentile "
              f"{times[min(len(times) - 1, (99 * len(times)) // 100)]:.0f}")
    print(f"longest move ms {max(r['max_ms'] for r in results):.0f}")
    for kind in ("X won", "O won", "draw", "lost"):
        print(f"{kind}: {sum(1 for r in results if kind in r['result'])}")
    print(f"records in {os.path.abspath(args.out)}")
    return 1 if total["illegal"] or total["crashes"] or total["over"] or total["on_time"] else 0


if __name__ == "__main__":
    sys.exit(main())
