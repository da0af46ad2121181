#!/usr/bin/env bash
# tools/check-sources-alone names a source that compiles only where something else included what it uses (as a
# unity batch does), and passes one that includes it. A source that a built tree compiles on its own with the same
# macros is not compiled again; one that it compiles after another in a batch, or with other macros, is. Nor is one
# whose preprocessed text compiled before; one whose header changed is. Asked for what a change since a commit
# touched, it compiles a changed source, each source of a translation unit that read a changed file, and every
# source once the build's own files changed; no other.
set -u
source=$(cd "$(dirname "$0")/.." && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export ZENTAGRA_SOURCES_ALONE_CACHE=$dir/cache
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir "$dir/build"
printf 'std::string Name() { return "x"; }\n' >"$dir/leans.cpp"
printf '#include <string>\nstd::string Name() { return "x"; }\n' >"$dir/whole.cpp"
# A source the build generates is not there in a tree that was only configured: it is passed over.
tree() {
  local list="" file
  for file in "$@"; do
    list+="${list:+,}{\"directory\": \"$dir/build\", \"file\": \"$file\",
      \"command\": \"c++ -std=c++20 -O2 -g -o x.o -c $file\"}"
  done
  echo "[$list]" >"$dir/build/compile_commands.json"
}

tree "$dir/whole.cpp" "$dir/build/generated.cpp"
out=$("$source/tools/check-sources-alone" "$dir/build" 2 2>&1) || fail "a whole source was refused: $out"
grep -q "1 of 1 sources" <<<"$out" || fail "unexpected count: $out"

tree "$dir/whole.cpp" "$dir/leans.cpp"
out=$("$source/tools/check-sources-alone" "$dir/build" 2 2>&1) && fail "a source without its include passed: $out"
grep -q "leans.cpp does not compile on its own" <<<"$out" || fail "the source was not named: $out"
grep -q "whole.cpp does not" <<<"$out" && fail "the whole source was named: $out"
# A built tree: its Ninja commands, one source alone, a unity batch, one source with another macro.
mkdir "$dir/built" "$dir/built/Unity"
built() {
  printf 'rule cc\n  command = c++ -std=c++20 $flags -c $in -o $out\n' >"$dir/built/build.ninja"
  printf '#include "%s"\n' "$@" >"$dir/built/Unity/unity_0_cxx.cxx"
  printf 'build unity.o: cc Unity/unity_0_cxx.cxx\n' >>"$dir/built/build.ninja"
}
tree "$dir/whole.cpp" "$dir/leans.cpp"
built "$dir/leans.cpp" "$dir/whole.cpp"
out=$("$source/tools/check-sources-alone" --built "$dir/built" "$dir/build" 2 2>&1) ||
  fail "the first source of a built batch was compiled again: $out"
grep -q "2 of 2 sources compile on their own; 1 of them as $dir/built builds them" <<<"$out" ||
  fail "unexpected count: $out"
built "$dir/whole.cpp" "$dir/leans.cpp"
out=$("$source/tools/check-sources-alone" --built "$dir/built" "$dir/build" 2 2>&1) &&
  fail "the second source of a built batch passed: $out"
grep -q "leans.cpp does not compile on its own" <<<"$out" || fail "the source was not named: $out"
printf 'rule cc\n  command = c++ -std=c++20 $flags -c $in -o $out\nbuild l.o: cc %s\n  flags = -DOTHER\n' \
  "$dir/leans.cpp" >"$dir/built/build.ninja"
out=$("$source/tools/check-sources-alone" --built "$dir/built" "$dir/build" 2 2>&1) &&
  fail "a source built alone with another macro passed: $out"
grep -q "leans.cpp does not compile on its own" <<<"$out" || fail "the source was not named: $out"
# What compiled before: kept by its preprocessed text, so a changed header compiles it again.
printf '#include <string>\n' >"$dir/name.h"
printf '#include "name.h"\nstd::string Name() { return "x"; }\n' >"$dir/uses.cpp"
tree "$dir/uses.cpp"
out=$("$source/tools/check-sources-alone" "$dir/build" 2 2>&1) || fail "a whole source was refused: $out"
grep -q "0 of them as they compiled before" <<<"$out" || fail "a new source counted as compiled before: $out"
out=$("$source/tools/check-sources-alone" "$dir/build" 2 2>&1) || fail "a source that compiled before failed: $out"
grep -q "1 of 1 sources compile on their own; 1 of them as they compiled before" <<<"$out" ||
  fail "the source was compiled again: $out"
# Nor preprocessed again while the files its text was made of read as they did.
mkdir "$dir/bin"
printf '#!/bin/sh\ncase " $* " in *" -E "*) echo >>"%s/preprocessed" ;; esac\nexec c++ "$@"\n' "$dir" >"$dir/bin/c++"
chmod +x "$dir/bin/c++"
sed -i "s|\"c++ |\"$dir/bin/c++ |" "$dir/build/compile_commands.json"
"$source/tools/check-sources-alone" "$dir/build" 2 >/dev/null 2>&1 || fail "a whole source was refused"
rm -f "$dir/preprocessed"
out=$("$source/tools/check-sources-alone" "$dir/build" 2 2>&1) || fail "a source that compiled before failed: $out"
grep -q "1 of 1 sources compile on their own; 1 of them as they compiled before" <<<"$out" ||
  fail "the source was compiled again: $out"
[ -e "$dir/preprocessed" ] && fail "a source whose files had not changed was preprocessed again"
printf '#include <cstddef>\n' >"$dir/name.h"
out=$("$source/tools/check-sources-alone" "$dir/build" 2 2>&1) && fail "a source whose header lost its include passed: $out"
grep -q "uses.cpp does not compile on its own" <<<"$out" || fail "the source was not named: $out"
ZENTAGRA_SOURCES_ALONE_CACHE="" "$source/tools/check-sources-alone" "$dir/build" 2 >/dev/null 2>&1 &&
  fail "a source whose header lost its include passed without a cache"
# What a change touched: a git history, and a tree built by Ninja whose dependency log says what each unit read.
repo=$dir/repo
mkdir -p "$repo/built/Unity"
printf '#include <string>\n' >"$repo/name.h"
printf '#include "name.h"\nstd::string Uses() { return "x"; }\n' >"$repo/uses.cpp"
cp "$dir/whole.cpp" "$repo/"
printf 'std::string Leans() { return "x"; }\n' >"$repo/leans.cpp"
printf '#include "%s"\n' "$repo/whole.cpp" "$repo/leans.cpp" >"$repo/built/Unity/unity_0_cxx.cxx"
printf 'rule cc\n  command = c++ -std=c++20 $flags -MD -MF $out.d -c $in -o $out\n  depfile = $out.d\n  deps = gcc\n'\
'build unity.o: cc Unity/unity_0_cxx.cxx\nbuild uses.o: cc %s\n  flags = -DOTHER\n' "$repo/uses.cpp" \
  >"$repo/built/build.ninja"
ninja -C "$repo/built" >/dev/null || fail "the built tree did not build"
printf '/built/\n' >"$repo/.gitignore"
git -C "$repo" init -q && git -C "$repo" add . &&
  git -C "$repo" -c user.name=t -c user.email=t@example.org commit -qm sources || fail "no git history"
mkdir "$dir/build-changed"
list=""
for file in whole.cpp leans.cpp uses.cpp; do
  list+="${list:+,}{\"directory\": \"$dir/build-changed\", \"file\": \"$repo/$file\",
    \"command\": \"c++ -std=c++20 -c $repo/$file\"}"
done
echo "[$list]" >"$dir/build-changed/compile_commands.json"
changed() { (cd "$repo" && ZENTAGRA_SOURCES_ALONE_CACHE="" "$source/tools/check-sources-alone" --built "$repo/built" \
  --changed-since HEAD "$dir/build-changed" 2 2>&1); }
out=$(changed) || fail "a source no change touched was compiled: $out"
grep -q "3 of 3 sources compile on their own; 3 of them untouched since HEAD" <<<"$out" || fail "unexpected count: $out"
printf '#include <cstddef>\n' >"$repo/name.h"
out=$(changed) && fail "a source whose header lost its include passed: $out"
grep -q "uses.cpp does not compile on its own" <<<"$out" || fail "the source was not named: $out"
grep -q "leans.cpp" <<<"$out" && fail "a source no change touched was compiled: $out"
git -C "$repo" checkout -q name.h
printf '// changed\n' >>"$repo/whole.cpp"
out=$(changed) && fail "a source of a unit that read a changed file passed: $out"
grep -q "leans.cpp does not compile on its own" <<<"$out" || fail "the source was not named: $out"
git -C "$repo" checkout -q whole.cpp
printf 'project(x)\n' >"$repo/CMakeLists.txt"
out=$(changed) && fail "with the build's own files changed a source was passed over: $out"
grep -q "leans.cpp does not compile on its own" <<<"$out" || fail "the source was not named: $out"
echo "sources alone: ok"
