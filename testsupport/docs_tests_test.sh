#!/usr/bin/env bash
# Every test that docs/ and the README name beside a guarantee is a test of the sources (`Suite.Case`, or
# `Suite.*` for a whole suite; a name of a CTest test such as `zentagra.headless_start` is one of CMakeLists.txt),
# so a renamed or removed test cannot leave a page pointing at nothing. Run from CTest with the source folder as
# the argument.
set -u
cd "${1:-$(dirname "$0")/..}" || exit 2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The sources' tests, as Suite.Case.
grep -rhoE --include='*test.cpp' '^(TEST|TEST_F|TEST_P)\( *[A-Za-z0-9_]+, *[A-Za-z0-9_]+' \
  app automation barcode database model pages platform print render resources stock testsupport ui view |
  sed -E 's/^TEST(_F|_P)?\( *([^,]+), *(.+)$/\2.\3/' | sort -u >"$tmp/tests"
bad=0
for page in README.md docs/*.md; do
  # Names in backquotes that look like Suite.Case: a capital first, a dot, then a capital or "*".
  grep -oE '`[A-Z][A-Za-z0-9_]*\.([A-Z][A-Za-z0-9_]*|\*)`' "$page" | tr -d '`' | sort -u >"$tmp/named"
  grep -v '\.\*$' "$tmp/named" | grep -vxFf "$tmp/tests" | sed "s|^|docs_tests_test: $page names |; s|$|, which is no test|"
  sed -n 's/\.\*$//p' "$tmp/named" | grep -vxFf <(cut -d. -f1 "$tmp/tests") |
    sed "s|^|docs_tests_test: $page names |; s|$|.*, a suite no test has|"
  grep -oE '`zentagra\.[a-z_]+`' "$page" | tr -d '`' | sort -u | grep -vxFf <(sed -nE 's/.*NAME (zentagra\.[a-z_]+) .*/\1/p' CMakeLists.txt) |
    sed "s|^|docs_tests_test: $page names |; s|$|, which is no CTest test|"
done >"$tmp/bad"
cat "$tmp/bad"
[ -s "$tmp/bad" ] && bad=1
exit $bad
