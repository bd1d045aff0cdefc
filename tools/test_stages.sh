#!/usr/bin/env bash
# The stages of `make test`, one after another, each with its whole output in a log file:
# the links of the documentation, the release suite, the sanitizer suite, the scalar suite (the engine without its
# vector code), the Windows programs under Wine, the fuzz targets, the web site (Node
# and headless Chromium). Prints one line per stage as it ends and, for a stage that failed, the end of
# its log; ends with the totals and one line with the verdict of every stage. Every
# stage runs even after one failed (a build that breaks one stage seldom breaks all);
# the exit status is 1 when any stage failed.
#
#   tools/test_stages.sh LOG_DIR [MAKE_ARGS...]     (as `make test` runs it)
set -uo pipefail
logs="${1:?log directory}"
shift
mkdir -p "$logs"

stages=(docs release asan scalar wine fuzz web)
declare -A target=([docs]=test-docs [release]=test-release [asan]=test-asan [scalar]=test-scalar [wine]=test-wine
  [fuzz]=fuzz [web]=test-web)
declare -A title=([docs]="doc links" [release]="release suite" [asan]="sanitizer suite" [scalar]="scalar suite"
  [wine]=Wine [fuzz]=fuzz [web]=web)
total_passed=0
total_failed=0
verdicts=()
status=0

# "P F" for a stage's log: the link check's "links: P passed, F failed", ctest's
# summary, the Wine checks' PASS / FAIL lines, the fuzz runner's "fuzz: P passed, F
# failed", or for the web Node's "# pass P" and "# fail F" and the browser tests'
# "browser: P passed, F failed".
counts() {
  local stage="$1" log="$2" line
  case "$stage" in
    docs)
      line=$(grep -E '^links: [0-9]+ passed, [0-9]+ failed' "$log" | tail -1)
      if [ -n "$line" ]; then sed -E 's/^links: ([0-9]+) passed, ([0-9]+) failed.*/\1 \2/' <<<"$line"; else echo "0 0"; fi ;;
    release | asan | scalar)
      line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -1)
      if [ -n "$line" ]; then
        local failed total
        failed=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
        total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
        echo "$((total - failed)) $failed"
      else
        echo "0 0"
      fi ;;
    wine) echo "$(grep -c '^PASS ' "$log") $(grep -c '^FAIL ' "$log")" ;;
    fuzz)
      line=$(grep -E '^fuzz: [0-9]+ passed, [0-9]+ failed' "$log" | tail -1)
      if [ -n "$line" ]; then sed -E 's/^fuzz: ([0-9]+) passed, ([0-9]+) failed.*/\1 \2/' <<<"$line"; else echo "0 0"; fi ;;
    web)
      local passed failed
      passed=$(sed -nE 's/^# pass ([0-9]+)$/\1/p' "$log" | tail -1)
      failed=$(sed -nE 's/^# fail ([0-9]+)$/\1/p' "$log" | tail -1)
      line=$(grep -E '^browser: [0-9]+ passed, [0-9]+ failed' "$log" | tail -1)
      if [ -n "$line" ]; then
        passed=$((${passed:-0} + $(sed -E 's/^browser: ([0-9]+) passed.*/\1/' <<<"$line")))
        failed=$((${failed:-0} + $(sed -E 's/.* ([0-9]+) failed.*/\1/' <<<"$line")))
      fi
      echo "${passed:-0} ${failed:-0}" ;;
  esac
}

for stage in "${stages[@]}"; do
  log="$logs/$stage.log"
  started=$SECONDS
  make --no-print-directory "${target[$stage]}" "$@" >"$log" 2>&1
  rc=$?
  read -r passed failed <<<"$(counts "$stage" "$log")"
  seconds=$((SECONDS - started))
  total_passed=$((total_passed + passed))
  total_failed=$((total_failed + failed))
  if [ "$rc" -eq 0 ]; then
    verdict="${title[$stage]} passed ($passed)"
    echo "${title[$stage]}: $passed passed, $failed failed, ${seconds} s (log $log)"
  else
    status=1
    # A stage can fail before any test ran (a build error): say so.
    [ "$failed" -eq 0 ] && failed_text="it failed before its tests ended" || failed_text="$failed failed"
    verdict="${title[$stage]} FAILED ($passed passed, $failed_text)"
    echo "${title[$stage]}: FAILED, $passed passed, $failed_text, ${seconds} s; the end of $log:"
    tail -n 60 "$log" | sed 's/^/    /'
  fi
  verdicts+=("$verdict")
done

echo "test: $total_passed passed, $total_failed failed"
summary=$(printf '%s, ' "${verdicts[@]}")
echo "make test: ${summary%, }"
exit "$status"
