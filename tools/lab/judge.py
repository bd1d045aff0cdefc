#!/usr/bin/env python3
"""The judged-position figure of a brain: the mean loss of the move it chooses.

Every position of the suite (tools/lab/judged.txt) is given to a fresh process of the
brain through the pipe protocol (BOARD ... DONE) with --ms a move, or with a node budget
(--nodes N: PENTAD_NODES=N for Pentad's strong brain), --jobs positions at once. The move
it plays is looked up among the position's candidates, which Rapfi valued with a much
longer search: the loss is the best candidate's expected score less the chosen one's (and
the same in Rapfi's units). A move outside the candidates counts as the worst candidate
and is "unjudged". Printed: the mean loss in expected score with its 95 % interval, in
Rapfi's units, the share of positions where the best candidate was chosen, the unjudged
share and the median time a move; --out FILE keeps every position's move as JSON, and
--against FILE (such a JSON of an earlier run) prints the difference of the two mean losses
with its 95 % interval from the paired positions, and in how many this run lost less or more.

Engines by alias (pentad, pentad-strong from --build; wine, pentazen, rapfi from --peers,
as tools/engine_match.py) or by path.

    tools/lab/judge.py --engine pentad-strong --ms 200 --jobs 6
    tools/lab/judge.py --engine pentad-strong --nodes 200000 --jobs 6 --out old.json
    tools/lab/judge.py --engine build-new/pbrain-pentad-strong --nodes 200000 --against old.json
"""
import concurrent.futures
import json
import os
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import pipe_brain  # noqa: E402
import suite  # noqa: E402

DEFAULT_SUITE = os.path.join(HERE, "judged.txt")


def brain_env(nodes):
    return {"PENTAD_NODES": str(nodes)} if nodes else {}


def choices(command, move_lists, ms, nodes=None, jobs=6):
    """The brain's (move, ms) on each position, None where it failed."""
    timeout = pipe_brain.NO_LIMIT_MS if nodes else ms

    def one(moves):
        try:
            move, _, took = pipe_brain.choose(command, moves, timeout, brain_env(nodes))
            return move, took
        except (RuntimeError, ValueError) as e:
            print(f"{os.path.basename(command)}: {e}", file=sys.stderr)
            return None

    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        return list(pool.map(one, move_lists))


def render(engine, control, s, median_ms):
    return (f"{engine} at {control}: {s['positions']} positions, mean loss {s['mean_loss_score']:.4f} "
            f"+- {s['interval_score']:.4f} (95 %) in expected score, {s['mean_loss_units']:.1f} in Rapfi units; "
            f"best chosen {100 * s['best_share']:.1f} %, unjudged {100 * s['unjudged_share']:.1f} %; "
            f"median {median_ms:.0f} ms a move")


def paired(losses, earlier):
    """The mean of this run's loss less the earlier run's over the positions both judged,
    its 95 % half-interval, and the positions where this run lost less and more."""
    diffs = [loss - earlier[name] for name, loss in losses.items() if name in earlier]
    mean, half = suite.mean_interval(diffs)
    return mean, half, sum(d < 0 for d in diffs), sum(d > 0 for d in diffs), len(diffs)


def main():
    p = pipe_brain.parser(__doc__)
    p.add_argument("--engine", default="pentad-strong", help="alias or path of a pipe brain")
    p.add_argument("--ms", type=int, default=200, help="time a move (INFO timeout_turn)")
    p.add_argument("--suite", default=DEFAULT_SUITE, help="the judged positions")
    p.add_argument("--out", help="JSON file for the figure and every position's move")
    p.add_argument("--against", help="the JSON of an earlier run (--out) to compare with, position by position")
    args = p.parse_args()
    command = pipe_brain.program(args.engine, args.build, args.peers)
    if not os.access(command, os.X_OK):
        raise SystemExit(f"{args.engine}: no program {command}")
    positions = suite.read(args.suite)
    picked = choices(command, [pos.moves for pos in positions], args.ms, args.nodes, args.jobs)
    failed = [pos.name for pos, c in zip(positions, picked) if c is None]
    if failed:
        raise SystemExit(f"{args.engine} gave no move on {', '.join(failed)}")
    judgements = [suite.judge(pos, move) for pos, (move, _) in zip(positions, picked)]
    s = suite.summary(judgements)
    control = f"{args.nodes} nodes" if args.nodes else f"{args.ms} ms"
    median_ms = statistics.median(ms for _, ms in picked)
    print(render(args.engine, control, s, median_ms))
    if args.against:
        with open(args.against) as f:
            earlier = json.load(f)
        mean, half, better, worse, n = paired({pos.name: j.loss_score for pos, j in zip(positions, judgements)},
                                              {m["name"]: m["loss"] for m in earlier["moves"]})
        print(f"against {earlier['engine']} at {earlier['control']}: loss {mean:+.4f} +- {half:.4f} (95 %, "
              f"{n} paired positions); less in {better}, more in {worse}")
    if args.out:
        with open(args.out, "w") as f:
            json.dump({"engine": args.engine, "control": control, **s, "median_ms": median_ms,
                       "moves": [{"name": pos.name, "move": list(move), "ms": round(ms), "loss": j.loss_score}
                                 for pos, (move, ms), j in zip(positions, picked, judgements)]}, f, indent=1)


if __name__ == "__main__":
    main()
