#!/usr/bin/env bash
# The unity batches of tools/unity-groups over small sources: two sources share a batch only when neither can see
# a private name the other holds or means (an anonymous namespace's constant, a static overload, a macro, a
# namespace alias to another namespace), a source with its own using-directive or Xlib's macros stays alone, as
# does a source of two targets, and no batch is larger than asked. Run from CTest with the source folder as the argument.
set -u
cd "${1:-$(dirname "$0")/..}" || exit 2
fixtures=$PWD/testdata/unity_groups
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
bad=0
fail() { echo "unity_groups_test: $*"; bad=1; }

for name in module_constant module_user static_helper overload_user defines_macro macro_word tests_only unrelated \
  using_directive xlib alias_filesystem alias_filesystem_too fs_word instantiates instantiates_too; do
  printf 'lib\t%s/%s.cpp\n' "$fixtures" "$name"
done >"$tmp/sources"
printf 'other\t%s/unrelated.cpp\n' "$fixtures" >"$tmp/shared"
cat "$tmp/sources" "$tmp/shared" >"$tmp/two-targets"

tools/unity-groups "$tmp/sources" 8 >"$tmp/groups" || { echo "unity_groups_test: tools/unity-groups failed"; exit 1; }
group() { awk -F'\t' -v s="$fixtures/$1.cpp" '$2 == s { print $3 }' "$tmp/groups"; }
apart() {
  local a b
  a=$(group "$1") b=$(group "$2")
  [ -z "$a" ] || [ "$a" != "$b" ] || fail "$1 and $2 share batch $a"
}
apart module_constant module_user
apart static_helper overload_user
apart defines_macro macro_word
for alone in using_directive xlib; do
  [ -z "$(group $alone)" ] || fail "$alone is in batch $(group $alone)"
done
apart alias_filesystem fs_word
together() {
  [ -n "$(group "$1")" ] && [ "$(group "$1")" = "$(group "$2")" ] ||
    fail "$1 and $2 are not batched together: $(cat "$tmp/groups")"
}
# Names that GoogleTest's macros only seem to define part nothing, nor does the same alias of one namespace.
together tests_only unrelated
[ "$(wc -l <"$tmp/groups")" -ge 6 ] || fail "too few sources batched: $(cat "$tmp/groups")"

for name in instantiates instantiates_too alias_filesystem alias_filesystem_too; do
  printf 'lib\t%s/%s.cpp\n' "$fixtures" "$name"
done >"$tmp/alike"
tools/unity-groups "$tmp/alike" 8 >"$tmp/groups" || exit 1
together instantiates instantiates_too
together alias_filesystem alias_filesystem_too

tools/unity-groups "$tmp/sources" 2 >"$tmp/pairs" || exit 1
awk -F'\t' '{ n[$3]++ } END { for (g in n) if (n[g] > 2) { print "unity_groups_test: batch " g " has " n[g] " sources"; exit 1 } }' \
  "$tmp/pairs" || bad=1

tools/unity-groups "$tmp/two-targets" 8 >"$tmp/shared-groups" || exit 1
! grep -q "unrelated.cpp" "$tmp/shared-groups" || fail "a source of two targets was batched"

[ "$bad" -eq 0 ] && echo "unity_groups_test: passed"
exit "$bad"
