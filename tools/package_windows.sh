#!/usr/bin/env bash
# Packs the Windows programs for a tournament: the baseline and the AVX2 builds of the
# file-protocol engine and the pipe brain, and a short text for the manager's operator,
# into one zip. Fails when a program is missing or over the tournament's 8 MB limit.
#
#   tools/package_windows.sh BASELINE_BUILD_DIR AVX2_BUILD_DIR OUT.zip
set -euo pipefail

base="${1:?baseline build directory}"
avx2="${2:?AVX2 build directory}"
out="${3:?zip file}"
limit=$((8 * 1024 * 1024))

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
add "$base/pentad.exe" pentad.exe
add "$base/pbrain-pentad.exe" pbrain-pentad.exe
add "$avx2/pentad.exe" pentad-avx2.exe
add "$avx2/pbrain-pentad.exe" pbrain-pentad-avx2.exe

sed 's/$/\r/' > "$stage/README.txt" <<'TEXT'
Pentad, five in a row on a 20 x 20 board (freestyle), for 64-bit Windows
=========================================================================

Which file for which manager
  pbrain-pentad.exe       pipe protocol (Gomocup brain): Piskvork and the tournament
                          manager start it once per game and talk to it over its
                          standard input and output.
  pentad.exe              file protocol: the judge writes TAH.DAT (the letter of
                          Pentad's stones), PLOCHA.DAT (the board) and TIMEOUTS.DAT
                          into an empty directory and starts pentad.exe there, once per
                          move; the move comes back in TAH.DAT as "column,row".
  pentad-avx2.exe,        the same two programs built for processors with AVX2
  pbrain-pentad-avx2.exe  (x86-64-v3); they play exactly the same moves.

Time files
  TIMEOUTS.DAT holds two numbers: the most seconds one move may take, and the
  milliseconds left for the game (30 and 180000 when the file is missing). Pentad
  reads the first number as seconds: when the manager writes milliseconds there,
  also provide INFO.DAT with a line "timeout_turn <milliseconds>"; the move then stays
  inside the smaller of the two limits, with a reserve for the program's start and exit. The pipe brain takes its limits from the manager's INFO
  commands (timeout_turn, timeout_match, time_left).

Errors and the tone
  On bad input (no TAH.DAT, a wrong letter in it, no PLOCHA.DAT, a full board)
  pentad.exe prints one line, sounds a 400 Hz tone for 300 ms (the console bell when
  the machine has no sound), waits a second and exits with status -1; TAH.DAT is left
  as it was.

Names of the files may be in any case (TAH.DAT or tah.dat). The move file is replaced
in one step, so a manager polling it never reads half a move. No DLL is needed.
TEXT

mkdir -p "$(dirname "$out")"
out=$(realpath -m "$out")
rm -f "$out"
(cd "$stage" && zip -q -X "$out" pentad.exe pbrain-pentad.exe pentad-avx2.exe \
  pbrain-pentad-avx2.exe README.txt)
echo "  README.txt"
echo "wrote $out"
