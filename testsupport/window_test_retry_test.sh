#!/usr/bin/env bash
# tools/on-test-display runs the cases of a window-test suite that failed once more, alone, and passes the suite
# when they pass then, naming them; a case that fails twice fails the suite; a suite that crashed runs again whole.
# The suite here is a script that answers as a GoogleTest program does.
set -u
source=$(cd "$(dirname "$0")/.." && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# Cases A.One, A.Two and A.Three; those named in $dir/flaky fail on their first run, those in $dir/broken on every
# run; with $dir/crash present the first run dies before its summary. Each run's filter is kept in $dir/filters.
cat >"$dir/suite" <<'SUITE'
#!/usr/bin/env bash
dir=$(dirname "$0")
filter=A.*
for arg; do case $arg in --gtest_filter=*) filter=${arg#--gtest_filter=} ;; esac; done
echo "$filter" >>"$dir/filters"
if [ -f "$dir/crash" ]; then rm "$dir/crash"; echo "[ RUN      ] A.One"; exit 139; fi
failed=0 passed=0
for case in A.One A.Two A.Three; do
  [ "$filter" = "A.*" ] || [[ ":$filter:" == *":$case:"* ]] || continue
  echo "[ RUN      ] $case"
  if grep -qx "$case" "$dir/broken" 2>/dev/null || { grep -qx "$case" "$dir/flaky" 2>/dev/null && ! grep -qx "$case" "$dir/ran" 2>/dev/null; }; then
    echo "$case" >>"$dir/ran"
    echo "suite.cpp:1: Failure: $case saw nothing"
    echo "[  FAILED  ] $case (5 ms)"
    failed=1
  else
    echo "[       OK ] $case (5 ms)"
    passed=$((passed + 1))
  fi
done
echo "[==========] 3 tests from 1 test suite ran. (15 ms total)"
echo "[  PASSED  ] $passed tests."
exit $failed
SUITE
chmod +x "$dir/suite"
export ZENTAGRA_RETRY_LOG=$dir/retried
# No display: the suite runs as it is, without a window manager.
run() { rm -f "$dir/filters" "$dir/ran" "$dir/retried"; env -u DISPLAY "$source/tools/on-test-display" "$dir/suite" --gtest_filter=A.*; }

printf 'A.One\nA.Three\n' >"$dir/flaky"
out=$(run) || fail "cases that passed on their retry failed the suite: $out"
[ "$(cat "$dir/filters")" = $'A.*\nA.One:A.Three' ] || fail "the retry did not run only the failed cases: $(cat "$dir/filters")"
grep -qx "on-test-display: passed only on its retry: A.One:A.Three" <<<"$out" || fail "the retried cases are not named: $out"
grep -q "passed only on its retry: A.One:A.Three" "$dir/retried" || fail "the retry log does not name them"
grep -q "A.Three saw nothing" "$dir/retried" || fail "the retry log does not keep the first failure"

rm "$dir/flaky"
echo A.Two >"$dir/broken"
out=$(run) && fail "a case that failed twice passed: $out"
[ "$(cat "$dir/filters")" = $'A.*\nA.Two' ] || fail "unexpected runs: $(cat "$dir/filters")"
[ ! -f "$dir/retried" ] || fail "a suite that failed is logged as retried"

rm "$dir/broken"
touch "$dir/crash"
out=$(run) || fail "a suite that crashed once failed: $out"
[ "$(cat "$dir/filters")" = $'A.*\nA.*' ] || fail "a crashed suite did not run again whole: $(cat "$dir/filters")"

out=$(run) || fail "a passing suite failed: $out"
[ "$(cat "$dir/filters")" = "A.*" ] || fail "a passing suite ran again"
echo "PASS"
