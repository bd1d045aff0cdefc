#!/usr/bin/env bash
# Packs the Windows programs for a tournament: the file-protocol engine, the pipe
# brain, the strong pipe brain, and a short text for the manager's operator, into one zip named after the
# version the programs were built with (BUILD_DIR/resources/version.txt). Fails when a
# program is missing or over the tournament's 8 MB limit.
#
#   tools/package_windows.sh BUILD_DIR OUT_DIR      (writes OUT_DIR/pentad-VERSION-windows-x64.zip)
set -euo pipefail

build="${1:?Windows build directory}"
out_dir="${2:?output directory}"
limit=$((8 * 1024 * 1024))
version=$(cat "$build/resources/version.txt" 2>/dev/null || true)
if [ -z "$version" ]; then
  echo "package: $build/resources/version.txt missing (build the programs first)" >&2
  exit 1
fi
out="$out_dir/pentad-$version-windows-x64.zip"

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

add() {
  local from="$1" name="$2" size
  if [ ! -f "$from" ]; then
    echo "package: $from missing" >&2
    exit 1
  fi
  size=$(stat -c %s "$from")
  if [ "$size" -ge "$limit" ]; then
    echo "package: $from is $size bytes, over the 8 MB limit" >&2
    exit 1
  fi
  cp "$from" "$stage/$name"
  printf '  %-24s %9d bytes\n' "$name" "$size"
}

echo "Packing $out:"
add "$build/pentad.exe" pentad.exe
add "$build/pbrain-pentad.exe" pbrain-pentad.exe
add "$build/pbrain-pentad-strong.exe" pbrain-pentad-strong.exe

sed -e "s/@VERSION@/$version/" -e 's/$/\r/' > "$stage/README.txt" <<'TEXT'
Pentad, five in a row for 64-bit Windows
========================================
Version @VERSION@

The game: a 20 x 20 board, freestyle (five or more stones in a line win, no move is
forbidden to either side). Other board sizes and rules (renju, exactly five, caro) are
not played: the pipe brain answers another size with an ERROR and another rule with a
MESSAGE. The programs run on any x86-64 processor; no DLL is needed.

Which program to pick
  Your manager starts a brain once per game and talks to it over its standard input
  and output (Piskvork, the Gomocup manager): take pbrain-pentad-strong.exe, the
  strong brain, built to win against other engines, or pbrain-pentad.exe, the exact
  engine (the moves pentad.exe plays). The project's page docs/strong-brain.md has
  the matches that tell them apart.
  Your manager starts the engine once per move in a directory holding TAH.DAT,
  PLOCHA.DAT and TIMEOUTS.DAT: take pentad.exe.
  All three answer -h, --help and --version (the version is @VERSION@).

pentad.exe, the file protocol
  TAH.DAT      the letter of Pentad's stones as its very first character, x or o.
               Pentad plays that letter and takes that side to be the one to move.
               Its move replaces the file: "column,row", such as 11,9 (0..19 each).
  PLOCHA.DAT   the board: 20 rows of 20 characters; x and o (either case) are stones,
               anything else (-, .) is an empty cell. The rows are read as 20 tokens
               separated by white space, so a blank line, a space inside a row or a
               UTF-8 byte order mark moves the rows: write 20 plain lines.
  TIMEOUTS.DAT two numbers: the most seconds one move may take, and the milliseconds
               left for the game (30 and 180000 when the file is missing). When the
               manager writes milliseconds for a move, also write INFO.DAT with a line
               "timeout_turn <milliseconds>"; the move then stays inside the smaller
               limit. Each run keeps a reserve for its own start and exit (Windows
               programs start slowly, under Wine up to about 150 ms), so very short
               limits (100 ms a move, 1 s a game) may be out of reach on a slow machine.
  Names may be in any case (TAH.DAT or tah.dat). The move file is replaced in one step,
  so a manager polling it never reads half a move.

pbrain-pentad.exe and pbrain-pentad-strong.exe, the pipe protocol
  Both speak the same protocol with the same time rules; only the choice of move differs.
  START 20, BEGIN, TURN x,y, BOARD ... DONE, TAKEBACK, RESTART, INFO, ABOUT, END. Time
  comes from INFO timeout_turn, timeout_match and time_left (milliseconds).

Errors and the tone
  On bad input (no TAH.DAT, a wrong letter in it, no PLOCHA.DAT, a full board)
  pentad.exe prints one line, sounds a 400 Hz tone for 300 ms (the console bell when
  the machine has no sound), waits a second and exits with status -1; TAH.DAT is left
  as it was.
TEXT

mkdir -p "$out_dir"
out=$(realpath -m "$out")
rm -f "$out"
(cd "$stage" && zip -q -X "$out" pentad.exe pbrain-pentad.exe pbrain-pentad-strong.exe README.txt)
echo "  README.txt"
echo "wrote $out"
