#!/usr/bin/env python3
"""Self-play of pbrain-pentad against itself over the Gomocup pipe protocol.

Two brain processes get START 20, a per-move limit and optionally a game clock; the first
one BEGINs, then each move is passed to the other with TURN, until a line of five or more
or a full board. Every answer is checked: a well-formed "x,y" on an empty cell, within the
per-move limit and, with a game clock, within the time the side has left (each side's
clock counts down by the time from its command to its answer and is sent as
INFO time_left before every move). At the end the move times are summarised: median,
99th percentile and maximum, of all moves and of the moves whose search ran (nodes > 0).
Exit status 0 when every game ended without a fault, 1 otherwise.

With --brain2 the second player is another brain, such as build/pbrain-pentad-deep
(tools/pipe_match.py plays whole matches of two brains, with the score).

Usage: tools/selfplay_pbrain.py [--brain build/pbrain-pentad] [--brain2 PATH] [--timeout-ms 1000]
           [--match-ms 0] [--games 1] [--times FILE] [--quiet]
"""
import argparse
import re
import subprocess
import sys
import time

from board_rules import SIZE, five_in_row


class Brain:
    NOTE_WORDS = ("MESSAGE", "DEBUG")  # the first words of the lines that are no answer

    def __init__(self, path, name, env=None, stderr=None):
        self.name = name
        self.proc = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=stderr, text=True, bufsize=1, env=env)

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def answer(self):
        """The next line that is not a MESSAGE or DEBUG line, and the MESSAGE lines."""
        messages = []
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise RuntimeError(f"{self.name}: the brain closed its output")
            line = line.strip()
            if line.split(" ", 1)[0] in self.NOTE_WORDS:
                messages.append(line)
                continue
            return line, messages

    def close(self):
        try:
            self.send("END")
            self.proc.stdin.close()
            self.proc.wait(timeout=5)
        except Exception:
            self.proc.kill()


def parse_move(text):
    parts = text.split(",")
    if len(parts) != 2 or not all(p.isdigit() for p in parts):
        return None
    x, y = int(parts[0]), int(parts[1])
    if not (0 <= x < SIZE and 0 <= y < SIZE):
        return None
    return x, y


def start(brain, timeout_ms, match_ms):
    """START 20 and the game's settings: the per-move cap, the game clock, freestyle."""
    brain.send("START 20")
    reply, _ = brain.answer()
    if reply != "OK":
        raise RuntimeError(f"{brain.name}: START answered {reply!r}")
    brain.send(f"INFO timeout_turn {timeout_ms}")
    brain.send(f"INFO timeout_match {match_ms}")
    brain.send("INFO rule 0")


def nodes_of(messages):
    for m in reversed(messages):
        found = re.search(r"\bnodes (\d+)", m)
        if found:
            return int(found.group(1))
    return 0


def percentile(values, p):
    """The nearest-rank percentile p (0..100) of a non-empty list."""
    ordered = sorted(values)
    rank = max(1, -(-len(ordered) * p // 100))
    return ordered[min(len(ordered), rank) - 1]


def play_game(args, game, times, faults):
    brains = [Brain(args.brain, "first"), Brain(args.brain2 or args.brain, "second")]
    board = [[0] * SIZE for _ in range(SIZE)]
    clock = [args.match_ms, args.match_ms]  # time left of each side, with a game clock
    result = "full board"
    try:
        for b in brains:
            start(b, args.timeout_ms, args.match_ms)

        last = None
        for ply in range(SIZE * SIZE):
            side = ply % 2
            brain = brains[side]
            if args.match_ms > 0:
                brain.send(f"INFO time_left {max(0, int(clock[side]))}")
            started = time.monotonic()
            brain.send("BEGIN" if last is None else f"TURN {last[0]},{last[1]}")
            reply, messages = brain.answer()
            elapsed_ms = (time.monotonic() - started) * 1000
            nodes = nodes_of(messages)
            left_before = clock[side]
            clock[side] -= elapsed_ms
            times.append((game, ply + 1, elapsed_ms, nodes, left_before))
            move = parse_move(reply)
            where = f"game {game} ply {ply + 1}: {brain.name}"
            if move is None:
                faults.append(f"{where} answered {reply!r}")
                break
            x, y = move
            if board[y][x]:
                faults.append(f"{where} played the occupied cell {x},{y}")
                break
            if args.timeout_ms > 0 and elapsed_ms > args.timeout_ms:
                faults.append(f"{where} took {elapsed_ms:.0f} ms for {x},{y} (cap {args.timeout_ms})")
            if args.match_ms > 0 and clock[side] < 0:
                faults.append(f"{where} lost on time: {elapsed_ms:.0f} ms with {left_before:.0f} ms left")
                break
            board[y][x] = side + 1
            last = move
            if not args.quiet:
                summary = messages[-1] if messages else ""
                left = f" left {clock[side]:7.0f}" if args.match_ms > 0 else ""
                print(f"{ply + 1:3d} {'XO'[side]} {x:2d},{y:2d} {elapsed_ms:6.0f} ms{left}  {summary}")
            if five_in_row(board, x, y):
                result = f"{'XO'[side]} ({brain.name}) wins with five in a row at ply {ply + 1}"
                break
    finally:
        for b in brains:
            b.close()

    if not args.quiet:
        for row in board:
            print("".join("-XO"[c] for c in row))
    print(f"game {game}: {result}")


def summary(label, values):
    if not values:
        return f"{label}: none"
    ordered = sorted(values)
    median = ordered[len(ordered) // 2] if len(ordered) % 2 else (ordered[len(ordered) // 2 - 1] + ordered[len(ordered) // 2]) / 2
    return (f"{label}: {len(values)} moves, median {median:.0f} ms, "
            f"99th percentile {percentile(values, 99):.0f} ms, max {max(values):.0f} ms")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--brain", default="build/pbrain-pentad")
    parser.add_argument("--brain2", help="the brain of the second player (default: --brain)")
    parser.add_argument("--timeout-ms", type=int, default=1000, help="INFO timeout_turn")
    parser.add_argument("--match-ms", type=int, default=0,
                        help="INFO timeout_match; above 0 each side's time_left counts down")
    parser.add_argument("--games", type=int, default=1)
    parser.add_argument("--times", help="append one line per move: game ply ms nodes left")
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args()

    times, faults = [], []
    for game in range(1, args.games + 1):
        play_game(args, game, times, faults)

    if args.times:
        with open(args.times, "a") as f:
            for game, ply, ms, nodes, left in times:
                f.write(f"{args.timeout_ms} {args.match_ms} {game} {ply} {ms:.1f} {nodes} {left:.0f}\n")
    limits = f"timeout_turn {args.timeout_ms} ms" + (f", timeout_match {args.match_ms} ms" if args.match_ms else "")
    print(f"{limits}; {summary('all', [t[2] for t in times])}")
    print(f"{limits}; {summary('searched', [t[2] for t in times if t[3] > 0])}")
    for fault in faults:
        print("FAULT:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
