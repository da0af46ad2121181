#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Window tests (label "gui") run under xvfb-run.
set -uo pipefail
cd "$(dirname "$0")"
tools/install-deps || exit 1
BUILD=${BUILD_DIR:-build}
# A configured tree configures itself again when a CMake file changed.
if [ ! -f "$BUILD/build.ninja" ]; then cmake -S . -B "$BUILD" -G Ninja >/dev/null || exit 1; fi
cmake --build "$BUILD" || exit 1

jobs=$(nproc)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
ctest --test-dir "$BUILD" -LE gui --output-on-failure -j"$jobs" 2>&1 | tee -a "$log" || status=1
# One window test at a time: they share one display, and a dialog of one would take the keyboard focus of another.
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir "$BUILD" -L gui --output-on-failure -j1 2>&1 | tee -a "$log" || status=1

# Readers of damaged files once more under AddressSanitizer and UndefinedBehaviorSanitizer; the
# sanitized tree builds only the replay.
SANITIZED=${BUILD}-sanitize
if [ ! -f "$SANITIZED/build.ninja" ]; then
  cmake -S . -B "$SANITIZED" -G Ninja -DZENTAGRA_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" >/dev/null || exit 1
fi
cmake --build "$SANITIZED" --target tests_damaged_records || exit 1
echo "Damaged-file replay under AddressSanitizer and UndefinedBehaviorSanitizer"
shards=()
for ((i = 0; i < jobs; i++)); do
  GTEST_TOTAL_SHARDS=$jobs GTEST_SHARD_INDEX=$i "$SANITIZED"/tests_damaged_records --gtest_brief=1 &
  shards+=($!)
done
for pid in "${shards[@]}"; do wait "$pid" || status=1; done

# One closing line for both runs.
read -r passed failed < <(awk '/tests passed, [0-9]+ tests failed out of/ {
    for (i = 1; i <= NF; i++) if ($i == "failed" && $(i+1) == "out") { f += $(i-2); t += $(i+3) } }
  END { print t - f, f + 0 }' "$log")
echo "${passed} passed, ${failed} failed"
[ "$failed" -eq 0 ] || status=1
exit $status
