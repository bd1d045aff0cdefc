#!/usr/bin/env python3
"""A Markdown table of matches from engine_match.py's reports.

Each argument is a match folder (its report.json) of engine_match.py; one row each, in
the order given: the opponent, the control, the games, the first engine's score (with the
95 % interval over the games) and its score as Black and as White, both engines' move times
(median and longest, in ms), their faults (time forfeits, illegal moves and crashes
together) and their moves over the cap.

    tools/match_table.py match-records/wine-1s match-records/wine-120 ...
"""
import argparse
import json
import os
import sys

HEADER = ("| opponent | control | games | score | as Black | as White | median / longest move ms "
          "| opponent's median / longest | forfeits, illegal, crashes | moves over the cap (own / opponent's) |")
COLUMNS = HEADER.count("|") - 1


def points(pair):
    score, games = pair
    return f"{score:g}/{games}"


def faults(engine):
    return engine["time_forfeits"] + engine["illegal_moves"] + engine["crashes"]


def row(report):
    first = report["engines"][report["first"]]
    second = report["engines"][report["second"]]
    interval = report.get("interval_percent")
    score = f"{report['score']:g}/{report['games']} = {report['score_percent']:.1f} %"
    if interval is not None:
        score += f" ± {interval:.1f}"
    return (f"| {report['second']} | {report['tc']} | {report['games']} | {score} "
            f"| {points(report['as_black'])} | {points(report['as_white'])} "
            f"| {first['median_ms']:g} / {first['max_ms']:g} | {second['median_ms']:g} / {second['max_ms']:g} "
            f"| {faults(first)} / {faults(second)} | {first['over_cap']} / {second['over_cap']} |")


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("folders", nargs="+", help="match folders holding report.json")
    args = p.parse_args()
    lines = [HEADER, "|" + "---|" * COLUMNS]
    for folder in args.folders:
        path = os.path.join(folder, "report.json")
        try:
            with open(path) as f:
                lines.append(row(json.load(f)))
        except (OSError, ValueError, KeyError) as e:
            sys.exit(f"match_table: {path}: {e}")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
