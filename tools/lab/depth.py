#!/usr/bin/env python3
"""Depth at fixed node budgets: the strong brain's search against Rapfi's on the same positions.

For the first --count positions of the judged suite (tools/lab/judged.txt) and every node
budget of --budgets, the strong brain (`pentad-tool think --strong --nodes N` of --build)
and Rapfi (MAX_NODE N, its table cleared) search the position once each; printed per
budget: the mean depth each reached (the last completed iteration), the mean selective
depth, and the effective growth of the tree per ply, N to the power of one over the depth
(the branching factor a uniform tree of that size and depth would have). For the strong
brain also the measured growth: the geometric mean of the ratios of successive
iterations' node counts from depth 6 on.

    tools/lab/depth.py --budgets 1000000,4000000 --count 40 --jobs 6
"""
import concurrent.futures
import json
import math
import os
import re
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import pipe_brain  # noqa: E402
import suite  # noqa: E402

CHECKOUT = os.path.dirname(os.path.dirname(HERE))
DEPTH_RE = re.compile(r"Depth (\d+)-(\d+)")
GROWTH_FROM = 6  # iterations below this are too small to measure a growth by


def board_text(moves):
    """The position as a board file: 20 rows, x the first player's stones, o the second's."""
    rows = [["-"] * 20 for _ in range(20)]
    for i, (x, y) in enumerate(moves):
        rows[y][x] = "x" if i % 2 == 0 else "o"
    return "".join("".join(r) + "\n" for r in rows)


def ours(tool, moves, nodes):
    with tempfile.NamedTemporaryFile("w", suffix=".txt") as f:
        f.write(board_text(moves))
        f.flush()
        out = subprocess.run([tool, "think", f.name, "--strong", "--nodes", str(nodes)],
                             capture_output=True, text=True, check=True).stdout
    d = json.loads(out)
    counts = d.get("iteration_nodes", [])
    ratios = [counts[i] / counts[i - 1] for i in range(max(GROWTH_FROM, 1), len(counts)) if counts[i - 1] > 0]
    return d["depth"], d.get("selective_depth", 0), d["nodes"], ratios


def rapfi_depths(command, moves, nodes):
    """Rapfi's depth and selective depth, from its MESSAGE line ("Depth D-S")."""
    brain = pipe_brain.PipeBrain(command, name="rapfi")
    try:
        brain.start(pipe_brain.NO_LIMIT_MS, [f"INFO MAX_NODE {nodes}"])
        _, notes, _ = brain.move(moves)
    finally:
        brain.close()
    for note in reversed(notes):
        m = DEPTH_RE.search(note)
        if m:
            return int(m.group(1)), int(m.group(2))
    return 0, 0


def main():
    p = pipe_brain.parser(__doc__)
    p.add_argument("--budgets", default="1000000", help="node budgets, comma-separated")
    p.add_argument("--count", type=int, default=40, help="positions from the start of the suite")
    p.add_argument("--suite", default=os.path.join(HERE, "judged.txt"))
    p.add_argument("--tool", help="the pentad-tool program (default: that of --build)")
    a = p.parse_args()
    budgets = [int(n) for n in a.budgets.split(",")]
    tool = a.tool or os.path.join(os.path.abspath(a.build or os.path.join(CHECKOUT, "build")), "pentad-tool")
    rapfi = pipe_brain.program("rapfi", a.build, a.peers)
    positions = suite.read(a.suite)[:a.count]
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        for nodes in budgets:
            mine = list(pool.map(lambda pos: ours(tool, pos.moves, nodes), positions))
            rap = list(pool.map(lambda pos: rapfi_depths(rapfi, pos.moves, nodes), positions))
            depth = statistics.mean(m[0] for m in mine)
            seldepth = statistics.mean(m[1] for m in mine)
            measured = [r for m in mine for r in m[3]]
            growth = math.exp(statistics.mean(math.log(r) for r in measured)) if measured else float("nan")
            rdepth = statistics.mean(r[0] for r in rap)
            rsel = statistics.mean(r[1] for r in rap)
            print(f"{nodes} nodes, {len(positions)} positions: strong brain depth {depth:.1f} (selective {seldepth:.1f}), "
                  f"growth a ply {nodes ** (1 / depth):.2f} effective, {growth:.2f} measured; "
                  f"Rapfi depth {rdepth:.1f} (selective {rsel:.1f}), growth a ply {nodes ** (1 / rdepth):.2f} effective",
                  flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
