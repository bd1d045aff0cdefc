#!/usr/bin/env python3
"""Builds the deep forced-wins set (tools/lab/forced_wins.txt) from the games of
tools/lab/games.py, and the file of the four reported wins (tools/lab/forced_wins_four.txt).

For every game that Pentad's brains lost (with --every-game, then every other decided game),
the positions where the winner is to move, from the one MIN_PLIES before the end backwards,
are searched by Rapfi (classical, one thread, 64 MiB, its table cleared first, --nodes)
until it no longer announces a win.
A position is kept when Rapfi's win takes MIN_PLIES to MAX_PLIES plies, its first move makes
a four or a three, the side to move has no win by fours alone (tools/lab/fours.py), and it
is not the same as a position kept before (nor one of the four reported wins) under the
symmetries and shifts, nor continues an opening of tools/openings/*.txt: the earliest such position of each game, then, while fewer than
--count, a second one of a game (at least SECOND_GAP plies shorter). Rapfi's results are
kept in OUT/forced/scan.jsonl and reused.

    tools/lab/make_forced.py --out /work/records/positions --jobs 6
"""
import argparse
import concurrent.futures
import os
import sys
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
sys.path.insert(0, HERE)
import engine_match  # noqa: E402
import forced  # noqa: E402
import make_judged  # noqa: E402
import fours  # noqa: E402
import pipe_brain  # noqa: E402
import positions  # noqa: E402

MIN_PLIES, MAX_PLIES = 11, 45
SECOND_GAP = 8
PENTAD_BRAINS = ("pentad", "pentad-strong")
SHARED = os.path.join(engine_match.CHECKOUT, "..", "shared", "strength", "forced-wins.txt")
DEFAULT_SET = os.path.join(HERE, "forced_wins.txt")
FOUR_SET = os.path.join(HERE, "forced_wins_four.txt")


def mate_of(lines):
    """(plies, ms of the first announcement, the line) of Rapfi's win, or None."""
    last = lines[-1]
    mate = pipe_brain.MATE_RE.fullmatch(last["eval"])
    if not mate or mate.group(1) != "+":
        return None
    first = next(line for line in lines if line["eval"].startswith("+M"))
    return int(mate.group(2)), first.get("time_ms", 0), last["line"]


def games_in_order(out, every):
    """(name, moves, winner colour) of the games Pentad's brains lost, then with every the
    other decided games."""
    lost, other = [], []
    for folder in sorted(os.listdir(os.path.join(out, "games"))):
        with open(os.path.join(out, "games", folder, "games.sgf")) as f:
            for g in engine_match.parse_sgf(f.read()):
                if g.winner is None:
                    continue
                loser = g.white if g.winner == "B" else g.black
                moves = g.opening + [(x, y) for _, x, y, _ in g.moves]
                entry = (f"{folder}#{g.number}", moves, 0 if g.winner == "B" else 1)
                (lost if loser in PENTAD_BRAINS else other).append(entry)
    return lost + (other if every else [])


def scan_game(rapfi, game):
    """Rapfi's results on the winner's positions of a game, latest first, until no win."""
    name, moves, winner = game
    rows = []
    n = len(moves) - MIN_PLIES
    if n % 2 != winner:
        n -= 1
    while n >= 4:
        value, _, lines, _, ms = rapfi.search(moves[:n])
        proof = mate_of(lines)
        rows.append({"game": name, "ply": n, "value": value,
                     "plies": proof[0] if proof else None, "rapfi_ms": proof[1] if proof else None,
                     "line": positions.moves_text(proof[2]) if proof else ""})
        if not proof or proof[0] > MAX_PLIES:
            break
        n -= 2
    return rows


def acceptable(moves, row):
    if row["plies"] is None or not MIN_PLIES <= row["plies"] <= MAX_PLIES:
        return False
    if not fours.is_threat(moves, positions.parse_moves(row["line"])[0]):
        return False
    return fours.wins_by_fours(fours.board_of(moves), len(moves) % 2) is False


def shared_positions(path=SHARED):
    """The four reported wins as move lists: the stones of each side interleaved."""
    out = []
    with open(path) as f:
        lines = [line.rstrip("\n") for line in f if not line.startswith("#")]
    for i in range(0, len(lines) - 20, 21):
        name, side = lines[i].split()[0], lines[i].split()[1].split("=")[1]
        rows = lines[i + 1:i + 21]
        cells = {ch: [(x, y) for y, row in enumerate(rows) for x, c in enumerate(row) if c == ch] for ch in "xo"}
        mover, other = cells[side], cells["o" if side == "x" else "x"]
        if len(mover) == len(other):
            first, second = mover, other
        elif len(mover) + 1 == len(other):  # the other side moved first
            first, second = other, mover
        else:
            raise ValueError(f"{name}: {len(mover)} stones of the side to move against {len(other)}")
        moves = [c for pair in zip(first, second + [None]) for c in pair if c is not None]
        out.append((name, moves))
    return out


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0],
                                formatter_class=argparse.RawDescriptionHelpFormatter,
                                epilog="\n".join(__doc__.splitlines()[2:]))
    p.add_argument("--out", required=True, help="the records folder of tools/lab/games.py")
    p.add_argument("--set", default=DEFAULT_SET)
    p.add_argument("--count", type=int, default=120, help="positions written")
    p.add_argument("--nodes", type=int, default=10000000, help="Rapfi's budget a position")
    p.add_argument("--jobs", type=int, default=6)
    p.add_argument("--peers", help="folder of the peer engines (as engine_match.py)")
    p.add_argument("--shared", default=SHARED, help="the four reported wins (boards of the strength study)")
    p.add_argument("--every-game", action="store_true", help="also the games Pentad's brains did not lose")
    p.add_argument("--commit", default="?", help="main's commit of Pentad's brains, for the header")
    args = p.parse_args()
    folder = os.path.join(args.out, "forced")
    os.makedirs(folder, exist_ok=True)
    scan_path = os.path.join(folder, "scan.jsonl")
    command = pipe_brain.program("rapfi", None, args.peers)
    games = games_in_order(args.out, args.every_game)
    done = {r["game"] for r in make_judged.read_jsonl(scan_path)}
    local, engines, lock = threading.local(), [], threading.Lock()

    def one(game):
        if not hasattr(local, "rapfi"):
            local.rapfi = pipe_brain.Rapfi(command, args.nodes)
            with lock:
                engines.append(local.rapfi)
        rows = scan_game(local.rapfi, game) or [{"game": game[0], "ply": None, "plies": None}]
        make_judged.append_jsonl(scan_path, rows)

    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            list(pool.map(one, [g for g in games if g[0] not in done]))
    finally:
        for e in engines:
            e.close()

    by_game = {}
    for r in make_judged.read_jsonl(scan_path):
        by_game.setdefault(r["game"], []).append(r)
    moves_of = {name: moves for name, moves, _ in games}
    seen = {positions.normal_form(m) for _, m in shared_positions(args.shared)}
    keys = make_judged.project_keys()
    picks = {name: [] for name, _, _ in games}
    for second in (False, True):
        for name, _, _ in games:
            if sum(len(v) for v in picks.values()) >= args.count:
                break
            if second and not picks[name]:
                continue
            for r in sorted(by_game.get(name, []), key=lambda r: r["ply"] or 0):  # earliest first
                if r["ply"] is None or any(abs(r["plies"] - q["plies"]) < SECOND_GAP for q in picks[name]):
                    continue
                moves = moves_of[name][:r["ply"]]
                key = positions.normal_form(moves)
                if key not in seen and not make_judged.from_project_openings(moves, keys) and acceptable(moves, r):
                    seen.add(key)
                    picks[name].append({**r, "moves": moves})
                    break
    chosen = [r for name, _, _ in games for r in picks[name]]
    with open(args.set, "w") as f:
        f.write(f"# Deep forced wins: {len(chosen)} positions from games among Rapfi, PentaZen, Wine and Pentad's\n"
                f"# two brains (main {args.commit}) at 0.2 s a move (tools/lab/games.py), the side to move wins.\n"
                f"# Each a win that Rapfi (classical, one thread, 64 MiB, {args.nodes} nodes) announced in\n"
                f"# {MIN_PLIES}-{MAX_PLIES} plies, whose first move makes a four or a three, with no win by fours\n"
                f"# alone; none that continues an opening of tools/openings/*.txt.\n"
                f"# Made by: tools/lab/games.py and tools/lab/make_forced.py (docs/positions.md).\n"
                f"# NAME MOVES | plies=N rapfi_ms=T (Rapfi's win in N plies, announced after T ms)\n")
        for i, r in enumerate(chosen, 1):
            f.write(forced.line_of(forced.ForcedWin(f"f{i:03d}", r["moves"], r["plies"], r["rapfi_ms"])) + "\n")
    print(f"{len(chosen)} forced wins written to {args.set} from {len(by_game)} games scanned")
    write_four(command, args.nodes, args.shared)


def write_four(command, nodes, shared):
    rapfi = pipe_brain.Rapfi(command, nodes)
    try:
        rows = []
        for name, moves in shared_positions(shared):
            _, _, lines, _, _ = rapfi.search(moves)
            proof = mate_of(lines)
            rows.append(forced.ForcedWin(name, moves, proof[0] if proof else -1, proof[1] if proof else -1))
    finally:
        rapfi.close()
    with open(FOUR_SET, "w") as f:
        f.write("# The four forced wins of the strength study's lost games (side to move wins), as moves:\n"
                "# each side's stones interleaved in board order. Rapfi's proof as in forced_wins.txt.\n"
                "# Made by: tools/lab/make_forced.py (docs/positions.md).\n")
        f.write("".join(forced.line_of(w) + "\n" for w in rows))
    print(f"the four reported wins: {FOUR_SET}")


if __name__ == "__main__":
    main()
