#!/usr/bin/env python3
"""The Windows programs under Wine: a few strong checks of the Windows platform layer
(file names, the move file replaced in one step, exit status, standard streams, the
embedded blocks, the clocks, whole games on a game clock), each against the Linux build
where one is comparable.

    tests/wine/wine_tests.py WINDOWS_BUILD_DIR LINUX_BUILD_DIR [--budget B]

The Wine prefix lives in WINDOWS_BUILD_DIR/wine-prefix; it is created on the first run
without any dialog (no display, no Mono or Gecko installers). Every program gets a time
limit, so a broken program fails the run instead of hanging it. Exit status 0 when every
check passes.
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
from board_rules import SIZE, five_in_row  # noqa: E402

SOURCE = Path(__file__).resolve().parents[2]
EXAMPLE = SOURCE / "examples" / "middle-game"
RUN_LIMIT_S = 120        # any single program run
PREFIX_LIMIT_S = 300     # creating the Wine prefix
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


def wine_env(prefix):
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    env.update({"WINEPREFIX": str(prefix), "WINEARCH": "win64", "WINEDEBUG": "-all",
                "WINEDLLOVERRIDES": "mscoree,mshtml=", **FIXED})
    return env


class Wine:
    def __init__(self, windows_dir):
        self.dir = Path(windows_dir).resolve()
        self.prefix = self.dir / "wine-prefix"
        self.env = wine_env(self.prefix)
        self.wine = shutil.which("wine") or "wine"

    def start(self):
        """Creates the prefix when needed, then starts a wine server and Wine's background
        services that stay up until stop(): started here, with no pipe of ours open, they
        cannot hold a program's output open after it ended."""
        started = time.monotonic()
        log = self.dir / "wineboot.log"
        with open(log, "wb") as out:
            def step(command, limit_s):
                try:
                    return subprocess.run(command, env=self.env, stdin=subprocess.DEVNULL, stdout=out,
                                          stderr=subprocess.STDOUT, timeout=limit_s).returncode
                except subprocess.TimeoutExpired:
                    self.stop()
                    sys.exit(f"FAIL {' '.join(command)} did not finish within {limit_s} s (see {log})")

            if not (self.prefix / "system.reg").exists():
                print(f"creating the Wine prefix {self.prefix} (once)", flush=True)
                status = step(["wineboot", "-i"], PREFIX_LIMIT_S)
                # The registry files are written when the server that wineboot started ends.
                step(["wineserver", "-w"], PREFIX_LIMIT_S)
                if status != 0 or not (self.prefix / "system.reg").exists():
                    sys.exit(f"FAIL wineboot exit status {status}: no Wine prefix (see {log})")
            step(["wineserver", "-p"], 60)
            if step(["wineboot"], PREFIX_LIMIT_S) != 0:
                self.stop()
                sys.exit(f"FAIL wineboot could not start Wine (see {log})")
        print(f"wine ready in {time.monotonic() - started:.1f} s", flush=True)

    def stop(self):
        subprocess.run(["wineserver", "-k"], env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60, check=False)

    def run(self, exe, args=(), cwd=None):
        """(exit status, stdout bytes, stderr bytes, seconds) of one Windows program."""
        started = time.monotonic()
        try:
            r = subprocess.run([self.wine, str(self.dir / exe), *args], cwd=cwd, env=self.env,
                               stdin=subprocess.DEVNULL, capture_output=True, timeout=RUN_LIMIT_S)
        except subprocess.TimeoutExpired:
            return None, b"", f"no exit within {RUN_LIMIT_S} s".encode(), RUN_LIMIT_S
        return r.returncode, r.stdout, r.stderr, time.monotonic() - started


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


def parse_cell(text):
    parts = (text or "").split(",")
    if len(parts) != 2 or not all(p.isdigit() for p in parts):
        return None
    x, y = int(parts[0]), int(parts[1])
    return (x, y) if x < SIZE and y < SIZE else None


def play_clock_game(what, move):
    """Pentad against itself on a game clock of GAME_MS a side until five in a row or a
    full board: move(side, last, left_ms) plays one move and returns (answer, wall ms).
    One check: every move an empty cell, and no side's clock ever below zero."""
    board = [["-"] * SIZE for _ in range(SIZE)]
    left = [float(GAME_MS), float(GAME_MS)]
    last, fault, plies = None, "", 0
    for ply in range(SIZE * SIZE):
        side = ply % 2
        answer, ms = move(side, last, int(left[side]))
        left[side] -= ms
        cell = parse_cell(answer)
        if cell is None or board[cell[1]][cell[0]] != "-":
            fault = f", ply {ply + 1} answered {answer!r}"
            break
        if left[side] < 0:
            fault = f", side {side + 1} lost on time at ply {ply + 1} ({ms:.0f} ms move)"
            break
        plies = ply + 1
        board[cell[1]][cell[0]] = "xo"[side]
        last = cell
        if five_in_row(board, *cell):
            break
    check(not fault, f"{what}: a whole game at {GAME_MS} ms a side, {plies} plies, least time left "
          f"{min(left):.0f} ms{fault}")


def test_clock_games(wine):
    # The file program: timeouts.dat "1 <time left>" before each run, the run's wall time,
    # Wine's start included, off the side's clock.
    with tempfile.TemporaryDirectory() as wd:
        wd = Path(wd)

        def file_move(side, last, left_ms):
            (wd / "TAH.DAT").write_bytes(b"xo"[side:side + 1])
            (wd / "TIMEOUTS.DAT").write_bytes(f"1 {left_ms}\r\n".encode())
            status, _, _, seconds = wine.run("pentad.exe", cwd=wd)
            answer = (wd / "TAH.DAT").read_text(errors="replace") if status == 0 else f"exit {status}"
            return answer, seconds * 1000

        board_path = wd / "PLOCHA.DAT"
        board = [["-"] * SIZE for _ in range(SIZE)]

        def file_move_on_board(side, last, left_ms):
            if last is not None:
                board[last[1]][last[0]] = "xo"[1 - side]
            board_path.write_text("".join("".join(r) + "\r\n" for r in board), newline="")
            return file_move(side, last, left_ms)

        play_clock_game("file clock game", file_move_on_board)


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

        play_clock_game(f"{exe} clock game", pipe_move)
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
    wine = Wine(a.windows_dir)
    wine.start()
    try:
        test_blocks(wine, linux)
        test_file_move(wine, linux)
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
