#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Window tests (label "gui") run beside the headless tests,
# each alone on one of several Xvfb displays that this script starts; the sanitized replay builds meanwhile on
# idle cores.
# Each phase ends with a line "test.sh: phase NAME SECONDS s" (tools/time-test-phases collects them).
set -uo pipefail
cd "$(dirname "$0")"

phase_began=$EPOCHREALTIME
# Wall time since the phase began, and a new phase begins.
phase_end() {
  local now=$EPOCHREALTIME
  echo "test.sh: phase $1 $(awk -v a="$phase_began" -v b="$now" 'BEGIN { printf "%.1f", b - a }') s${2:+ ($2)}"
  phase_began=$now
}
# Seconds from $1 to $2 (default: now).
elapsed() { awk -v a="$1" -v b="${2:-$EPOCHREALTIME}" 'BEGIN { printf "%.1f", b - a }'; }
tmp=$(mktemp -d)
servers=()
cleanup() {
  for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
# Sets cpu to the CPU seconds (user and system) of every child process waited for so far. Called in this shell,
# not a subshell: only this shell's own accounting holds them (a subshell that counts its own passes a name for
# its file).
children_cpu() {
  local file=$tmp/times${1:-}
  times >"$file"
  cpu=$(awk 'NR == 2 { s = 0; for (i = 1; i <= NF; i++) { split($i, p, "m"); s += p[1] * 60 + p[2] }
    printf "%.1f", s }' "$file")
}

tools/install-deps || exit 1
phase_end install
BUILD=${BUILD_DIR:-build}
# The sanitized tree and the file-by-file tree (below) are configured as well: the check of the sources compiled
# alone reads what each of the others compiles on its own. Their configures run beside the main build, which
# starts once its own tree is configured; each of the others waits for its tree (a status file, written when its
# configure ends).
SANITIZED=${BUILD}-fuzz
ALONE=${BUILD}-alone
tools/configure-build "$BUILD" || exit 1
(
  if [ ! -f "$SANITIZED/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$SANITIZED" -G Ninja -DZENTAGRA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" \
      -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
      >"$tmp/sanitized-configure.log" 2>&1
  fi
  echo $? >"$tmp/sanitized-configured"
) &
(
  if [ ! -f "$ALONE/build.ninja" ]; then
    cmake -S . -B "$ALONE" -G Ninja -DZENTAGRA_UNITY=OFF -DZENTAGRA_PCH=OFF >"$tmp/alone-configure.log" 2>&1
  fi
  echo $? >"$tmp/alone-configured"
) &
# The exit status a configure of another tree wrote ($1: its name), once it has written it.
configured() {
  until [ -s "$tmp/$1-configured" ]; do sleep 0.2; done
  return "$(cat "$tmp/$1-configured")"
}
phase_end configure

jobs=$(nproc)
log=$tmp/ctest.log
status=0
# Readers of outside input once more under AddressSanitizer and UndefinedBehaviorSanitizer, in a clang tree
# that builds only them, their fuzz targets and the damaged-file replay (so that the fuzz targets cannot rot),
# file by file; the replay runs as soon as they are built.
# Built beside the main build and the tests, at a low priority: it takes the cores they leave idle (links,
# tests waiting on servers and windows), before the check of the sources alone (below), which is left for last.
# The replay itself runs at the tests' priority: its fuzz targets give each input a minute of wall time.
SANITIZED_TARGETS=(tests_damaged_records fuzzers)
(
  # Its objects are kept between runs in the user's cache, so a fresh clone compiles only what changed. Paths
  # inside the clone are made relative to it, so that clones in other folders share them; a source is known by
  # its command and the files it read (no preprocessing) while they are unchanged. The few sources given a path
  # of the clone by a macro compile again in another clone.
  export CCACHE_DIR=${ZENTAGRA_SANITIZED_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zentagra/sanitized-objects}
  export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true CCACHE_MAXSIZE=2G
  if ! configured sanitized; then
    cat "$tmp/sanitized-configure.log"
    exit 2
  fi
  began=$EPOCHREALTIME
  children_cpu -sanitized
  sanitized_cpu_before=$cpu
  if ! nice -n 15 cmake --build "$SANITIZED" --target "${SANITIZED_TARGETS[@]}" >"$tmp/sanitized-ninja.log" 2>&1; then
    cat "$tmp/sanitized-ninja.log"
    exit 2
  fi
  children_cpu -sanitized
  echo "test.sh: phase sanitizer-build $(elapsed "$began") s" \
    "(beside the build and the tests; cpu $(elapsed "$sanitized_cpu_before" "$cpu") s)"
  began=$EPOCHREALTIME
  echo "Damaged-file replay and fuzz corpora under AddressSanitizer and UndefinedBehaviorSanitizer"
  result=0
  shards=()
  for ((i = 0; i < jobs; i++)); do
    GTEST_TOTAL_SHARDS=$jobs GTEST_SHARD_INDEX=$i "$SANITIZED"/tests_damaged_records --gtest_brief=1 &
    shards+=($!)
  done
  for pid in "${shards[@]}"; do wait "$pid" || result=1; done
  tools/replay-fuzz-corpora "$SANITIZED" "$jobs" || result=1
  echo "test.sh: phase sanitizer-replay $(elapsed "$began") s (beside the tests)"
  exit $result
) >"$tmp/sanitized-build.log" 2>&1 &
sanitized_build=$!
# Every source a change touched compiled on its own (syntax only) in a file-by-file tree that is configured, never
# built: a unity batch lets a source lean on what another source of its batch included, and a plain build of it
# then fails. A change is what differs from the commit this branch left main at (on main itself: its last commit),
# the working tree's changes included; ZENTAGRA_SOURCES_ALONE_BASE names another commit, or "all" for every
# source. Which sources a change touched, the main build's dependency log says, so the check starts once that
# build has ended.
# What the main build (a source of no batch, the first of its batch) or the sanitized tree (file by file) compiles
# on its own with the same macros is not compiled a third time: this script fails when either does not build. Nor is
# a source that compiled on its own before with the same preprocessed text (kept in the user's cache).
# Beside the build and the tests at the lowest priority: the sanitized build and its replay, a longer chain, go first.
changes_since() {
  local base=${ZENTAGRA_SOURCES_ALONE_BASE:-}
  if [ -z "$base" ]; then
    local main
    main=$(git rev-parse -q --verify origin/main || git rev-parse -q --verify main) || return
    base=$(git merge-base HEAD "$main") || return
    [ "$base" = "$(git rev-parse HEAD)" ] && { base=$(git rev-parse -q --verify HEAD~1) || return; }
  fi
  [ "$base" = all ] || echo "--changed-since $base"
}
(
  if ! configured alone || ! configured sanitized; then
    cat "$tmp/alone-configure.log" "$tmp/sanitized-configure.log" 2>/dev/null
    exit 1
  fi
  until [ -s "$tmp/main-built" ]; do sleep 0.5; done
  [ "$(cat "$tmp/main-built")" = 0 ] || exit 1
  children_cpu -alone
  alone_cpu_before=$cpu
  # shellcheck disable=SC2046
  nice -n 19 tools/check-sources-alone --built "$BUILD" \
    --built "$SANITIZED:$(IFS=,; echo "${SANITIZED_TARGETS[*]}")" $(changes_since) "$ALONE" "$jobs"
  result=$?
  children_cpu -alone
  echo "test.sh: sources alone cpu $(awk -v a="$alone_cpu_before" -v b="$cpu" 'BEGIN { printf "%.1f", b - a }') s"
  exit $result
) >"$tmp/sources-alone.log" 2>&1 &
sources_alone=$!

# A display of its own for each window-test lane, its X server started here so that it is up when the build
# ends. Xvfb picks a free display number itself and writes it once it takes connections (-displayfd), so parallel
# runs never race for a number.
# Half the cores: window tests read the screen back, and on a busier machine some find it not yet painted.
lanes=${ZENTAGRA_TEST_DISPLAYS:-$(( jobs / 2 > 0 ? jobs / 2 : 1 ))}
for ((lane = 0; lane < lanes; lane++)); do
  : >"$tmp/display$lane"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display$lane" 2>"$tmp/xvfb$lane.log" &
  servers+=($!)
done

children_cpu
cpu_before=$cpu
cmake --build "$BUILD"
built=$?
echo "$built" >"$tmp/main-built"
[ "$built" = 0 ] || exit 1
children_cpu
phase_end build "cpu $(awk -v a="$cpu_before" -v b="$cpu" 'BEGIN { printf "%.1f", b - a }') s"

# What follows waits as long as a quiet machine needs, stretched as the tests stretch their own waits on a slow one:
# a test that hangs fails on its own (--timeout) instead of holding the whole run until CI gives up on it.
slowness=$("$BUILD/machine_slowness" 2>/dev/null) || slowness=1
hung_after() { awk -v s="$1" -v f="$slowness" 'BEGIN { printf "%d", s * (f > 1 ? f : 1) }'; }
echo "test.sh: the machine runs $slowness times slower than a quiet one"

# Users have a window manager, so the window tests do too: one openbox per display, all starting at once.
displays=()
numbers=()
managers=()
xvfb_waits=$(( $(hung_after 60) * 20 ))
for ((lane = 0; lane < lanes; lane++)); do
  number=""
  # Up to 60 s (stretched): a loaded machine may start it slowly.
  for ((i = 0; i < xvfb_waits; i++)); do
    read -r number <"$tmp/display$lane" && [ -n "$number" ] && break
    sleep 0.05
  done
  if [ -z "$number" ]; then
    echo "test.sh: Xvfb for window-test lane $lane did not start" >&2
    cat "$tmp/xvfb$lane.log" >&2
    status=1
    continue
  fi
  DISPLAY=":$number" openbox --sm-disable >"$tmp/openbox$lane.log" 2>&1 &
  managers[$lane]=$!
  servers+=($!)
  numbers[$lane]=$number
done
for lane in "${!numbers[@]}"; do
  managed=0
  # An openbox that could not open a display its server had announced is started again (seen once on a loaded
  # machine); one that runs is waited for.
  for ((try = 0; try < 3; try++)); do
    if tools/wait-for-window-manager ":${numbers[$lane]}" "${managers[$lane]}" "$(hung_after 60)"; then
      managed=1
      break
    fi
    kill -0 "${managers[$lane]}" 2>/dev/null && break
    echo "test.sh: openbox on window-test lane $lane ended; started again" >&2
    cat "$tmp/openbox$lane.log" >&2
    DISPLAY=":${numbers[$lane]}" openbox --sm-disable >"$tmp/openbox$lane.log" 2>&1 &
    managers[$lane]=$!
    servers+=($!)
  done
  if [ "$managed" = 1 ]; then
    displays+=("{\"id\": \"${numbers[$lane]}\", \"slots\": 1}")
  else
    echo "test.sh: openbox on window-test lane $lane did not start" >&2
    cat "$tmp/openbox$lane.log" "$tmp/xvfb$lane.log" >&2
    status=1
  fi
done
# CTest lends each window test one display (tools/on-test-display points the test at it).
(IFS=,; echo "{\"version\": {\"major\": 1, \"minor\": 0}, \"local\": [{\"displays\": [${displays[*]}]}]}") >"$tmp/displays.json"
phase_end displays

# Each test executable is asked for its tests once, here: two runs of CTest that asked at once could read a list
# half written by the other.
ctest --test-dir "$BUILD" -N >/dev/null || status=1
# The window tests run beside the headless ones: both wait much of their time (on windows, servers, timers).
# A window-test case that finds the screen not yet painted on a busy machine runs once more (tools/on-test-display,
# which names it in $ZENTAGRA_RETRY_LOG); one that fails twice fails. The longest suites start the designer some
# twenty times and, at a load of 50, take over 300 s.
gui_log=$tmp/ctest-gui.log
export ZENTAGRA_RETRY_LOG=$tmp/retried.log
(
  ctest --test-dir "$BUILD" -L gui --output-on-failure --timeout "$(hung_after 600)" -j"${#displays[@]}" \
    --resource-spec-file "$tmp/displays.json" >"$gui_log" 2>&1
  result=$?
  echo "test.sh: phase window-tests $(awk -v a="$phase_began" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }') s (beside the headless tests)" >>"$gui_log"
  exit $result
) &
gui_tests=$!
# The headless tests run at a lower priority: they are work to get through (printing, rasterising, decoding),
# while a window test is a chain of short steps, each waiting on the last, that a busy machine stretches most.
# They take all the cores the window tests leave.
nice -n 10 ctest --test-dir "$BUILD" -LE gui --output-on-failure --timeout "$(hung_after 900)" -j"$jobs" 2>&1 |
  tee -a "$log" || status=1
wait "$gui_tests" || status=1
# The window tests' own output after the headless tests', not interleaved with it.
cat "$gui_log"
cat "$gui_log" >>"$log"
phase_end tests

# Idle cores were all the sanitized build was to take; with the tests done it is all that is left, and on a machine
# kept busy by other work a build at the lowest priority would barely move. Only root may lift it again.
# Every thread of $1 and of each process below it: renice sets one thread's priority, and the check of the sources
# alone starts its compilers from threads of its own.
tasks() {
  local child
  ls "/proc/$1/task" 2>/dev/null
  for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do
    tasks "$child"
  done
}
renice -n 0 -p $(tasks "$sanitized_build") $(tasks "$sources_alone") >/dev/null 2>&1 || true
wait "$sources_alone"
sources_alone_status=$?
tail -n 2 "$tmp/sources-alone.log"
if [ "$sources_alone_status" -ne 0 ]; then
  cat "$tmp/sources-alone.log"
  status=1
fi
wait "$sanitized_build"
sanitized_status=$?
if [ "$sanitized_status" -eq 2 ]; then
  cat "$tmp/sanitized-build.log"
  echo "test.sh: the sanitized replay did not build"
  exit 1
fi
cat "$tmp/sanitized-build.log"
[ "$sanitized_status" -eq 0 ] || status=1

# One closing line for both runs.
read -r passed failed < <(awk '/tests passed, [0-9]+ tests failed out of/ {
    for (i = 1; i <= NF; i++) if ($i == "failed" && $(i+1) == "out") { f += $(i-2); t += $(i+3) } }
  END { print t - f, f + 0 }' "$log")
echo "${passed} passed, ${failed} failed"
# A case that failed and then passed on its retry counts as passed above, but a flake stays named: what it said
# the first time, then each such case by name in the last lines.
if [ -s "$ZENTAGRA_RETRY_LOG" ]; then
  cat "$ZENTAGRA_RETRY_LOG"
  sed -n 's/^passed only on its retry: /test.sh: passed only on its retry: /p' "$ZENTAGRA_RETRY_LOG"
fi
[ "$failed" -eq 0 ] || status=1
exit $status
