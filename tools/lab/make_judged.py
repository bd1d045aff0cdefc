#!/usr/bin/env python3
"""Builds the judged-position suite (tools/lab/judged.txt) from the games of tools/lab/games.py.

Stages, each kept in OUT/judged/ and resumed where it stopped:
1. sample: from every game, SAMPLES_PER_GAME random positions before moves 4 to 12 (3 to 11
   stones on the board), no two the same under the symmetries and shifts, none that
   continues an opening of tools/openings/*.txt (positions.jsonl; the games of a folder
   not sampled before are added at the end).
2. choices: the move that each of CHOOSERS (Pentad's two brains, Wine, PentaZen and Rapfi,
   at 0.2 s and 1 s a move) plays there (choices.jsonl).
3. values: Rapfi's best BEST_COUNT moves (multi-PV, --best-nodes) and every chosen move,
   each played and the reply position searched by Rapfi with --nodes (classical, one
   thread, 64 MiB, its table cleared first): the candidate's value is the reply's, negated
   (values.jsonl).
4. write: the positions where the best candidate is not a proved loss and the worst is
   MIN_SPREAD or more below it in expected score, none that continues an opening of
   tools/openings/*.txt (checked again, as those files grow), in sample order, up to
   --count, into --suite with a header saying how it was made.

    tools/lab/make_judged.py --out /work/records/positions --jobs 6
"""
import argparse
import concurrent.futures
import json
import os
import random
import sys
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
sys.path.insert(0, HERE)
import board_rules  # noqa: E402
import engine_match  # noqa: E402
import games as lab_games  # noqa: E402
import judge  # noqa: E402
import pipe_brain  # noqa: E402
import positions  # noqa: E402
import suite  # noqa: E402

FIRST_MOVE, LAST_MOVE = 4, 12   # the moves judged: positions of 3 to 11 stones
SAMPLES_PER_GAME = 2
SAMPLE_SEED = 4
MAX_OPENING = 5     # the most stones of a project's match opening
CHOOSERS = [(engine, ms) for engine in ("pentad", "pentad-strong", "wine", "pentazen", "rapfi")
            for ms in (200, 1000)]
BEST_COUNT = 5
FULL_DEPTH = 10     # a reply searched less deep was a forced move, answered at once
FORCED_PLIES = 8    # forced moves followed at most
MIN_SPREAD = 0.02   # a position whose candidates all lie this close in expected score tells nothing


def read_jsonl(path):
    if not os.path.exists(path):
        return []
    with open(path) as f:
        return [json.loads(line) for line in f if line.strip()]


def append_jsonl(path, rows, lock=threading.Lock()):
    with lock, open(path, "a") as f:
        for row in rows:
            f.write(json.dumps(row) + "\n")


def project_keys():
    return {positions.normal_form(o) for o in lab_games.project_openings()}


def from_project_openings(moves, keys):
    """The position continues one of the project's match openings (of up to five stones)."""
    return any(positions.normal_form(moves[:k]) in keys for k in range(3, min(len(moves), MAX_OPENING) + 1))


def stage_sample(args, folder):
    """The sampled positions, those of game folders not sampled before added at the end."""
    path = os.path.join(folder, "positions.jsonl")
    rows = read_jsonl(path)
    sampled = {r["game"].split("#")[0] for r in rows}
    keys = project_keys()
    seen = {positions.normal_form(positions.parse_moves(r["moves"])) for r in rows}
    added = []
    for sgf in sorted(os.listdir(os.path.join(args.out, "games"))):
        if sgf in sampled:
            continue
        rng = random.Random(f"{SAMPLE_SEED}-{sgf}")
        with open(os.path.join(args.out, "games", sgf, "games.sgf")) as f:
            games = engine_match.parse_sgf(f.read())
        for g in games:
            moves = g.opening + [(x, y) for _, x, y, _ in g.moves]
            last = min(LAST_MOVE, len(moves) - 1)  # a position before a move of the game
            plies = list(range(FIRST_MOVE - 1, last))
            for n in sorted(rng.sample(plies, min(SAMPLES_PER_GAME, len(plies)))):
                key = positions.normal_form(moves[:n])
                if key in seen or from_project_openings(moves[:n], keys):
                    continue
                seen.add(key)
                added.append({"name": f"j{len(rows) + len(added) + 1:04d}", "moves": positions.moves_text(moves[:n]),
                              "game": f"{sgf}#{g.number}"})
    random.Random(SAMPLE_SEED).shuffle(added)  # the order of valuing mixes the pairings
    append_jsonl(path, added)
    return rows + added


def stage_choices(args, folder, rows):
    path = os.path.join(folder, "choices.jsonl")
    done = {(r["name"], r["engine"], r["ms"]) for r in read_jsonl(path)}
    for engine, ms in CHOOSERS:
        todo = [r for r in rows if (r["name"], engine, ms) not in done]
        if not todo:
            continue
        command = pipe_brain.program(engine, args.build, args.peers)
        picked = judge.choices(command, [positions.parse_moves(r["moves"]) for r in todo], ms, jobs=args.jobs)
        append_jsonl(path, [{"name": r["name"], "engine": engine, "ms": ms, "move": positions.cell_text(c[0])}
                            for r, c in zip(todo, picked) if c is not None])
        print(f"choices: {engine} at {ms} ms on {len(todo)} positions", flush=True)
    chosen = {}
    for r in read_jsonl(path):
        chosen.setdefault(r["name"], set()).add(r["move"])
    return chosen


def negate(value):
    """The value of the reply position, for the side that moved into it."""
    mate = pipe_brain.MATE_RE.fullmatch(value)
    if mate:
        return f"{'-' if mate.group(1) == '+' else '+'}M{int(mate.group(2)) + 1}"
    return str(-int(value))


def reply_value(rapfi, moves, forced_left=FORCED_PLIES):
    """Rapfi's value of a position for the side to move: (value text, expected score, depth,
    ms). Rapfi answers a forced move (the block of a four) at once, after a shallow search:
    then the value is that of the position after it, searched in the same way."""
    value, winrate, lines, move, ms = rapfi.search(moves)
    mate = pipe_brain.MATE_RE.fullmatch(value)
    depth = lines[-1].get("depth", 0)
    if mate:
        return value, 1.0 if mate.group(1) == "+" else 0.0, depth, ms
    if depth >= FULL_DEPTH or forced_left == 0 or makes_five(moves + [move]):
        return value, winrate, depth, ms
    value, score, depth, more = reply_value(rapfi, moves + [move], forced_left - 1)
    return negate(value), 1 - score, depth, ms + more


def makes_five(moves):
    board = [[None] * positions.SIZE for _ in range(positions.SIZE)]
    for i, (x, y) in enumerate(moves):
        board[y][x] = i % 2
    return board_rules.five_in_row(board, *moves[-1])


def stage_values(args, folder, rows, chosen):
    path = os.path.join(folder, "values.jsonl")
    done = {r["name"] for r in read_jsonl(path)}
    todo = [r for r in rows[:args.limit] if r["name"] not in done]
    local = threading.local()
    engines, lock = [], threading.Lock()
    command = pipe_brain.program("rapfi", args.build, args.peers)

    def rapfi(nodes):
        if not hasattr(local, "engines"):
            local.engines = {n: pipe_brain.Rapfi(command, n) for n in (args.best_nodes, args.nodes)}
            with lock:
                engines.extend(local.engines.values())
        return local.engines[nodes]

    def one(row):
        moves = positions.parse_moves(row["moves"])
        best = rapfi(args.best_nodes).best(moves, BEST_COUNT)
        cands = list(dict.fromkeys([positions.cell_text(m) for m in best] + sorted(chosen.get(row["name"], ()))))
        values = []
        for text in cands:
            after = moves + [positions.parse_cell(text)]
            if makes_five(after):
                values.append({"move": text, "value": "+M1", "score": 1.0, "depth": 0, "ms": 0})
                continue
            value, score, depth, ms = reply_value(rapfi(args.nodes), after)
            values.append({"move": text, "value": negate(value), "score": round(1 - score, 4),
                           "depth": depth, "ms": round(ms)})
        append_jsonl(path, [{"name": row["name"], "best": [positions.cell_text(m) for m in best],
                             "candidates": values}])
        return row["name"]

    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            for n, name in enumerate(pool.map(one, todo), 1):
                if n % 20 == 0:
                    print(f"values: {n}/{len(todo)}", flush=True)
    finally:
        for e in engines:
            e.close()
    return {r["name"]: r for r in read_jsonl(path)}


HEADER = """\
# Judged positions: {count} positions before moves 4-12 of games among Rapfi, PentaZen, Wine and
# Pentad's two brains (main {commit}) at {tc} a move, from random three-stone openings of the
# lab's own; no two the same under the board's symmetries and shifts.
# Candidates: Rapfi's best {best} (multi-PV, {best_nodes} nodes) and every move that Pentad's
# brains, Wine, PentaZen and Rapfi chose at 0.2 s and 1 s; each valued by Rapfi (classical, one
# thread, 64 MiB) searching the reply position for {nodes} nodes. Kept: positions where the
# best candidate is not a proved loss and the worst is {spread} or more below it; none that
# continues an opening of tools/openings/*.txt.
# Made by: tools/lab/games.py and tools/lab/make_judged.py (docs/positions.md).
# NAME MOVES | x,y:VALUE:SCORE ... (VALUE in Rapfi's units or +-Mn plies, SCORE expected score)
"""


def telling(pos):
    """Some candidate is worse than the best: a wrong choice can lose something."""
    return pos.best().score - pos.worst().score >= MIN_SPREAD


def stage_write(args, rows, values):
    kept = []
    keys = project_keys()
    for row in rows:
        v = values.get(row["name"])
        if v is None:
            continue
        pos = suite.parse_line(f"{row['name']} {row['moves']} | " + " ".join(
            f"{c['move']}:{c['value']}:{c['score']:.4f}" for c in v["candidates"]))
        if pos.best().value.startswith("-M") or not telling(pos) or from_project_openings(pos.moves, keys):
            continue
        kept.append(pos)
        if len(kept) == args.count:
            break
    with open(args.suite, "w") as f:
        f.write(HEADER.format(count=len(kept), commit=args.commit, tc=args.tc, best=BEST_COUNT,
                              best_nodes=args.best_nodes, nodes=args.nodes, spread=MIN_SPREAD))
        f.write("".join(suite.line_of(p) + "\n" for p in sorted(kept, key=lambda p: p.name)))
    print(f"{len(kept)} positions written to {args.suite}")


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0],
                                formatter_class=argparse.RawDescriptionHelpFormatter,
                                epilog="\n".join(__doc__.splitlines()[2:]))
    p.add_argument("--out", required=True, help="the records folder of tools/lab/games.py")
    p.add_argument("--suite", default=judge.DEFAULT_SUITE)
    p.add_argument("--count", type=int, default=400, help="positions written")
    p.add_argument("--limit", type=int, default=5000, help="positions valued, in sample order")
    p.add_argument("--best-nodes", type=int, default=3000000, help="Rapfi's multi-PV budget")
    p.add_argument("--nodes", type=int, default=4000000, help="Rapfi's budget for each reply position")
    p.add_argument("--jobs", type=int, default=6)
    p.add_argument("--build", help="Pentad's build folder (as engine_match.py)")
    p.add_argument("--peers", help="folder of the peer engines (as engine_match.py)")
    p.add_argument("--commit", default="?", help="main's commit of the brains, for the header")
    p.add_argument("--tc", default="0.2 s", help="the games' control, for the header")
    args = p.parse_args()
    folder = os.path.join(args.out, "judged")
    os.makedirs(folder, exist_ok=True)
    rows = stage_sample(args, folder)
    chosen = stage_choices(args, folder, rows[:args.limit])
    values = stage_values(args, folder, rows, chosen)
    stage_write(args, rows, values)


if __name__ == "__main__":
    main()
