#!/usr/bin/env python3
"""Chooses balanced openings (stones alternating from Black) for engine matches.

Two stages, both with a strong reference engine (Rapfi with its classical evaluation):

1. eval: the candidate shapes (each once under the eight board symmetries and translation,
   placed with their bounding box around the centre, none equal to a shape of the
   --exclude files) are given to the engine with the side to move to play; the evaluation
   of its last completed depth is kept ("Eval" in its MESSAGE lines, from the side to
   move). With --window 5 --stones 3 (the default) the candidates are every three-stone
   shape that fits in a 5 x 5 square; --stones 3,4,5 --window 7 --sample N draws N
   distinct shapes of each stone count from a 7 x 7 square (--seed makes the draw the
   same again).
2. selfplay: the --shortlist shapes evaluated closest to level play the reference engine
   against itself through tools/engine_match.py, both colours of each opening (-repeat),
   --rounds times over; an opening is kept when Black's share of its points is within
   --black-range, those level in the self-play first, then alternately the most level
   of those leaning to either colour, up to --keep openings.

3. pick: the choice of stage 2 again from its records (other --black-range or --keep).

The openings kept go into --out as balanced.txt, in c-gomoku-cli's offset format (dx,dy
from the centre cell (10,10) of a 20 x 20 board, stones alternating from Black), with the
tables eval.csv and selfplay.csv of every candidate's figures beside them. With
--heldout-every K the kept openings are also split in their order: every K-th goes to
heldout.txt, the others to tune.txt.

    tools/openings/select_openings.py eval --out match-records/openings --jobs 8 --eval-ms 2000
    tools/openings/select_openings.py selfplay --out match-records/openings --shortlist 48 --rounds 3 --tc 0/0.5

tools/openings/README.md gives the commands that made tune.txt and heldout.txt.
"""
import argparse
import collections
import concurrent.futures
import csv
import itertools
import os
import random
import re
import subprocess
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import engine_match  # noqa: E402

CENTRE = 10  # c-gomoku-cli puts offset 0,0 at (size / 2, size / 2)
SYMMETRIES = [lambda x, y: (x, y), lambda x, y: (-x, y), lambda x, y: (x, -y), lambda x, y: (-x, -y),
              lambda x, y: (y, x), lambda x, y: (-y, x), lambda x, y: (y, -x), lambda x, y: (-y, -x)]
MATE_EVAL = 100000  # the evaluation given to a win found by the engine
SAMPLE_TRIES = 1000  # draws per wanted shape before a sample gives up (the square holds too few)


def normal_form(stones):
    """The smallest image of a position (stones alternating from Black) under the
    symmetries, moved to the origin: (Black's cells, White's cells), each sorted."""
    best = None
    for s in SYMMETRIES:
        pts = [s(*p) for p in stones]
        mx, my = min(p[0] for p in pts), min(p[1] for p in pts)
        pts = [(x - mx, y - my) for x, y in pts]
        key = (tuple(sorted(pts[0::2])), tuple(sorted(pts[1::2])))
        if best is None or key < best:
            best = key
    return best


def centred(key):
    """A shape in normal form as offsets alternating from Black, its bounding box centred on 0,0."""
    black, white = key
    pts = [p for pair in itertools.zip_longest(black, white) for p in pair if p is not None]
    cx = (min(p[0] for p in pts) + max(p[0] for p in pts)) // 2
    cy = (min(p[1] for p in pts) + max(p[1] for p in pts)) // 2
    return [(x - cx, y - cy) for x, y in pts]


def all_shapes(count, square):
    """Every shape of count stones in a square x square box, in normal form."""
    cells = [(x, y) for x in range(square) for y in range(square)]
    shapes = set()
    for chosen in itertools.permutations(cells, count):
        shapes.add(normal_form(list(chosen)))
    return shapes


def sampled_shapes(count, square, wanted, rng, excluded):
    """wanted distinct shapes of count stones drawn at random in a square x square box."""
    cells = [(x, y) for x in range(square) for y in range(square)]
    shapes = []
    seen = set(excluded)
    for _ in range(SAMPLE_TRIES * wanted):
        if len(shapes) == wanted:
            break
        key = normal_form(rng.sample(cells, count))
        if key not in seen:
            seen.add(key)
            shapes.append(key)
    return shapes


def candidates(stones=(3,), square=5, sample=0, seed=1, excluded=()):
    """The candidate openings as offset lists: every shape of each stone count (sample 0)
    or sample shapes of each drawn at random, none in excluded (normal forms)."""
    rng = random.Random(seed)
    out = []
    for count in stones:
        if sample:
            keys = sampled_shapes(count, square, sample, rng, excluded)
        else:
            keys = sorted(all_shapes(count, square) - set(excluded))
        out += [centred(k) for k in keys]
    return out


def offset_line(stones):
    return ", ".join(f"{x},{y}" for x, y in stones)


def parse_offset_line(line):
    nums = [int(v) for v in line.replace(",", " ").split()]
    return [(nums[i], nums[i + 1]) for i in range(0, len(nums), 2)]


def read_openings(path):
    with open(path) as f:
        return [parse_offset_line(line) for line in f if line.strip()]


def eval_value(word):
    """An evaluation word of the engine: a number, or +M<n> / -M<n> for a win or a loss in
    n plies (given as MATE_EVAL, more than any evaluation); None when it is neither."""
    mate = re.fullmatch(r"([+-]?)M(\d+)", word)
    if mate:
        return -MATE_EVAL if mate.group(1) == "-" else MATE_EVAL
    try:
        return int(word)
    except ValueError:
        return None


def rapfi_eval(command, stones, ms):
    """The reference engine's evaluation for the side to move after the stones."""
    to_move = len(stones) % 2  # 0: Black, 1: White
    lines = ["START 20", f"INFO timeout_turn {ms}", "INFO timeout_match 0",
             f"INFO max_memory {engine_match.MatchSpec.max_memory}", "INFO rule 0", "BOARD"]
    for n, (x, y) in enumerate(stones):
        lines.append(f"{x + CENTRE},{y + CENTRE},{1 if n % 2 == to_move else 2}")  # 1: the engine's own
    lines.append("DONE")
    p = subprocess.Popen([command], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    try:
        p.stdin.write("\n".join(lines) + "\n")
        p.stdin.flush()
        value = None
        for line in p.stdout:
            if "Eval" in line:
                parts = line.replace("|", " ").split()
                value = eval_value(parts[parts.index("Eval") + 1])
            elif engine_match.MOVE_RE.fullmatch(line.strip()):
                break
        p.stdin.write("END\n")
        p.stdin.flush()
    finally:
        try:
            p.wait(timeout=5)
        except subprocess.TimeoutExpired:
            p.kill()
    return value


def stage_eval(args):
    command = engine_match.resolve(args.engine, args.peers, args.build)
    excluded = {normal_form(o) for path in args.exclude for o in read_openings(path)}
    cands = candidates(args.stones, args.window, args.sample, args.seed, excluded)
    done = [0]
    lock = threading.Lock()

    def one(stones):
        v = rapfi_eval(command, stones, args.eval_ms)
        with lock:
            done[0] += 1
            print(f"[{done[0]}/{len(cands)}] {offset_line(stones)}: {v}", flush=True)
        return v

    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        values = list(pool.map(one, cands))
    path = os.path.join(args.out, "eval.csv")
    with open(path, "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(["opening", "stones", "eval_to_move"])
        for stones, v in sorted(zip(cands, values), key=lambda sv: abs(sv[1]) if sv[1] is not None else 1e9):
            w.writerow([offset_line(stones), len(stones), v])
    print(f"{len(cands)} candidates evaluated at {args.eval_ms} ms: {path}")


def shortlist(args):
    """The --shortlist candidates of eval.csv evaluated closest to level."""
    with open(os.path.join(args.out, "eval.csv")) as f:
        rows = list(csv.DictReader(f))
    for r in rows:  # records of the three-stone choice name the column for White, the side to move
        r["eval"] = r.get("eval_to_move", r.get("eval_white"))
    rows = [r for r in rows if r["eval"] not in ("", "None")]
    rows.sort(key=lambda r: abs(int(r["eval"])))
    return rows[:args.shortlist]


def stage_selfplay(args):
    short = shortlist(args)
    short_path = os.path.join(args.out, "shortlist.txt")
    with open(short_path, "w") as f:
        f.write("".join(r["opening"] + "\n" for r in short))
    engine_match.play(engine_match.MatchSpec(
        first=args.engine, second=args.engine, openings=short_path, tc=args.tc,
        games=2 * len(short) * args.rounds, concurrency=args.concurrency,
        out=os.path.join(args.out, "selfplay"), peers=args.peers, build=args.build))
    stage_pick(args)


def level_first(rows, keep):
    """At most keep rows (opening, eval, games, Black's score, Black's share): those Black
    scored exactly half on first, then alternately the most level of those leaning to
    White and of those leaning to Black, so that no head of the list leans far to either
    colour in the self-play; ties go to the smaller evaluation."""
    def order(group):
        return sorted(group, key=lambda row: (abs(row[3] - row[2] / 2), abs(row[1])))
    level = order(row for row in rows if 2 * row[3] == row[2])
    white = order(row for row in rows if 2 * row[3] < row[2])
    black = order(row for row in rows if 2 * row[3] > row[2])
    mixed = [row for pair in itertools.zip_longest(white, black) for row in pair if row is not None]
    return (level + mixed)[:keep]


def split(kept, every):
    """The kept rows in their order as {"tune": ..., "heldout": ...}: of the openings of each
    stone count and each leaning in the self-play (to White, none, to Black), every every-th
    goes to the held-out part, so that both parts mix counts and leanings alike."""
    parts = {"tune": [], "heldout": []}
    seen = collections.Counter()
    for row in kept:
        group = (len(parse_offset_line(row[0])), (2 * row[3] > row[2]) - (2 * row[3] < row[2]))
        seen[group] += 1
        parts["heldout" if seen[group] % every == 0 else "tune"].append(row)
    return parts


def stage_pick(args):
    """Black's score on each shortlisted opening in the self-play records; the openings kept."""
    short = shortlist(args)
    with open(os.path.join(args.out, "selfplay", "games.sgf")) as f:
        games = engine_match.parse_sgf(f.read())
    tally = {r["opening"]: {"B": 0.0, "games": 0} for r in short}
    for g in games:
        t = tally[offset_line([(x - CENTRE, y - CENTRE) for x, y in g.opening])]
        t["games"] += 1
        t["B"] += 0.5 if g.winner is None else g.winner == "B"
    table = []
    for r in short:
        t = tally[r["opening"]]
        share = t["B"] / t["games"] if t["games"] else float("nan")
        table.append((r["opening"], int(r["eval"]), t["games"], t["B"], share))
    with open(os.path.join(args.out, "selfplay.csv"), "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(["opening", "eval_to_move", "games", "black_score", "black_share"])
        w.writerows(table)
    lo, hi = args.black_range
    kept = level_first([row for row in table if lo <= row[4] <= hi], args.keep)
    with open(os.path.join(args.out, "balanced.txt"), "w") as f:
        f.write("".join(row[0] + "\n" for row in kept))
    print(f"Black scored {sum(row[3] for row in table):g}/{sum(row[2] for row in table)} on the {len(table)} "
          f"shortlisted openings; {len(kept)} kept (Black's share {lo:.2f}-{hi:.2f}, at most {args.keep}), "
          f"Black scored {sum(row[3] for row in kept):g}/{sum(row[2] for row in kept)} on them: "
          f"{os.path.join(args.out, 'balanced.txt')}")
    if args.heldout_every:
        for name, rows in split(kept, args.heldout_every).items():
            with open(os.path.join(args.out, f"{name}.txt"), "w") as f:
                f.write("".join(row[0] + "\n" for row in rows))
            counts = collections.Counter(len(parse_offset_line(row[0])) for row in rows)
            print(f"{name}.txt: {len(rows)} openings ({', '.join(f'{c} of {k} stones' for k, c in sorted(counts.items()))}), "
                  f"Black scored {sum(row[3] for row in rows):g}/{sum(row[2] for row in rows)} on them")


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("stage", choices=["eval", "selfplay", "pick"])
    p.add_argument("--out", required=True, help="folder for the tables, records and balanced.txt")
    p.add_argument("--engine", default="rapfi", help="the reference engine (an alias of engine_match.py)")
    p.add_argument("--peers", default=None, help="folder of the peer engines (as engine_match.py)")
    p.add_argument("--build", default=None, help="Pentad's build folder (as engine_match.py)")
    p.add_argument("--jobs", type=int, default=8, help="eval: engines at once")
    p.add_argument("--stones", type=lambda v: [int(c) for c in v.split(",")], default=[3],
                   help="eval: stone counts of the candidates, e.g. 3,4,5")
    p.add_argument("--window", type=int, default=5, help="eval: the candidates' stones fit in a square this wide")
    p.add_argument("--sample", type=int, default=0,
                   help="eval: shapes drawn at random for each stone count (0: every shape)")
    p.add_argument("--seed", type=int, default=1, help="eval: seed of the draw")
    p.add_argument("--exclude", nargs="*", default=[], help="eval: opening files whose shapes are left out")
    p.add_argument("--eval-ms", type=int, default=2000, help="eval: thinking time per candidate")
    p.add_argument("--shortlist", type=int, default=48, help="selfplay, pick: candidates played, the most level first")
    p.add_argument("--rounds", type=int, default=3, help="selfplay: games of each colour per opening")
    p.add_argument("--tc", default="0/1", help="selfplay: c-gomoku-cli time control")
    p.add_argument("--concurrency", type=int, default=4, help="selfplay: games at once")
    p.add_argument("--black-range", type=float, nargs=2, default=(0.33, 0.67), metavar=("LO", "HI"),
                   help="selfplay, pick: Black's share of the points for an opening to be kept")
    p.add_argument("--keep", type=int, default=24, help="selfplay, pick: openings kept, the most level first")
    p.add_argument("--heldout-every", type=int, default=0,
                   help="selfplay, pick: every K-th kept opening to heldout.txt, the others to tune.txt")
    args = p.parse_args()
    os.makedirs(args.out, exist_ok=True)
    {"eval": stage_eval, "selfplay": stage_selfplay, "pick": stage_pick}[args.stage](args)


if __name__ == "__main__":
    main()
