#!/usr/bin/env bash
# ./run.sh and ./test.sh on a tree that exists: one package query for the whole list and no configure step, so
# that a start with nothing to do is quick. A tree that does not exist yet is still configured.
# $1: an already-built tree (the one this test runs from).
set -u
build=$1
source=$(cd "$(dirname "$0")/.." && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
real_cmake=$(command -v cmake) || fail "no cmake"
real_dpkg_query=$(command -v dpkg-query) || fail "no dpkg-query"

# Wrappers first on PATH log each call. dpkg-query and cmake go on to the real ones unless ONLY_LOG is set;
# ctest and xvfb-run only log, so that test.sh runs no tests here.
log=$dir/calls
mkdir "$dir/bin"
cat >"$dir/bin/dpkg-query" <<EOF
#!/bin/sh
echo "dpkg-query \$*" >>"$log"
exec "$real_dpkg_query" "\$@"
EOF
cat >"$dir/bin/cmake" <<EOF
#!/bin/sh
echo "cmake \$*" >>"$log"
[ -n "\${ONLY_LOG:-}" ] && exit 0
exec "$real_cmake" "\$@"
EOF
for tool in ctest xvfb-run; do
  printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$tool" "$log" >"$dir/bin/$tool"
done
chmod +x "$dir/bin"/*
export PATH=$dir/bin:$PATH XDG_CONFIG_HOME=$dir/config ZENTAGRA_HOME=$dir/home
unset DISPLAY WAYLAND_DISPLAY

queries() { grep -c '^dpkg-query' "$log"; }
configured() { grep -q "^cmake .*-S \. -B $1 " "$log"; }

# run.sh twice on the built tree: the program starts each time, with no configure step, and only the program
# and its data are built (a user's first start does not wait for the tests).
for run in 1 2; do
  : >"$log"
  out=$(BUILD_DIR=$build "$source/run.sh" -help 2>&1) || fail "run.sh -help (start $run) ended with $?: $out"
  grep -q -- "-printer=" <<<"$out" || fail "run.sh -help (start $run) printed no usage: $out"
  [ "$(queries)" -le 1 ] || fail "start $run asked the package database $(queries) times"
  grep -q '^cmake .*-S' "$log" && fail "start $run configured the existing tree: $(cat "$log")"
  grep -q "^cmake --build $build --target program\$" "$log" ||
    fail "start $run did not bring the program up to date: $(cat "$log")"
done

# A tree that does not exist is configured before it is built, as test.sh configures its own, so that either
# script builds in a tree the other made.
: >"$log"
ONLY_LOG=1 BUILD_DIR=$dir/fresh "$source/run.sh" -help >/dev/null 2>&1
grep -q "^cmake -S \. -B $dir/fresh -G Ninja -DZENTAGRA_UNITY=ON\$" "$log" ||
  fail "run.sh did not configure a new tree as test.sh does: $(cat "$log")"

# test.sh's set-up, for its tree and the sanitized one; the sanitized replay and a fuzz target are stand-ins
# that pass.
tree=$dir/t
mkdir -p "$tree" "$tree-fuzz" "$tree-alone"
touch "$tree/build.ninja" "$tree-fuzz/build.ninja" "$tree-alone/build.ninja"
echo '[]' >"$tree-alone/compile_commands.json"
for stand_in in tests_damaged_records label_file_fuzz; do
  printf '#!/bin/sh\nexit 0\n' >"$tree-fuzz/$stand_in"
  chmod +x "$tree-fuzz/$stand_in"
done
: >"$log"
ONLY_LOG=1 BUILD_DIR=$tree "$source/test.sh" >"$dir/out" 2>&1 || fail "test.sh ended with $?: $(cat "$dir/out")"
[ "$(queries)" -le 1 ] || fail "test.sh asked the package database $(queries) times"
grep -q '^cmake .*-S' "$log" && fail "test.sh configured existing trees: $(cat "$log")"
grep -q "^cmake --build $tree\$" "$log" || fail "test.sh did not build its tree: $(cat "$log")"
grep -q "^cmake --build $tree-fuzz --target tests_damaged_records fuzzers\$" "$log" ||
  fail "test.sh did not build the sanitized replay: $(cat "$log")"
grep -q '^ctest ' "$log" || fail "test.sh ran no tests: $(cat "$log")"

rm "$tree/build.ninja" "$tree-fuzz/build.ninja" "$tree-alone/build.ninja"
: >"$log"
ONLY_LOG=1 BUILD_DIR=$tree "$source/test.sh" >"$dir/out" 2>&1
configured "$tree" || fail "test.sh did not configure its new tree: $(cat "$log")"
configured "$tree-fuzz" || fail "test.sh did not configure the new sanitized tree: $(cat "$log")"
grep -q "^cmake -S \. -B $tree-alone .*-DZENTAGRA_UNITY=OFF" "$log" ||
  fail "test.sh did not configure a file-by-file tree to compile each source alone: $(cat "$log")"
grep -q "^cmake -S \. -B $tree-fuzz .*-DZENTAGRA_FUZZ=ON" "$log" ||
  fail "the sanitized tree was configured without the sanitizers: $(cat "$log")"
echo "start scripts: ok"
