#!/usr/bin/env python3
"""The Windows programs under Wine: a few strong checks of the Windows platform layer
(file names, the move file replaced in one step, exit status, standard streams, the
embedded blocks, the clocks, whole games on a game clock), each against the Linux build
where one is comparable.

    tests/wine/wine_tests.py WINDOWS_BUILD_DIR LINUX_BUILD_DIR [--budget B]

The Wine prefix lives in WINDOWS_BUILD_DIR/wine-prefix; it is created on the first run
without any dialog (no display, no Mono or Gecko installers), and a wine server is started
and warmed before anything is timed (tools/wine_run.py). Every program gets a time limit,
so a broken program fails the run instead of hanging it. Exit status 0 when every check
passes.
"""
import argparse
import os
import queue
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
from board_rules import SIZE  # noqa: E402
from wine_run import RUN_LIMIT_S, Wine, file_clock_game, play_clock_game  # noqa: E402

SOURCE = Path(__file__).resolve().parents[2]
EXAMPLE = SOURCE / "examples" / "middle-game"
TURN_MS = 1000           # timeout_turn of the pipe game
GAME_MS = 3000           # each side's game clock in the clock games
PIPE_BRAINS = ("pbrain-pentad.exe", "pbrain-pentad-strong.exe")  # one front end, two deciders
FIXED = {"PENTAD_SEED": "5", "PENTAD_DATE": "2026-06-15"}

failures = []


def check(ok, what):
    print(("PASS " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def lines(data):
    return data.decode(errors="replace").replace("\r\n", "\n").splitlines()


def write_judge_files(d, side=b"o\r\n", board=True, full=False):
    """The protocol files under upper-case names, with CR LF ends, as the judge writes."""
    if side is not None:
        (d / "TAH.DAT").write_bytes(side)
    if board:
        if full:
            text = "".join("".join("O" if (r // 2 + c) % 2 else "X" for c in range(SIZE)) + "\r\n"
                           for r in range(SIZE))
        else:
            text = (EXAMPLE / "plocha.dat").read_text().replace("\n", "\r\n")
        (d / "PLOCHA.DAT").write_text(text, newline="")
    (d / "TIMEOUTS.DAT").write_bytes(b"5 60000\r\n")
    (d / "INFO.DAT").write_bytes(b"timeout_turn 3000\r\nmax_memory 350000000\r\n")


def board_cells(text):
    rows = text.split()
    return {(c, r) for r, row in enumerate(rows[:SIZE]) for c, ch in enumerate(row[:SIZE]) if ch in "xXoO"}


def test_blocks(wine, linux):
    with tempfile.TemporaryDirectory() as wd, tempfile.TemporaryDirectory() as ld:
        status, _, err, _ = wine.run("pentad-tool.exe", ["dump-resources", "."], cwd=wd)
        subprocess.run([str(linux / "pentad-tool"), "dump-resources", ld], check=True, timeout=RUN_LIMIT_S)
        names = sorted(os.listdir(ld))
        same = status == 0 and sorted(os.listdir(wd)) == names and all(
            (Path(wd) / n).read_bytes() == (Path(ld) / n).read_bytes() for n in names)
        check(same, f"embedded blocks {', '.join(names)} byte-identical to the Linux build's"
              + ("" if same else f" (exit {status}, {err.decode(errors='replace').strip()})"))


def test_file_move(wine, linux):
    with tempfile.TemporaryDirectory() as wd, tempfile.TemporaryDirectory() as ld:
        wd, ld = Path(wd), Path(ld)
        write_judge_files(wd)
        for name in ("tah.dat", "plocha.dat", "timeouts.dat"):
            shutil.copy(EXAMPLE / name, ld / name)
        (ld / "info.dat").write_bytes((wd / "INFO.DAT").read_bytes())
        status, out, err, _ = wine.run("pentad.exe", cwd=wd)
        subprocess.run([str(linux / "pentad")], cwd=ld, env={**os.environ, **FIXED}, check=True,
                       timeout=RUN_LIMIT_S, stdout=subprocess.DEVNULL)
        move = (wd / "TAH.DAT").read_bytes()
        expected = (ld / "tah.dat").read_bytes()
        check(status == 0, f"file protocol: exit status 0 (got {status}; {lines(out + err)})")
        check(sorted(os.listdir(wd)) == ["INFO.DAT", "PLOCHA.DAT", "TAH.DAT", "TIMEOUTS.DAT"],
              f"file protocol: the move went back into TAH.DAT, no other file left ({sorted(os.listdir(wd))})")
        x, _, y = move.decode(errors="replace").partition(",")
        legal = x.isdigit() and y.isdigit() and int(x) < SIZE and int(y) < SIZE and \
            (int(x), int(y)) not in board_cells((wd / "PLOCHA.DAT").read_text())
        check(legal and move == expected,
              f"file protocol: TAH.DAT holds {move!r}, an empty cell, the Linux build's {expected!r}")


def test_help(wine):
    # Each program names itself: the usage line, then what it is.
    for exe in ("pentad.exe", *PIPE_BRAINS):
        name = exe.removesuffix(".exe")
        status, out, _, _ = wine.run(exe, ["--help"])
        got = lines(out)[:2]
        check(status == 0 and got[:1] == [f"usage: {name} [-h | --help | --version]"] and len(got) == 2
              and got[1].startswith(f"{name}: Pentad's"), f"{exe} --help names {name} ({got})")


def test_error_rows(wine):
    rows = [  # (what, side file bytes or None, board file present, full board, message)
        ("no side file", None, True, False, "error: file  tah.dat  not found!"),
        ("wrong side file", b" x\r\n", True, False, "error: Wrong file  tah.dat !"),
        ("no board file", b"x", False, False, "error: file  plocha.dat  not found!"),
        ("full board", b"x", True, True, "error: no empty cell on the board!"),
    ]

    def run_row(row):
        what, side, board, full, message = row
        with tempfile.TemporaryDirectory() as wd:
            wd = Path(wd)
            write_judge_files(wd, side=side, board=board, full=full)
            status, out, err, seconds = wine.run("pentad.exe", cwd=wd)
            side_now = (wd / "TAH.DAT").read_bytes() if (wd / "TAH.DAT").exists() else None
            return status, lines(out), side_now, seconds

    # The rows run at once: each spends most of its time in the tone and the pause.
    with ThreadPoolExecutor(len(rows)) as pool:
        results = list(pool.map(run_row, rows))
    for (what, side, _, _, message), (status, got, side_now, seconds) in zip(rows, results):
        check(status == 255 and got == [message] and side_now == side and seconds >= 1.0,
              f"error row '{what}': exit 255, '{message}', side file untouched, the pause"
              f" (got exit {status}, {got}, side {side_now!r}, {seconds:.1f} s)")


class Pipe:
    """A pipe brain over pipes: CR LF commands in, answer lines out (read by a thread
    so that every wait has a limit)."""

    def __init__(self, wine, exe):
        self.proc = subprocess.Popen([wine.wine, str(wine.dir / exe)], env=wine.env,
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.lines = queue.Queue()
        self.raw = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for raw in self.proc.stdout:
            self.raw.append(raw)
            self.lines.put(raw.decode(errors="replace").rstrip("\r\n"))
        self.lines.put(None)

    def send(self, line):
        self.proc.stdin.write(line.encode() + b"\r\n")
        self.proc.stdin.flush()

    def answer(self, limit_s=RUN_LIMIT_S):
        """The next line that is no MESSAGE line, or None at the end of output or time."""
        deadline = time.monotonic() + limit_s
        while True:
            try:
                line = self.lines.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                return None
            if line is None or not line.startswith("MESSAGE"):
                return line


def test_pipe_game(wine, exe):
    pipe = Pipe(wine, exe)
    stones = set()
    try:
        pipe.send("START 20")
        check(pipe.answer() == "OK", f"{exe}: START 20 answered OK")
        pipe.send("INFO timeout_turn 1000")
        pipe.send("INFO timeout_match 0")

        def move(command, what):
            started = time.monotonic()
            pipe.send(command)
            answer = pipe.answer()
            ms = (time.monotonic() - started) * 1000
            parts = (answer or "").split(",")
            cell = tuple(int(p) for p in parts) if len(parts) == 2 and all(p.isdigit() for p in parts) else None
            legal = cell is not None and max(cell) < SIZE and cell not in stones
            check(legal and ms <= TURN_MS, f"{exe}: {what} answered {answer!r}, an empty cell, in {ms:.0f} ms"
                  f" (at most {TURN_MS})")
            if legal:
                stones.add(cell)

        move("BEGIN", "BEGIN")
        for x, y in [(10, 10), (9, 11), (11, 9), (8, 12), (12, 8), (5, 5)]:
            if (x, y) in stones:
                continue
            stones.add((x, y))
            move(f"TURN {x},{y}", f"TURN {x},{y}")
        stones.clear()
        pipe.send("BOARD")
        for x, y, who in [(9, 9, 1), (10, 10, 2), (9, 10, 1), (9, 11, 2), (10, 9, 1), (8, 8, 2)]:
            stones.add((x, y))
            pipe.send(f"{x},{y},{who}")
        move("DONE", "BOARD ... DONE")
        # A Ctrl-Z byte is data in binary mode; in text mode it would end the input.
        pipe.send("HELLO\x1a")
        check(pipe.answer() == "UNKNOWN command HELLO?", f"{exe}: standard input in binary mode (Ctrl-Z is data)")
        pipe.send("END")
        try:
            status = pipe.proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            status = None
        check(status == 0, f"{exe}: END, exit status 0 (got {status})")
        check(all(r.endswith(b"\n") and not r.endswith(b"\r\r\n") for r in pipe.raw),
              f"{exe}: every answer is one line ending in LF or CR LF")
    finally:
        if pipe.proc.poll() is None:
            pipe.proc.kill()
            pipe.proc.wait()


def check_clock_game(what, game):
    """One check per clock game: every move an empty cell, no clock ever below zero."""
    check(not game.fault, f"{what}: a whole game at {GAME_MS} ms a side, {game.summary()}")


def test_clock_games(wine):
    # The file program: TIMEOUTS.DAT "1 <time left>" before each run, the run's wall time,
    # Wine's start included, off the side's clock.
    with tempfile.TemporaryDirectory() as wd:
        check_clock_game("file clock game", file_clock_game(wine, wd, GAME_MS))


def test_pipe_clock_game(wine, exe):
    # A pipe brain: timeout_turn 1000, timeout_match GAME_MS, time_left before each move.
    pipes = [Pipe(wine, exe), Pipe(wine, exe)]
    try:
        for p in pipes:
            p.send("START 20")
            p.answer()
            p.send(f"INFO timeout_turn {TURN_MS}")
            p.send(f"INFO timeout_match {GAME_MS}")

        def pipe_move(side, last, left_ms):
            pipes[side].send(f"INFO time_left {left_ms}")
            started = time.monotonic()
            pipes[side].send("BEGIN" if last is None else f"TURN {last[0]},{last[1]}")
            answer = pipes[side].answer()
            return answer, (time.monotonic() - started) * 1000

        check_clock_game(f"{exe} clock game", play_clock_game(GAME_MS, pipe_move))
    finally:
        for p in pipes:
            if p.proc.poll() is None:
                p.proc.kill()
                p.proc.wait()


def bench_line(text):
    """positions, nodes and signature of the bench summary line."""
    last = [l for l in lines(text) if l.startswith("bench:")]
    if not last:
        return None
    f = last[-1].split()
    return {k: f[f.index(k) + 1] for k in ("positions", "nodes", "signature") if k in f}


def test_bench(wine, linux, budget):
    status, out, err, seconds = wine.run("pentad-tool.exe", ["bench", "--budget", str(budget)])
    ref = subprocess.run([str(linux / "pentad-tool"), "bench", "--budget", str(budget)], capture_output=True,
                         timeout=RUN_LIMIT_S, check=True).stdout
    got, want = bench_line(out), bench_line(ref)
    check(status == 0 and got is not None and got == want,
          f"bench --budget {budget}: {got} equals the Linux build's {want} ({seconds:.1f} s)")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("windows_dir")
    ap.add_argument("linux_dir")
    ap.add_argument("--budget", type=int, default=300)
    a = ap.parse_args()
    linux = Path(a.linux_dir).resolve()
    for exe in ("pentad.exe", *PIPE_BRAINS, "pentad-tool.exe"):
        if not (Path(a.windows_dir) / exe).exists():
            sys.exit(f"FAIL {exe} missing in {a.windows_dir}")
    wine = Wine(a.windows_dir, FIXED)
    wine.start()
    try:
        test_blocks(wine, linux)
        test_file_move(wine, linux)
        test_help(wine)
        test_error_rows(wine)
        test_clock_games(wine)
        for exe in PIPE_BRAINS:
            test_pipe_game(wine, exe)
            test_pipe_clock_game(wine, exe)
        test_bench(wine, linux, a.budget)
    finally:
        wine.stop()
    if failures:
        print(f"{len(failures)} Wine check(s) failed")
        return 1
    print("all Wine checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
