#!/usr/bin/env bash
# Plays one move on a sample position: copies the example's protocol files into a
# scratch directory, runs the engine there, and prints the board and the move.
# Usage: tools/demo.sh <pentad binary> <example directory>
set -euo pipefail

engine=$(realpath "$1")
example=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$example"/* "$work"/

side=$(head -c 1 "$work/tah.dat")
echo "Position ($example/plocha.dat), Pentad plays '$side':"
echo
status=0
(cd "$work" && "$engine") || status=$?
if [ "$status" -ne 0 ]; then
  echo "pentad failed with exit status $status" >&2
  exit 1
fi
move=$(cat "$work/tah.dat")
column=${move%,*}
row=${move#*,}

# The board with column and row numbers; the new move is shown as '*'.
printf '    '
for c in $(seq 0 19); do printf '%s' $((c % 10)); done
echo
r=0
tr -s ' \t\r' '\n' < "$work/plocha.dat" | grep -v '^$' | head -n 20 | while IFS= read -r line; do
  line=$(printf '%-20.20s' "$line" | tr ' ' '-')
  if [ "$r" -eq "$row" ]; then line="${line:0:column}*${line:column+1}"; fi
  printf '%3d %s\n' "$r" "$line"
  r=$((r + 1))
done
echo
echo "Move written to tah.dat: $move (column $column, row $row)"
