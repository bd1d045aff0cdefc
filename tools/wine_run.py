"""Windows programs under Wine, for the Wine check and the clock measurements: a Wine
prefix of its own with a wine server kept warm, programs run with a time limit, and a
whole game of the file program against itself on a game clock, timed as a manager
times it (each run's wall time, Wine's start included, off its side's clock)."""
import os
import shutil
import statistics
import subprocess
import sys
import time
from pathlib import Path

from board_rules import SIZE, five_in_row

RUN_LIMIT_S = 120        # any single program run
PREFIX_LIMIT_S = 300     # creating the Wine prefix
WARM_RUNS = 4            # runs of a small program after the server started (see Wine.start)


def wine_env(prefix, extra=None):
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    env.update({"WINEPREFIX": str(prefix), "WINEARCH": "win64", "WINEDEBUG": "-all",
                "WINEDLLOVERRIDES": "mscoree,mshtml=", **(extra or {})})
    return env


class Wine:
    """The programs of one Windows build folder, run in the prefix DIR/wine-prefix."""

    def __init__(self, windows_dir, extra_env=None):
        self.dir = Path(windows_dir).resolve()
        self.prefix = self.dir / "wine-prefix"
        self.env = wine_env(self.prefix, extra_env)
        self.wine = shutil.which("wine") or "wine"

    def start(self, warm_program="pentad.exe", warm=True):
        """Creates the prefix when needed, then starts a wine server and Wine's background
        services that stay up until stop(): started here, with no pipe of ours open, they
        cannot hold a program's output open after it ended. Then a few runs of
        warm_program --version, one after another, so that what Wine does once for a new
        server (loading its libraries, the first process of the prefix) is done before
        anything is timed: a manager's machine has Wine running already, and Wine's cold
        start is no engine's time."""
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
        warm = [self.run(warm_program, ["--version"])[3] * 1000 for _ in range(WARM_RUNS if warm else 0)]
        runs = f" (warm-up runs {', '.join(f'{ms:.0f}' for ms in warm)} ms)" if warm else ""
        print(f"wine ready in {time.monotonic() - started:.1f} s{runs}", flush=True)

    def stop(self):
        subprocess.run(["wineserver", "-k"], env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60, check=False)

    def run(self, exe, args=(), cwd=None, env=None):
        """(exit status, stdout bytes, stderr bytes, seconds) of one Windows program; env
        adds to the prefix's environment."""
        started = time.monotonic()
        try:
            r = subprocess.run([self.wine, str(self.dir / exe), *args], cwd=cwd,
                               env={**self.env, **(env or {})}, stdin=subprocess.DEVNULL,
                               capture_output=True, timeout=RUN_LIMIT_S)
        except subprocess.TimeoutExpired:
            return None, b"", f"no exit within {RUN_LIMIT_S} s".encode(), RUN_LIMIT_S
        return r.returncode, r.stdout, r.stderr, time.monotonic() - started


def parse_cell(text):
    parts = (text or "").split(",")
    if len(parts) != 2 or not all(p.isdigit() for p in parts):
        return None
    x, y = int(parts[0]), int(parts[1])
    return (x, y) if x < SIZE and y < SIZE else None


class ClockGame:
    """What one game on a game clock came to: plies played, the least time either side
    had left, the wall time of every move, and the fault that ended it early ('' for
    none: five in a row or a full board)."""

    def __init__(self, game_ms):
        self.game_ms = game_ms
        self.plies = 0
        self.least_left = float(game_ms)
        self.move_ms = []
        self.fault = ""
        self.lost_on_time = False

    def summary(self):
        ms = sorted(self.move_ms) or [0.0]
        return (f"{self.plies} plies, least time left {self.least_left:.0f} ms, moves "
                f"median {statistics.median(ms):.0f} ms, longest {ms[-1]:.0f} ms{self.fault}")


def play_clock_game(game_ms, move):
    """Pentad against itself on a clock of game_ms a side until five in a row or a full
    board: move(side, last, left_ms) plays one move and returns (answer, wall ms). Ends
    at the first answer that is no empty cell or the first clock below zero."""
    game = ClockGame(game_ms)
    board = [["-"] * SIZE for _ in range(SIZE)]
    left = [float(game_ms), float(game_ms)]
    last = None
    for ply in range(SIZE * SIZE):
        side = ply % 2
        answer, ms = move(side, last, int(left[side]))
        left[side] -= ms
        game.move_ms.append(ms)
        game.least_left = min(game.least_left, left[side])
        cell = parse_cell(answer)
        if cell is None or board[cell[1]][cell[0]] != "-":
            game.fault = f", ply {ply + 1} answered {answer!r}"
            break
        if left[side] < 0:
            game.fault = f", side {side + 1} lost on time at ply {ply + 1} ({ms:.0f} ms move)"
            game.lost_on_time = True
            break
        game.plies = ply + 1
        board[cell[1]][cell[0]] = "xo"[side]
        last = cell
        if five_in_row(board, *cell):
            break
    return game


def file_clock_game(wine, workdir, game_ms, env=None):
    """The file program against itself in workdir, as a judge plays it: the protocol files
    under upper-case names with CR LF ends, TIMEOUTS.DAT "1 <time left>" before each run."""
    wd = Path(workdir)
    board = [["-"] * SIZE for _ in range(SIZE)]

    def file_move(side, last, left_ms):
        if last is not None:
            board[last[1]][last[0]] = "xo"[1 - side]
        (wd / "PLOCHA.DAT").write_text("".join("".join(r) + "\r\n" for r in board), newline="")
        (wd / "TAH.DAT").write_bytes(b"xo"[side:side + 1])
        (wd / "TIMEOUTS.DAT").write_bytes(f"1 {left_ms}\r\n".encode())
        status, _, _, seconds = wine.run("pentad.exe", cwd=wd, env=env)
        answer = (wd / "TAH.DAT").read_text(errors="replace") if status == 0 else f"exit {status}"
        return answer, seconds * 1000

    return play_clock_game(game_ms, file_move)
