#!/usr/bin/env python3
"""Chooses balanced three-stone openings (Black, White, Black) for engine matches.

Two stages, both with a strong reference engine (Rapfi with its classical evaluation):

1. eval: every three-stone shape whose stones fit in a 5 x 5 square (each shape once under
   the eight board symmetries and translation, placed with its bounding box around the
   centre) is given to the engine with White to move; the evaluation of its last
   completed depth is kept ("Eval" in its MESSAGE lines, from White's side).
2. selfplay: the --shortlist shapes evaluated closest to level play the reference engine
   against itself through tools/engine_match.py, both colours of each opening (-repeat),
   --rounds times over; an opening is kept when Black's share of its points is within
   --black-range, those level in the self-play first, then alternately the most level
   of those leaning to either colour, up to --keep openings.

3. pick: the choice of stage 2 again from its records (other --black-range or --keep).

The openings kept go into --out as balanced.txt, in c-gomoku-cli's offset format (dx,dy
from the centre cell (10,10) of a 20 x 20 board, stones alternating from Black), with the
tables eval.csv and selfplay.csv of every candidate's figures beside them.

    tools/openings/select_openings.py eval --out match-records/openings --jobs 8 --eval-ms 2000
    tools/openings/select_openings.py selfplay --out match-records/openings --shortlist 48 --rounds 3 --tc 0/0.5
"""
import argparse
import concurrent.futures
import csv
import itertools
import os
import subprocess
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import engine_match  # noqa: E402

CENTRE = 10  # c-gomoku-cli puts offset 0,0 at (size / 2, size / 2)
SQUARE = 5   # the stones of a candidate fit in a SQUARE x SQUARE box
SYMMETRIES = [lambda x, y: (x, y), lambda x, y: (-x, y), lambda x, y: (x, -y), lambda x, y: (-x, -y),
              lambda x, y: (y, x), lambda x, y: (-y, x), lambda x, y: (y, -x), lambda x, y: (-y, -x)]


def normal_form(black, white):
    """The smallest image of the shape under the symmetries, moved to the origin."""
    best = None
    for s in SYMMETRIES:
        pts = [s(*p) for p in black + [white]]
        mx, my = min(p[0] for p in pts), min(p[1] for p in pts)
        pts = [(x - mx, y - my) for x, y in pts]
        key = (tuple(sorted(pts[:2])), pts[2])
        if best is None or key < best:
            best = key
    return best


def candidates():
    """Every shape once, as offsets (b1, w, b2) with the bounding box centred on 0,0."""
    cells = [(x, y) for x in range(SQUARE) for y in range(SQUARE)]
    shapes = set()
    for b1, b2 in itertools.combinations(cells, 2):
        for w in cells:
            if w not in (b1, b2):
                shapes.add(normal_form([b1, b2], w))
    out = []
    for (b1, b2), w in sorted(shapes):
        pts = [b1, w, b2]
        cx = (min(p[0] for p in pts) + max(p[0] for p in pts)) // 2
        cy = (min(p[1] for p in pts) + max(p[1] for p in pts)) // 2
        out.append([(x - cx, y - cy) for x, y in pts])
    return out


def offset_line(stones):
    return ", ".join(f"{x},{y}" for x, y in stones)


def parse_offset_line(line):
    nums = [int(v) for v in line.replace(",", " ").split()]
    return [(nums[i], nums[i + 1]) for i in range(0, len(nums), 2)]


def rapfi_eval(command, stones, ms):
    """The reference engine's evaluation for White (to move) after the three stones."""
    lines = ["START 20", f"INFO timeout_turn {ms}", "INFO timeout_match 0",
             f"INFO max_memory {engine_match.MatchSpec.max_memory}", "INFO rule 0", "BOARD"]
    for n, (x, y) in enumerate(stones):
        lines.append(f"{x + CENTRE},{y + CENTRE},{1 if n % 2 else 2}")  # White (1) is the engine
    lines.append("DONE")
    p = subprocess.Popen([command], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    try:
        p.stdin.write("\n".join(lines) + "\n")
        p.stdin.flush()
        value = None
        for line in p.stdout:
            if "Eval" in line:
                parts = line.replace("|", " ").split()
                value = int(parts[parts.index("Eval") + 1])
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
    cands = candidates()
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
        w.writerow(["opening", "eval_white"])
        for stones, v in sorted(zip(cands, values), key=lambda sv: abs(sv[1]) if sv[1] is not None else 1e9):
            w.writerow([offset_line(stones), v])
    print(f"{len(cands)} candidates evaluated at {args.eval_ms} ms: {path}")


def shortlist(args):
    with open(os.path.join(args.out, "eval.csv")) as f:
        rows = [r for r in csv.DictReader(f) if r["eval_white"] not in ("", "None")]
    rows.sort(key=lambda r: abs(int(r["eval_white"])))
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
        table.append((r["opening"], int(r["eval_white"]), t["games"], t["B"], share))
    with open(os.path.join(args.out, "selfplay.csv"), "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(["opening", "eval_white", "games", "black_score", "black_share"])
        w.writerows(table)
    lo, hi = args.black_range
    kept = level_first([row for row in table if lo <= row[4] <= hi], args.keep)
    with open(os.path.join(args.out, "balanced.txt"), "w") as f:
        f.write("".join(row[0] + "\n" for row in kept))
    print(f"Black scored {sum(row[3] for row in table):g}/{sum(row[2] for row in table)} on the {len(table)} "
          f"shortlisted openings; {len(kept)} kept (Black's share {lo:.2f}-{hi:.2f}, at most {args.keep}), "
          f"Black scored {sum(row[3] for row in kept):g}/{sum(row[2] for row in kept)} on them: "
          f"{os.path.join(args.out, 'balanced.txt')}")


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("stage", choices=["eval", "selfplay", "pick"])
    p.add_argument("--out", required=True, help="folder for the tables, records and balanced.txt")
    p.add_argument("--engine", default="rapfi", help="the reference engine (an alias of engine_match.py)")
    p.add_argument("--peers", default=None, help="folder of the peer engines (as engine_match.py)")
    p.add_argument("--build", default=None, help="Pentad's build folder (as engine_match.py)")
    p.add_argument("--jobs", type=int, default=8, help="eval: engines at once")
    p.add_argument("--eval-ms", type=int, default=2000, help="eval: thinking time per candidate")
    p.add_argument("--shortlist", type=int, default=48, help="selfplay, pick: candidates played, the most level first")
    p.add_argument("--rounds", type=int, default=3, help="selfplay: games of each colour per opening")
    p.add_argument("--tc", default="0/1", help="selfplay: c-gomoku-cli time control")
    p.add_argument("--concurrency", type=int, default=4, help="selfplay: games at once")
    p.add_argument("--black-range", type=float, nargs=2, default=(0.33, 0.67), metavar=("LO", "HI"),
                   help="selfplay, pick: Black's share of the points for an opening to be kept")
    p.add_argument("--keep", type=int, default=24, help="selfplay, pick: openings kept, the most level first")
    args = p.parse_args()
    os.makedirs(args.out, exist_ok=True)
    {"eval": stage_eval, "selfplay": stage_selfplay, "pick": stage_pick}[args.stage](args)


if __name__ == "__main__":
    main()
