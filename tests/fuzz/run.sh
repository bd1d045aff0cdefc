#!/usr/bin/env bash
# Runs every fuzz target of tests/fuzz/ for a fixed time, a few at once, and reports
# executions, coverage and new corpus units per target.
#
#   tests/fuzz/run.sh BUILD_DIR SECONDS [JOBS] [TARGET...]
#
# Each target starts from its seed corpus in tests/fuzz/corpus/<target>/ (read only)
# plus the working corpus BUILD_DIR/corpus/<target>/, where new units are kept between
# runs. Crashes, leaks and slow units are written to BUILD_DIR/artifacts/<target>/ and
# fail the run; the full output of each target is in BUILD_DIR/fuzz-logs/<target>.log.
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?build directory}"
seconds="${2:?seconds per target}"
jobs="${3:-2}"
shift $(($# < 3 ? $# : 3))

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for src in "$here"/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

mkdir -p "$build/fuzz-logs"

run_one() {
  local t="$1" bin="$build/$1"
  local work="$build/corpus/$t" art="$build/artifacts/$t"
  mkdir -p "$work" "$art" "$here/corpus/$t"
  if [ ! -x "$bin" ]; then
    echo "missing fuzz target $bin" >"$build/fuzz-logs/$t.log"
    return 1
  fi
  # -timeout: one unit taking longer than this is a finding (a hang).
  "$bin" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$art/" "$work" "$here/corpus/$t" >"$build/fuzz-logs/$t.log" 2>&1
}

rm -f "$build"/fuzz-logs/*.rc
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  { run_one "$t"; echo $? >"$build/fuzz-logs/$t.rc"; } &
done
wait

passed=0
failed=0
for t in "${targets[@]}"; do
  rc=$(cat "$build/fuzz-logs/$t.rc" 2>/dev/null || echo 1)
  log="$build/fuzz-logs/$t.log"
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  units=$(grep -o 'corp: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  if [ "$rc" -eq 0 ]; then
    passed=$((passed + 1))
    printf '%-22s ok    %ss  execs %s  cov %s  ft %s  corpus %s\n' "$t" "$seconds" "${execs:-?}" "${cov:-?}" "${ft:-?}" "${units:-?}"
  else
    failed=$((failed + 1))
    printf '%-22s FAIL  exit %s, log %s\n' "$t" "$rc" "$log"
    tail -n 40 "$log"
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
