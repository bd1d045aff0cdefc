#!/usr/bin/env python3
"""Self-play of pbrain-pentad against itself over the Gomocup pipe protocol.

Two brain processes get START 20 and a per-move limit; the first one BEGINs, then each
move is passed to the other with TURN, until a line of five or more or a full board.
Every answer is checked: a well-formed "x,y" on an empty cell, within the time limit.
Exit status 0 when the game ended without a fault, 1 otherwise.

Usage: tools/selfplay_pbrain.py [--brain build/pbrain-pentad] [--timeout-ms 1000]
"""
import argparse
import subprocess
import sys
import time

from board_rules import SIZE, five_in_row


class Brain:
    def __init__(self, path, name):
        self.name = name
        self.proc = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True, bufsize=1)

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
            if line.startswith("MESSAGE") or line.startswith("DEBUG"):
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


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--brain", default="build/pbrain-pentad")
    parser.add_argument("--timeout-ms", type=int, default=1000)
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args()

    brains = [Brain(args.brain, "first"), Brain(args.brain, "second")]
    board = [[0] * SIZE for _ in range(SIZE)]
    faults = []
    slowest = 0.0
    try:
        for b in brains:
            b.send("START 20")
            reply, _ = b.answer()
            if reply != "OK":
                raise RuntimeError(f"{b.name}: START answered {reply!r}")
            b.send(f"INFO timeout_turn {args.timeout_ms}")
            b.send("INFO timeout_match 0")
            b.send("INFO rule 0")

        last = None
        result = "full board"
        for ply in range(SIZE * SIZE):
            side = ply % 2
            brain = brains[side]
            started = time.monotonic()
            brain.send("BEGIN" if last is None else f"TURN {last[0]},{last[1]}")
            reply, messages = brain.answer()
            elapsed_ms = (time.monotonic() - started) * 1000
            slowest = max(slowest, elapsed_ms)
            move = parse_move(reply)
            if move is None:
                faults.append(f"ply {ply + 1}: {brain.name} answered {reply!r}")
                break
            x, y = move
            if board[y][x]:
                faults.append(f"ply {ply + 1}: {brain.name} played the occupied cell {x},{y}")
                break
            if elapsed_ms > args.timeout_ms:
                faults.append(f"ply {ply + 1}: {brain.name} took {elapsed_ms:.0f} ms for {x},{y}")
            board[y][x] = side + 1
            last = move
            if not args.quiet:
                summary = messages[-1] if messages else ""
                print(f"{ply + 1:3d} {'XO'[side]} {x:2d},{y:2d} {elapsed_ms:6.0f} ms  {summary}")
            if five_in_row(board, x, y):
                result = f"{'XO'[side]} ({brain.name}) wins with five in a row at ply {ply + 1}"
                break
    finally:
        for b in brains:
            b.close()

    if not args.quiet:
        for row in board:
            print("".join("-XO"[c] for c in row))
    print(f"result: {result}; slowest move {slowest:.0f} ms (limit {args.timeout_ms} ms)")
    for fault in faults:
        print("FAULT:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
