#!/usr/bin/env bash
# Speed of the working tree against another commit: builds the commit's default build
# (as its `make build` makes it) beside the tree in build-compare/<commit>/, builds the
# tree's default build, then runs `pentad-tool bench` of the two alternately, several
# times each, and prints every bench line, the median speed of each and their ratio.
# The machine may be busy: only the ratio of runs made side by side counts.
# Usage: tools/bench_compare.sh <commit> [runs (default 5)] [tree build dir (default build)]
set -euo pipefail

base=${1:?usage: tools/bench_compare.sh <commit> [runs] [build dir]}
runs=${2:-5}
tree_build=${3:-build}
jobs=${JOBS:-$(nproc)}
root=$(git rev-parse --show-toplevel)
cd "$root"
sha=$(git rev-parse --short=12 "$base^{commit}")
dir=build-compare/$sha

if [ ! -x "$dir/build/pentad-tool" ]; then
  rm -rf "$dir"
  mkdir -p "$dir/src"
  git archive "$sha" | tar -x -C "$dir/src"
  # The commit's own default build.
  make -C "$dir/src" build BUILD="$root/$dir/build" JOBS="$jobs" > "$dir/build.log" 2>&1 ||
    { echo "building $sha failed, see $dir/build.log" >&2; exit 1; }
fi
make build BUILD="$tree_build" JOBS="$jobs" > "build-compare/tree-build.log" 2>&1 ||
  { echo "building the tree failed, see build-compare/tree-build.log" >&2; exit 1; }

old=$dir/build/pentad-tool
new=$tree_build/pentad-tool
old_nps=() new_nps=()
nps_of() { sed -n 's/.* nps \([0-9]*\) .*/\1/p'; }
for i in $(seq 1 "$runs"); do
  line=$("$old" bench | tail -n 1)
  echo "base $sha: $line"
  old_nps+=("$(nps_of <<< "$line")")
  line=$("$new" bench | tail -n 1)
  echo "tree:         $line"
  new_nps+=("$(nps_of <<< "$line")")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
mo=$(median "${old_nps[@]}")
mn=$(median "${new_nps[@]}")
awk -v o="$mo" -v n="$mn" -v r="$runs" -v s="$sha" \
  'BEGIN {printf "median nps: base %s %d, tree %d; ratio %.2f (%d runs each, alternating)\n", s, o, n, n / o, r}'
