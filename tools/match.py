#!/usr/bin/env python3
"""Self-play match of the engine through the real file protocol.

Every move is a fresh process of the engine in the game's own directory, given the
side file, the board file and the time file exactly as a tournament manager writes
them. The script checks each answer (exit status, move format, an empty cell on the
board), measures the wall time of each process, writes every game as a readable record
and prints a report: games, moves, illegal moves, crashes, moves over the limit and the
largest overshoot of the per-move limit.

    tools/match.py --engine build/pentad --games 20 --turn-time 1 --game-time 1000
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile
import time

SIZE = 20
MOVE_RE = re.compile(r"^(\d+),(\d+)$")


def five_in_row(board, x, y):
    who = board[y][x]
    for dx, dy in ((1, 0), (0, 1), (1, 1), (1, -1)):
        run = 1
        for sign in (1, -1):
            cx, cy = x + sign * dx, y + sign * dy
            while 0 <= cx < SIZE and 0 <= cy < SIZE and board[cy][cx] == who:
                run += 1
                cx, cy = cx + sign * dx, cy + sign * dy
        if run >= 5:
            return True
    return False


def board_text(board):
    return "".join("".join(row) + "\n" for row in board)


def play_game(index, args, out_dir):
    board = [["-"] * SIZE for _ in range(SIZE)]
    stats = {"moves": 0, "illegal": 0, "crashes": 0, "over": 0, "overshoot": 0, "max_ms": 0.0,
             "result": "draw (full board)"}
    moves = []
    limit_ms = args.turn_time * 1000
    with tempfile.TemporaryDirectory(prefix=f"pentad-game{index:03d}-") as gdir:
        for ply in range(SIZE * SIZE):
            letter = "X" if ply % 2 == 0 else "O"
            with open(os.path.join(gdir, "tah.dat"), "w") as f:
                f.write(letter.lower())
            with open(os.path.join(gdir, "plocha.dat"), "w") as f:
                f.write(board_text(board))
            with open(os.path.join(gdir, "timeouts.dat"), "w") as f:
                f.write(f"{args.turn_time}\n{args.game_time}\n")
            start = time.monotonic()
            try:
                proc = subprocess.run([args.engine], cwd=gdir, stdin=subprocess.DEVNULL,
                                      capture_output=True, timeout=max(10, 5 * args.turn_time))
                code = proc.returncode
            except subprocess.TimeoutExpired:
                code = "timeout"
            elapsed = (time.monotonic() - start) * 1000.0
            stats["max_ms"] = max(stats["max_ms"], elapsed)
            if elapsed > limit_ms:
                stats["over"] += 1
                stats["overshoot"] = max(stats["overshoot"], elapsed - limit_ms)
            if code != 0:
                stats["crashes"] += 1
                stats["result"] = f"{letter} lost: engine exit status {code}"
                break
            with open(os.path.join(gdir, "tah.dat")) as f:
                answer = f.read()
            m = MOVE_RE.match(answer)
            x, y = (int(m.group(1)), int(m.group(2))) if m else (-1, -1)
            if not m or not (0 <= x < SIZE and 0 <= y < SIZE) or board[y][x] != "-":
                stats["illegal"] += 1
                stats["result"] = f"{letter} lost: illegal move {answer!r}"
                break
            board[y][x] = letter
            stats["moves"] += 1
            moves.append((letter, x, y, elapsed))
            if five_in_row(board, x, y):
                stats["result"] = f"{letter} won with five in a row"
                break
    with open(os.path.join(out_dir, f"game-{index:03d}.txt"), "w") as f:
        f.write(f"game {index}: {stats['result']}, {stats['moves']} moves\n\n")
        f.write("   " + "".join(f"{c % 10}" for c in range(SIZE)) + "\n")
        for r, row in enumerate(board):
            f.write(f"{r:2d} " + "".join(row) + "\n")
        f.write("\nmoves (side column,row wall-ms):\n")
        for n, (letter, x, y, ms) in enumerate(moves, 1):
            f.write(f"{n:3d}. {letter} {x},{y} {ms:.0f}\n")
    return stats


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--engine", default="build/pentad")
    p.add_argument("--games", type=int, default=20)
    p.add_argument("--turn-time", type=int, default=1, help="first number of timeouts.dat (s)")
    p.add_argument("--game-time", type=int, default=1000, help="second number of timeouts.dat (ms)")
    p.add_argument("--jobs", type=int, default=1, help="games played at the same time")
    p.add_argument("--out", default="match-records", help="folder for the game records")
    args = p.parse_args()
    args.engine = os.path.abspath(args.engine)
    os.makedirs(args.out, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        results = list(pool.map(lambda i: play_game(i, args, args.out), range(1, args.games + 1)))
    total = {k: sum(r[k] for r in results) for k in ("moves", "illegal", "crashes", "over")}
    print(f"games {len(results)}")
    print(f"moves {total['moves']}")
    print(f"illegal moves {total['illegal']}")
    print(f"crashes {total['crashes']}")
    print(f"moves over the limit of {args.turn_time * 1000} ms {total['over']}")
    print(f"largest overshoot ms {max(r['overshoot'] for r in results):.0f}")
    print(f"longest move ms {max(r['max_ms'] for r in results):.0f}")
    for kind in ("X won", "O won", "draw", "lost"):
        print(f"{kind}: {sum(1 for r in results if kind in r['result'])}")
    print(f"records in {os.path.abspath(args.out)}")
    return 1 if total["illegal"] or total["crashes"] else 0


if __name__ == "__main__":
    sys.exit(main())
