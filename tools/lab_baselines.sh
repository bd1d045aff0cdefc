#!/usr/bin/env bash
# The lab's baseline matches of a strong brain on the tuning openings, one after another,
# each into its own folder of OUT (records and report of tools/engine_match.py):
#   exact-0.1, exact-0.2   against the exact brain at 0.1 and 0.2 s a move, 408 games
#                          (every tuning opening once with each colour)
#   self-0.1               against itself at 0.1 s a move, 408 games (the noise floor)
#   wine-0.1, pentazen-0.1, rapfi-0.1   against each peer at 0.1 s a move, 200 games
# BIN holds the brains, pbrain-pentad-strong and pbrain-pentad (docs/lab.md builds a
# commit's into a record folder); the peers are found as engine_match.py finds them.
# Usage: tools/lab_baselines.sh BIN OUT [concurrency (default 6)] [match ...]
set -euo pipefail

bin=$(realpath "${1:?usage: tools/lab_baselines.sh BIN OUT [concurrency] [match ...]}")
out=${2:?usage: tools/lab_baselines.sh BIN OUT [concurrency] [match ...]}
concurrency=${3:-6}
shift $(( $# < 3 ? $# : 3 ))
root=$(cd "$(dirname "$0")/.." && pwd)
openings=$root/tools/openings/tune.txt
strong=$bin/pbrain-pentad-strong
full=$((2 * $(grep -c . "$openings")))

match() {  # name, opponent, control, games
  [ $# -eq 4 ] || exit 2
  echo "== $1: $strong against $2, tc $3, $4 games"
  "$root/tools/engine_match.py" --first "$strong" --second "$2" --tc "$3" --games "$4" \
    --openings "$openings" --concurrency "$concurrency" --out "$out/$1" || true  # faults are in the report
}

all=(exact-0.1 self-0.1 exact-0.2 wine-0.1 pentazen-0.1 rapfi-0.1)
names=("${@:-${all[@]}}")
for name in "${names[@]}"; do
  case $name in
    exact-0.1) match "$name" "$bin/pbrain-pentad" 0/0.1 "$full" ;;
    exact-0.2) match "$name" "$bin/pbrain-pentad" 0/0.2 "$full" ;;
    self-0.1) match "$name" "$strong" 0/0.1 "$full" ;;
    wine-0.1 | pentazen-0.1 | rapfi-0.1) match "$name" "${name%-0.1}" 0/0.1 200 ;;
    *) echo "unknown match $name: ${all[*]}" >&2; exit 2 ;;
  esac
done
"$root/tools/match_table.py" "${names[@]/#/$out/}"
