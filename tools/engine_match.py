#!/usr/bin/env python3
"""Match of two pipe brains through c-gomoku-cli, with a report read from its SGF.

Every opening of --openings is played twice, once with each engine as Black (-repeat,
openings in file order, cycled until --games games are played), freestyle on 20 x 20,
at the c-gomoku-cli time control --tc ("0/1": 1 s a move and no game clock, "120/5": a
120 s game with at most 5 s a move, "M/T+I" with an increment). The runner's game records
go into --out: games.sgf, games.pgn, messages.txt (the engines' MESSAGE lines), cli.log
(its output) and this report as report.txt and report.json; files of an earlier match in
that folder are replaced.

With --sprt ELO0,ELO1 the runner plays a sequential test (its -sprt, --alpha and --beta
0.05 by default) of ELO1 against ELO0 for the first engine and stops when the
log-likelihood ratio leaves its bounds; --games is then the most it plays. --first-env and
--second-env VAR=VALUE start an engine with those variables (through a small wrapper
script written into --out), e.g. PENTAD_NODES=N for a fixed node budget a move.
--transform plays each pass through the openings after the first in another of the
board's eight symmetries (the runner's -transform), so that a long test does not replay
the games of the first pass.

The report, for the first engine: wins, draws and losses, the score with its 95 % interval
(from the games and from the pairs of games that share an opening), the Elo difference
with its 95 % interval (from the pairs, whose two games share an opening, and from the
games), the sequential test's decision and log-likelihood ratio, the score as Black and
as White, and the pairs won both, split, lost both; for each engine the median, 90th
percentile and longest move time (the runner's C[..ms] comments), time forfeits, illegal
moves, crashes and moves over the cap. The cap of a move is the turn time, or the game time
left when that is less; the runner only forfeits a move still unanswered a tolerance after
it, so a move over the cap is flagged here, from the recorded times. Exit status 1 when any
of those faults happened.

Engines are named by alias or by path:
  pentad, pentad-strong       the brains of the Pentad build folder (--build, default build/)
  wine, pentazen, rapfi       the peer engines in --peers (or $PENTAD_PEERS; by default the
                              folder peers/bin beside the checkout), with c-gomoku-cli
  any path with a "/"         that program

    tools/engine_match.py --first pentad --second rapfi --tc 0/1 --games 32 --out match-records/rapfi-1s
    tools/engine_match.py --report-only --out match-records/rapfi-1s
    tools/engine_match.py --first /path/new/pbrain-pentad-strong --second pentad-strong --tc 0/0.1 \
        --openings tools/openings/tune.txt --sprt 0,10 --games 4000 --concurrency 6 --out match-records/sprt
"""
import argparse
import dataclasses
import json
import math
import os
import re
import shlex
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pipe_match import interval  # noqa: E402
from selfplay_pbrain import percentile  # noqa: E402

CHECKOUT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD_BRAINS = {"pentad": "pbrain-pentad", "pentad-strong": "pbrain-pentad-strong"}
PEER_BRAINS = {"wine": "pbrain-wine", "pentazen": "pbrain-pentazen", "rapfi": "pbrain-rapfi"}
RUNNER = "c-gomoku-cli"
MOVE_RE = re.compile(r"\d+,\d+")
PROPERTY_RE = re.compile(r"([A-Z]+)\[([^\]]*)\]")
DEFAULT_OPENINGS = os.path.join(CHECKOUT, "tools", "openings", "balanced.txt")
SHOWN_OVER_CAP = 10  # moves over the cap listed in the text report, per engine
RECORD_FILES = ("match.json", "games.sgf", "games.pgn", "messages.txt", "cli.log", "report.txt", "report.json")
SPRT_RE = re.compile(r"SPRT: LLR = (-?[\d.]+|-?inf|-?nan) \[(-?[\d.]+),(-?[\d.]+)\](?:\. (H[01]) accepted\.)?")
SCORE_RE = re.compile(r"Score of .* vs .*: (\d+) - (\d+) - (\d+)  \[[\d.]+\] (\d+)")
SPRT_GAMES = 20000  # the most games of a sequential test without --games
Z95 = 1.96  # the normal quantile of a two-sided 95 % interval


def peers_dir(peers):
    return peers or os.environ.get("PENTAD_PEERS") or os.path.join(os.path.dirname(CHECKOUT), "peers", "bin")


def resolve(engine, peers=None, build=None):
    """The program of an alias or a path."""
    if "/" in engine:
        return os.path.abspath(engine)
    if engine in BUILD_BRAINS:
        return os.path.join(os.path.abspath(build or os.path.join(CHECKOUT, "build")), BUILD_BRAINS[engine])
    if engine in PEER_BRAINS:
        return os.path.join(os.path.abspath(peers_dir(peers)), PEER_BRAINS[engine])
    raise SystemExit(f"unknown engine {engine!r}: an alias ({', '.join([*BUILD_BRAINS, *PEER_BRAINS])}) "
                     "or a path with a '/'")


def parse_tc(tc):
    """c-gomoku-cli's MATCH[/TURN][+INC] in seconds: (match, turn, increment) in ms.
    Without a turn time the turn may take the whole match time."""
    left, _, inc = tc.partition("+")
    match, slash, turn = left.partition("/")
    match_s = float(match)
    turn_s = float(turn) if slash else match_s
    return round(match_s * 1000), round(turn_s * 1000), round(float(inc or 0) * 1000)


@dataclasses.dataclass
class Game:
    number: int          # GN, from 1 in the runner's order
    black: str
    white: str
    winner: str | None   # "B", "W" or None for a draw
    reason: str          # the runner's TE
    opening: list        # (x, y) cells of the opening stones, Black first
    moves: list          # (colour "B"/"W", x, y, ms) of the moves the engines played


def parse_sgf(text):
    """The games of a c-gomoku-cli SGF file."""
    games = []
    for body in re.findall(r"\(;(.*?)\)", text, re.S):
        nodes = body.split(";")
        head = dict(PROPERTY_RE.findall(nodes[0]))
        result = head.get("RE", "0")
        winner = result[0] if result[:1] in ("B", "W") else None
        opening, moves = [], []
        for node in nodes[1:]:
            props = PROPERTY_RE.findall(node)
            stone = next(((k, v) for k, v in props if k in ("B", "W")), None)
            if stone is None:
                continue
            colour, coord = stone
            x, y = ord(coord[0]) - ord("a"), ord(coord[1]) - ord("a")
            comment = next((v for k, v in props if k == "C"), "")
            timed = re.fullmatch(r"(\d+)ms", comment)
            if timed:
                moves.append((colour, x, y, int(timed.group(1))))
            else:
                opening.append((x, y))
        games.append(Game(int(head.get("GN", len(games) + 1)), head.get("PB", ""), head.get("PW", ""),
                          winner, head.get("TE", ""), opening, moves))
    return games


def fault_of(reason):
    """The kind of fault that ended a game ("forfeit", "illegal", "crash"), or None."""
    reason = reason.lower()
    for word, kind in (("time forfeit", "forfeit"), ("illegal move", "illegal"), ("crash", "crash")):
        if word in reason:
            return kind
    return None


def moves_over_cap(game, tc):
    """(colour, move number, ms, cap) of every move over its cap: the turn time, or the game
    time the side had left when that is less."""
    match, turn, inc = parse_tc(tc)
    left = {"B": match, "W": match}
    over = []
    for n, (colour, _, _, ms) in enumerate(game.moves, len(game.opening) + 1):
        if match > 0:
            left[colour] += inc
            cap = min(turn, left[colour]) if turn > 0 else left[colour]
            left[colour] -= ms
        else:
            cap = turn if turn > 0 else None  # no game clock and no turn time: no cap
        if cap is not None and ms > cap:
            over.append((colour, n, ms, cap))
    return over


def elo_of(score):
    """The Elo difference of an expected score (logistic); None at 0 or 1 and beyond."""
    if not 0 < score < 1:
        return None
    return -400 * math.log10(1 / score - 1)


def elo_interval(values):
    """The Elo difference of the mean of values (scores from 0 to 1, of games or of pairs)
    and the Elo of the ends of its 95 % interval: (elo, low, high), None where infinite."""
    if not values:
        return None, None, None
    n = len(values)
    mean = sum(values) / n
    half = Z95 * math.sqrt(sum((v - mean) ** 2 for v in values) / n / n)
    return elo_of(mean), elo_of(mean - half) if mean - half > 0 else None, \
        elo_of(mean + half) if mean + half < 1 else None


def llr(values, elo0, elo1):
    """The log-likelihood ratio of elo1 against elo0 for values (scores of games, or of
    pairs for the pentanomial model), in the normal approximation the runner uses."""
    n = len(values)
    if n < 2:
        return 0.0
    mean = sum(values) / n
    var = sum((v - mean) ** 2 for v in values) / n
    if var == 0:
        return 0.0
    s0, s1 = (1 / (1 + 10 ** (-e / 400)) for e in (elo0, elo1))
    return (s1 - s0) * (2 * mean - s0 - s1) / (2 * var / n)


def parse_sprt(log):
    """The runner's sequential test in its output: the bounds, the log-likelihood ratio
    when it decided (or its last one) and the decision ("H1", "H0" or None), and the
    games counted then; None when the output has no test."""
    decided = last = None
    counted = 0
    for line in log.splitlines():
        score = SCORE_RE.search(line)
        if score:
            counted = int(score.group(4))
        m = SPRT_RE.search(line)
        if m:
            last = {"llr": float(m.group(1)), "lower": float(m.group(2)), "upper": float(m.group(3)),
                    "decision": m.group(4), "games": counted}
            if m.group(4) and decided is None:
                decided = last
    return decided or last


def pairs_of(ordered, scores):
    """The mean score of each pair: games 2k-1 and 2k of the runner's -repeat, on one opening."""
    by_number = {g.number: (g, s) for g, s in zip(ordered, scores)}
    pairs = []
    for n, (g, s) in sorted(by_number.items()):
        partner = by_number.get(n + 1)
        if n % 2 == 1 and partner and partner[0].opening == g.opening:
            pairs.append((s + partner[1]) / 2)
    return pairs


def report(games, first, second, tc, sprt=None):
    """The figures of a match, for the first engine, as a dict; sprt: the runner's test
    (parse_sprt) with its elo0, elo1, alpha and beta."""
    """The figures of a match, for the first engine, as a dict."""
    def points(g):
        if g.winner is None:
            return 0.5
        return 1.0 if (g.black if g.winner == "B" else g.white) == first else 0.0

    ordered = sorted(games, key=lambda g: g.number)
    scores = [points(g) for g in ordered]
    pair_scores = pairs_of(ordered, scores)
    out = {"first": first, "second": second, "tc": tc, "games": len(ordered),
           "wins": scores.count(1.0), "draws": scores.count(0.5), "losses": scores.count(0.0),
           "score": sum(scores)}
    def percent(value):  # None where too few games give a figure
        return None if math.isnan(value) else 100 * value

    mean, half = interval(scores) if scores else (math.nan, math.nan)
    out["score_percent"], out["interval_percent"] = percent(mean), percent(half)
    out["pair_interval_percent"] = percent(interval(pair_scores)[1]) if pair_scores else None
    out["pairs"] = len(pair_scores)
    out["elo"], *out["elo_interval_games"] = elo_interval(scores)
    out["elo_pairs"], *out["elo_interval_pairs"] = elo_interval(pair_scores)
    if sprt:
        out["sprt"] = {**sprt, "llr_games": llr(scores, sprt["elo0"], sprt["elo1"]),
                       "llr_pairs": llr(pair_scores, sprt["elo0"], sprt["elo1"])}
    out["pairs_won_both"] = pair_scores.count(1.0)
    out["pairs_split"] = sum(1 for v in pair_scores if 0 < v < 1)
    out["pairs_lost_both"] = pair_scores.count(0.0)
    for colour, key in (("B", "black"), ("W", "white")):
        mine = [s for g, s in zip(ordered, scores) if (g.black if colour == "B" else g.white) == first]
        out[f"as_{key}"] = [sum(mine), len(mine)]
    out["black_wins"] = sum(1 for g in ordered if g.winner == "B")
    out["white_wins"] = sum(1 for g in ordered if g.winner == "W")
    out["engines"] = {}
    for name in dict.fromkeys([first, second]):
        times, over = [], []
        faults = {"forfeit": 0, "illegal": 0, "crash": 0}
        for g in ordered:
            colours = [c for c, player in (("B", g.black), ("W", g.white)) if player == name]
            times += [ms for c, _, _, ms in g.moves if c in colours]
            over += [(g.number, n, ms, cap) for c, n, ms, cap in moves_over_cap(g, tc) if c in colours]
            kind = fault_of(g.reason)
            loser = {"B": "W", "W": "B"}.get(g.winner)
            if kind and loser in colours:
                faults[kind] += 1
        out["engines"][name] = {
            "moves": len(times),
            "median_ms": statistics.median(times) if times else None,
            "p90_ms": percentile(times, 90) if times else None,
            "max_ms": max(times) if times else None,
            "time_forfeits": faults["forfeit"], "illegal_moves": faults["illegal"], "crashes": faults["crash"],
            "over_cap": len(over),
            "over_cap_moves": [{"game": n, "move": m, "ms": ms, "cap": cap} for n, m, ms, cap in over],
        }
    return out


def faulty(summary):
    return any(e["time_forfeits"] or e["illegal_moves"] or e["crashes"] or e["over_cap"]
               for e in summary["engines"].values())


def figure(value):
    """A percentage, or "-" when too few games give one."""
    return "-" if value is None else f"{value:.1f}"


def elo_text(value):
    return "inf" if value is None else f"{value:+.1f}"


def render(summary):
    s = summary
    def span(low, high):
        return f"[{'-inf' if low is None else f'{low:+.1f}'}, {elo_text(high)}]"
    lines = [f"{s['first']} vs {s['second']}, tc {s['tc']}: {s['games']} games",
             f"{s['first']}: {s['wins']} wins, {s['draws']} draws, {s['losses']} losses; "
             f"score {s['score']:g}/{s['games']} = {figure(s['score_percent'])} % "
             f"+- {figure(s['interval_percent'])} (95 %, games), +- {figure(s['pair_interval_percent'])} (95 %, pairs)",
             f"Elo difference {elo_text(s['elo'])}, 95 % {span(*s['elo_interval_pairs'])} "
             f"(pairs, {s['pairs']}), {span(*s['elo_interval_games'])} (games)",
             f"{s['first']} as Black {s['as_black'][0]:g}/{s['as_black'][1]}, "
             f"as White {s['as_white'][0]:g}/{s['as_white'][1]}; "
             f"pairs won both {s['pairs_won_both']}, split {s['pairs_split']}, lost both {s['pairs_lost_both']}; "
             f"Black won {s['black_wins']}, White won {s['white_wins']}"]
    if "sprt" in s:
        t = s["sprt"]
        verdict = {"H1": f"H1 accepted (Elo >= {t['elo1']:g})", "H0": f"H0 accepted (Elo <= {t['elo0']:g})"}.get(
            t.get("decision"), "undecided")
        lines.append(f"SPRT elo0 {t['elo0']:g}, elo1 {t['elo1']:g}, alpha {t['alpha']:g}, beta {t['beta']:g}: "
                     f"{verdict}; runner's LLR {t['llr']:.2f} in [{t['lower']:.2f}, {t['upper']:.2f}] "
                     f"after {t['games']} games; LLR of all games {t['llr_games']:.2f}, of the pairs {t['llr_pairs']:.2f}")
    for name, e in s["engines"].items():
        def ms(v):
            return "-" if v is None else f"{v:.0f}"
        lines.append(f"{name}: moves {e['moves']}, move ms median {ms(e['median_ms'])}, "
                     f"90th percentile {ms(e['p90_ms'])}, longest {ms(e['max_ms'])}; "
                     f"time forfeits {e['time_forfeits']}, illegal moves {e['illegal_moves']}, "
                     f"crashes {e['crashes']}, moves over the cap {e['over_cap']}")
        for o in e["over_cap_moves"][:SHOWN_OVER_CAP]:
            lines.append(f"  over the cap: game {o['game']} move {o['move']}: {o['ms']} ms, cap {o['cap']} ms")
        if e["over_cap"] > SHOWN_OVER_CAP:
            lines.append(f"  ... and {e['over_cap'] - SHOWN_OVER_CAP} more (report.json lists them all)")
    return "\n".join(lines)


@dataclasses.dataclass
class MatchSpec:
    first: str
    second: str
    openings: str = DEFAULT_OPENINGS
    tc: str = "0/1"
    games: int = 32
    concurrency: int = 4
    out: str = "match-records"
    peers: str | None = None
    build: str | None = None
    max_memory: int = 64 << 20
    drawafter: int = 400
    tolerance: float = 3.0
    runner: str | None = None
    sprt: str | None = None          # "ELO0,ELO1": a sequential test, --games the most games
    alpha: float = 0.05
    beta: float = 0.05
    first_env: list = dataclasses.field(default_factory=list)   # "VAR=VALUE" for the first engine
    second_env: list = dataclasses.field(default_factory=list)
    transform: bool = False          # each pass through the openings in another symmetry


def sprt_bounds(spec):
    """(elo0, elo1) of spec.sprt."""
    try:
        elo0, elo1 = (float(v) for v in spec.sprt.split(","))
    except ValueError:
        raise SystemExit(f"--sprt {spec.sprt!r}: ELO0,ELO1 expected, e.g. 0,10") from None
    if not elo0 < elo1:
        raise SystemExit(f"--sprt {spec.sprt!r}: ELO0 must be below ELO1")
    return elo0, elo1


def sprt_params(spec):
    """The test of a spec for report(): its bounds and errors, None without a test."""
    if not spec.sprt:
        return None
    elo0, elo1 = sprt_bounds(spec)
    return {"elo0": elo0, "elo1": elo1, "alpha": spec.alpha, "beta": spec.beta}


def with_env(program, env, path):
    """program, or a wrapper script at path that starts it with the VAR=VALUE of env in its
    own folder (the runner starts cmd= without a shell, in the folder of the command)."""
    if not env:
        return program
    for item in env:
        if not re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*=.*", item):
            raise SystemExit(f"environment {item!r}: VAR=VALUE expected")
    with open(path, "w") as f:
        f.write("#!/bin/sh\n"
                f"cd {shlex.quote(os.path.dirname(program))} || exit 1\n"
                f"exec env {' '.join(shlex.quote(item) for item in env)} {shlex.quote(program)} \"$@\"\n")
    os.chmod(path, 0o755)
    return path


def names_of(spec):
    """The engines' names in the records: the aliases (or program names), kept apart."""
    first, second = (os.path.basename(e) if "/" in e else e for e in (spec.first, spec.second))
    return first, second + "-2" if second == first else second


def play(spec):
    """Plays the match; the games of its SGF."""
    os.makedirs(spec.out, exist_ok=True)
    for name in RECORD_FILES:
        path = os.path.join(spec.out, name)
        if os.path.exists(path):
            os.remove(path)
    runner = spec.runner or os.path.join(peers_dir(spec.peers), RUNNER)
    names = names_of(spec)
    command = [runner, "-rule", "0", "-boardsize", "20", "-games", str(2 * math.ceil(spec.games / 2)),
               "-concurrency", str(spec.concurrency), "-drawafter", str(spec.drawafter), "-repeat",
               "-openings", f"file={os.path.abspath(spec.openings)}", "order=sequential",
               "-sgf", os.path.join(spec.out, "games.sgf"), "-pgn", os.path.join(spec.out, "games.pgn"),
               "-msg", os.path.join(spec.out, "messages.txt")]
    if spec.transform:
        command.append("-transform")
    if spec.sprt:
        elo0, elo1 = sprt_bounds(spec)
        command += ["-sprt", f"elo0={elo0:g}", f"elo1={elo1:g}", f"alpha={spec.alpha:g}", f"beta={spec.beta:g}"]
    for name, engine, env in zip(names, (spec.first, spec.second), (spec.first_env, spec.second_env)):
        program = resolve(engine, spec.peers, spec.build)
        if not os.access(program, os.X_OK):
            raise SystemExit(f"{engine}: no program {program}")
        program = with_env(program, env, os.path.join(os.path.abspath(spec.out), f"{name}.sh"))
        command += ["-engine", f"name={name}", f"cmd={program}", f"tc={spec.tc}",
                    f"maxmemory={spec.max_memory}", f"tolerance={spec.tolerance:g}"]
    with open(os.path.join(spec.out, "match.json"), "w") as f:
        json.dump(dataclasses.asdict(spec), f, indent=1)
    with open(os.path.join(spec.out, "cli.log"), "w") as log:
        log.write(" ".join(command) + "\n")
        log.flush()
        done = subprocess.run(command, stdout=log, stderr=subprocess.STDOUT)
    if done.returncode != 0:
        raise SystemExit(f"{RUNNER} failed with status {done.returncode}: see {spec.out}/cli.log")
    with open(os.path.join(spec.out, "games.sgf")) as f:
        return parse_sgf(f.read())


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0],
                                formatter_class=argparse.RawDescriptionHelpFormatter,
                                epilog="\n".join(__doc__.splitlines()[2:]))
    p.add_argument("--first", default="pentad", help="the engine whose score is reported (alias or path)")
    p.add_argument("--second", default="rapfi", help="its opponent (alias or path)")
    p.add_argument("--openings", default=DEFAULT_OPENINGS, help="c-gomoku-cli offset openings, one a line")
    p.add_argument("--tc", default="0/1", help="c-gomoku-cli time control MATCH/TURN[+INC] in seconds")
    p.add_argument("--games", type=int, help="games, rounded up to whole pairs (default 32; with --sprt the "
                   f"most games, default {SPRT_GAMES})")
    p.add_argument("--concurrency", type=int, default=4, help="games at once (two engine processes each)")
    p.add_argument("--out", default="match-records", help="folder for the records and the report")
    p.add_argument("--peers", help="folder of c-gomoku-cli and the peer engines")
    p.add_argument("--build", help="Pentad's build folder (default: build/ of the checkout)")
    p.add_argument("--max-memory", type=int, default=64 << 20, help="INFO max_memory of both engines (bytes)")
    p.add_argument("--drawafter", type=int, default=400, help="stones on the board that make a draw")
    p.add_argument("--tolerance", type=float, default=3.0, help="seconds past the cap before a time forfeit")
    p.add_argument("--runner", help="the c-gomoku-cli program (default: the one in --peers)")
    p.add_argument("--sprt", metavar="ELO0,ELO1", help="a sequential test of ELO1 against ELO0, e.g. 0,10")
    p.add_argument("--alpha", type=float, default=0.05, help="the test's false positive rate")
    p.add_argument("--beta", type=float, default=0.05, help="the test's false negative rate")
    p.add_argument("--first-env", action="append", default=[], metavar="VAR=VALUE",
                   help="environment of the first engine, e.g. PENTAD_NODES=20000 (repeatable)")
    p.add_argument("--second-env", action="append", default=[], metavar="VAR=VALUE",
                   help="environment of the second engine (repeatable)")
    p.add_argument("--transform", action="store_true",
                   help="each pass through the openings after the first in another board symmetry")
    p.add_argument("--report-only", action="store_true",
                   help="report again on the match in --out (its engines and control from its match.json)")
    args = p.parse_args()
    games = args.games or (SPRT_GAMES if args.sprt else MatchSpec.games)
    spec = MatchSpec(args.first, args.second, args.openings, args.tc, games, args.concurrency, args.out,
                     args.peers, args.build, args.max_memory, args.drawafter, args.tolerance, args.runner,
                     args.sprt, args.alpha, args.beta, args.first_env, args.second_env, args.transform)
    if args.report_only:
        with open(os.path.join(args.out, "match.json")) as f:
            spec = MatchSpec(**{**json.load(f), "out": args.out})
        with open(os.path.join(args.out, "games.sgf")) as f:
            games = parse_sgf(f.read())
    else:
        games = play(spec)
    sprt = sprt_params(spec)
    if sprt:
        with open(os.path.join(args.out, "cli.log")) as f:
            found = parse_sprt(f.read())
        sprt.update(found or {"llr": 0.0, "lower": math.nan, "upper": math.nan, "decision": None, "games": 0})
    summary = report(games, *names_of(spec), spec.tc, sprt)
    text = render(summary)
    print(text)
    with open(os.path.join(args.out, "report.txt"), "w") as f:
        f.write(text + "\n")
    with open(os.path.join(args.out, "report.json"), "w") as f:
        json.dump(summary, f, indent=1)
    return 1 if faulty(summary) else 0


if __name__ == "__main__":
    sys.exit(main())
