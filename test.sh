#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Window tests (label "gui") run under xvfb-run.
set -uo pipefail
cd "$(dirname "$0")"
tools/install-deps || exit 1
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja >/dev/null || exit 1
cmake --build "$BUILD" || exit 1

jobs=$(nproc)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
ctest --test-dir "$BUILD" -LE gui --output-on-failure -j"$jobs" 2>&1 | tee -a "$log" || status=1
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir "$BUILD" -L gui --output-on-failure -j"$jobs" 2>&1 | tee -a "$log" || status=1

# One closing line for both runs.
read -r passed failed < <(awk '/tests passed, [0-9]+ tests failed out of/ {
    for (i = 1; i <= NF; i++) if ($i == "failed" && $(i+1) == "out") { f += $(i-2); t += $(i+3) } }
  END { print t - f, f + 0 }' "$log")
echo "${passed} passed, ${failed} failed"
[ "$failed" -eq 0 ] || status=1
exit $status
