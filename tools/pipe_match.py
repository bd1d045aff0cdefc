#!/usr/bin/env python3
"""Match of two pipe brains, such as pbrain-pentad-deep against pbrain-pentad.

Games come in pairs: both games of a pair start from the same random opening (the first
--random-opening plies, random cells near the centre drawn from the pair's number and
--seed), with the colours swapped. Each brain is one process per game, given START 20,
the per-move limit as timeout_turn, no match limit and freestyle rules; it sees the
opening as a BOARD, then every move of the other with TURN. Every answer is checked: a
well-formed "x,y" on an empty cell, in no more than --timeout-ms milliseconds from the
command to the answer. A brain that answers badly or dies loses the game.

The report gives the score of the first brain (a win 1, a draw 1/2) with its 95 %
interval, from the games and, since the two games of a pair share their opening, from
the pairs; the median, 90th percentile and longest move time of each brain, and the
median of the moves whose search ran (a summary with nodes above 0); the moves over
the limit; and the root budgets named in the brains' MESSAGE lines
("... budget N"). Every game is written to --out as a readable record. Exit status 1
when any move was illegal, crashed or went over the limit.

    tools/pipe_match.py --first build/pbrain-pentad-deep --second build/pbrain-pentad \\
        --games 100 --timeout-ms 1000 --jobs 4 --out build/match-deep-1s
"""
import argparse
import collections
import concurrent.futures
import math
import os
import random
import re
import statistics
import sys
import threading
import time

from board_rules import SIZE, five_in_row
from selfplay_pbrain import Brain, nodes_of, parse_move, percentile, start

BUDGET_RE = re.compile(r"\bbudget (\d+)\b")


def opening(pair, args):
    """The random plies shared by both games of a pair: (x, y) cells, X first."""
    rng = random.Random(args.seed * 1000003 + pair)
    cells = []
    while len(cells) < args.random_opening:
        cell = (rng.randrange(6, 14), rng.randrange(6, 14))
        if cell not in cells:
            cells.append(cell)
    return cells


def play_game(index, args):
    """Game index (from 0): the first brain plays X in even games, O in odd ones."""
    pair = index // 2
    first_is_x = index % 2 == 0
    paths = [args.first, args.second] if first_is_x else [args.second, args.first]
    names = ["first", "second"] if first_is_x else ["second", "first"]
    board = [[0] * SIZE for _ in range(SIZE)]
    record = []  # (side, x, y, ms or None, message)
    times = {"first": [], "second": []}
    searched = {"first": [], "second": []}  # times of the moves whose search ran
    budgets = {"first": collections.Counter(), "second": collections.Counter()}
    over = {"first": 0, "second": 0}
    faults = []
    winner = None  # "first", "second" or None for a draw
    result = "draw (full board)"
    brains = [Brain(paths[0], names[0]), Brain(paths[1], names[1])]
    seen = [0, 0]  # plies each brain already knows about
    try:
        for b in brains:
            start(b, args.timeout_ms, 0)
        for ply, (x, y) in enumerate(opening(pair, args)):
            board[y][x] = ply % 2 + 1
            record.append(("XO"[ply % 2], x, y, None, ""))
        for ply in range(len(record), SIZE * SIZE):
            side = ply % 2
            brain = brains[side]
            if seen[side] == 0 and ply > 0:
                # The brain's first move: the whole position so far.
                lines = ["BOARD"] + [f"{rx},{ry},{1 if (n % 2) == side else 2}"
                                     for n, (_, rx, ry, _, _) in enumerate(record)] + ["DONE"]
            elif ply == 0:
                lines = ["BEGIN"]
            else:
                _, lx, ly, _, _ = record[-1]
                lines = [f"TURN {lx},{ly}"]
            for line in lines[:-1]:
                brain.send(line)
            started = time.monotonic()
            brain.send(lines[-1])
            try:
                reply, messages = brain.answer()
            except RuntimeError as err:
                faults.append(f"ply {ply + 1}: {err}")
                winner, result = names[1 - side], f"{'XO'[side]} ({brain.name}) lost: it died"
                break
            elapsed_ms = (time.monotonic() - started) * 1000
            seen[side] = ply + 1
            move = parse_move(reply)
            if move is None or board[move[1]][move[0]]:
                faults.append(f"ply {ply + 1}: {brain.name} answered {reply!r}")
                winner, result = names[1 - side], f"{'XO'[side]} ({brain.name}) lost: illegal move {reply!r}"
                break
            x, y = move
            times[brain.name].append(elapsed_ms)
            if nodes_of(messages) > 0:
                searched[brain.name].append(elapsed_ms)
            if elapsed_ms > args.timeout_ms:
                over[brain.name] += 1
                faults.append(f"ply {ply + 1}: {brain.name} took {elapsed_ms:.0f} ms for {x},{y}")
            message = messages[-1] if messages else ""
            found = BUDGET_RE.search(message)
            budgets[brain.name][int(found.group(1)) if found else "none"] += 1
            board[y][x] = side + 1
            record.append(("XO"[side], x, y, elapsed_ms, message))
            if five_in_row(board, x, y):
                winner, result = brain.name, f"{'XO'[side]} ({brain.name}) wins with five in a row at ply {ply + 1}"
                break
    finally:
        for b in brains:
            b.close()

    with open(os.path.join(args.out, f"game-{index + 1:03d}.txt"), "w") as f:
        f.write(f"game {index + 1} (pair {pair + 1}): X {names[0]} {paths[0]}, O {names[1]} {paths[1]}\n")
        f.write(f"result: {result}\n\n")
        f.write("   " + "".join(f"{c % 10}" for c in range(SIZE)) + "\n")
        for r, row in enumerate(board):
            f.write(f"{r:2d} " + "".join("-XO"[c] for c in row) + "\n")
        f.write("\nmoves (side column,row wall-ms message):\n")
        for n, (letter, x, y, ms, message) in enumerate(record, 1):
            f.write(f"{n:3d}. {letter} {x},{y} " + ("opening" if ms is None else f"{ms:.0f}  {message}") + "\n")
        for fault in faults:
            f.write(f"FAULT: {fault}\n")
    return {"index": index, "winner": winner, "result": result, "times": times, "searched": searched, "over": over,
            "budgets": budgets, "faults": faults, "first_is_x": first_is_x}


def interval(scores):
    """Mean and half-width of the 95 % normal interval of the mean."""
    n = len(scores)
    mean = sum(scores) / n
    if n < 2:
        return mean, float("nan")
    return mean, 1.96 * statistics.stdev(scores) / math.sqrt(n)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--first", required=True, help="the brain whose score is reported")
    p.add_argument("--second", required=True, help="its opponent")
    p.add_argument("--games", type=int, default=100, help="games, rounded up to whole pairs")
    p.add_argument("--timeout-ms", type=int, default=1000, help="timeout_turn of every move")
    p.add_argument("--jobs", type=int, default=1, help="games played at the same time")
    p.add_argument("--random-opening", type=int, default=4, help="random plies shared by a pair")
    p.add_argument("--seed", type=int, default=1, help="seed of the random openings")
    p.add_argument("--out", default="match-records", help="folder for the game records")
    args = p.parse_args()
    args.first, args.second = os.path.abspath(args.first), os.path.abspath(args.second)
    os.makedirs(args.out, exist_ok=True)
    games = 2 * ((args.games + 1) // 2)

    lock = threading.Lock()
    done = []

    def one(index):
        r = play_game(index, args)
        with lock:
            done.append(r)
            print(f"[{len(done)}/{games}] game {index + 1}: {r['result']}", flush=True)
        return r

    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        results = sorted(pool.map(one, range(games)), key=lambda r: r["index"])

    def score(r):
        return 1.0 if r["winner"] == "first" else 0.0 if r["winner"] == "second" else 0.5

    game_scores = [score(r) for r in results]
    pair_scores = [(game_scores[i] + game_scores[i + 1]) / 2 for i in range(0, games, 2)]
    wins = sum(1 for r in results if r["winner"] == "first")
    losses = sum(1 for r in results if r["winner"] == "second")
    mean, half = interval(game_scores)
    _, pair_half = interval(pair_scores)
    print(f"first  {args.first}\nsecond {args.second}")
    print(f"games {games} ({games // 2} pairs), {args.timeout_ms} ms per move, "
          f"{args.random_opening} random opening plies, seed {args.seed}")
    print(f"first: {wins} wins, {games - wins - losses} draws, {losses} losses")
    print(f"score of first {100 * mean:.1f} % +- {100 * half:.1f} (95 %, games), "
          f"+- {100 * pair_half:.1f} (95 %, pairs)")
    print(f"pairs: first won both {pair_scores.count(1.0)}, split or drawn "
          f"{sum(1 for v in pair_scores if 0 < v < 1)}, lost both {pair_scores.count(0.0)}")
    print(f"X won {sum(1 for r in results if r['winner'] and (r['winner'] == 'first') == r['first_is_x'])}, "
          f"O won {sum(1 for r in results if r['winner'] and (r['winner'] == 'first') != r['first_is_x'])}")
    for name in ("first", "second"):
        times = [t for r in results for t in r["times"][name]]
        budgets = collections.Counter()
        for r in results:
            budgets.update(r["budgets"][name])
        shown = ", ".join(f"{k}: {v}" for k, v in sorted(budgets.items(), key=lambda kv: str(kv[0]).zfill(12)))
        print(f"{name}: moves {len(times)}, move ms median {statistics.median(times) if times else float('nan'):.0f}, "
              f"90th percentile {percentile(times, 90) if times else float('nan'):.0f}, longest {max(times, default=0):.0f}, "
              f"over the limit {sum(r['over'][name] for r in results)}")
        searched = [t for r in results for t in r["searched"][name]]
        print(f"{name}: moves that searched (nodes > 0) {len(searched)}, move ms median "
              f"{statistics.median(searched) if searched else float('nan'):.0f}")
        print(f"{name}: budgets named {shown}")
    faults = [f"game {r['index'] + 1} {fault}" for r in results for fault in r["faults"]]
    for fault in faults:
        print("FAULT:", fault)
    print(f"records in {os.path.abspath(args.out)}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
