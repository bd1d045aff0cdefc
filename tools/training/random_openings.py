#!/usr/bin/env python3
"""Random openings for training games, in c-gomoku-cli's offset format (dx,dy from the
centre, Black first, one opening a line): COUNT openings of MIN to MAX stones, each stone
within RADIUS of the centre and next to the stones before it (within two cells), no two
openings alike under the board's eight symmetries. Not balanced: they are for making
data, not for measuring.

    tools/training/random_openings.py --count 5000 --seed 1 > openings.txt
"""
import argparse
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "lab"))
from positions import SYMMETRIES  # noqa: E402


def canonical(stones):
    """The opening's smallest form under the symmetries, colours kept apart."""
    forms = []
    for f in SYMMETRIES:
        black = sorted(f(*s) for s in stones[0::2])
        white = sorted(f(*s) for s in stones[1::2])
        forms.append((tuple(black), tuple(white)))
    return min(forms)


def opening(rng, size, radius):
    stones = [(0, 0)] if rng.random() < 0.5 else [(rng.randint(-1, 1), rng.randint(-1, 1))]
    while len(stones) < size:
        bx, by = rng.choice(stones)
        x, y = bx + rng.randint(-2, 2), by + rng.randint(-2, 2)
        if max(abs(x), abs(y)) <= radius and (x, y) not in stones:
            stones.append((x, y))
    return stones


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--count", type=int, default=1000)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--min", type=int, default=2, help="fewest stones")
    p.add_argument("--max", type=int, default=6, help="most stones")
    p.add_argument("--radius", type=int, default=4)
    a = p.parse_args()
    rng = random.Random(a.seed)
    seen = set()
    while len(seen) < a.count:
        stones = opening(rng, rng.randint(a.min, a.max), a.radius)
        key = canonical(stones)
        if key in seen:
            continue
        seen.add(key)
        print(", ".join(f"{x},{y}" for x, y in stones))


if __name__ == "__main__":
    main()
