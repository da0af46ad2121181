#!/usr/bin/env bash
# zentagra, as users start it, is a static launcher: it loads no library, and it becomes the program beside it (or
# in the install's libexec folder) in the same process, with the name it was started by, its arguments and its
# environment, the stop signals held back for that program to catch. Without that program it says so in one line
# and ends with 1.
# $1: the built launcher.
set -u
exe=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# No library to load before its first instruction.
out=$(ldd "$exe" 2>&1) && fail "the launcher loads libraries: $out"
grep -q "not a dynamic executable" <<<"$out" || fail "ldd says of the launcher: $out"

# In place of the program, cat, which shows what the process it runs in was given: its status (its pid, the
# signals it holds blocked), its arguments (the name it was started by first) and its environment.
mkdir "$dir/bin"
cp "$exe" "$dir/bin/zentagra"
ln -s "$(command -v cat)" "$dir/bin/zentagra-job"
(MARK="the caller's" exec -a "as named" "$dir/bin/zentagra" /proc/self/status /proc/self/cmdline /proc/self/environ \
  >"$dir/out" 2>"$dir/err") &
pid=$!
wait "$pid" || fail "the program the launcher became ended with $?: $(cat "$dir/err")"
tr '\0' '\n' <"$dir/out" >"$dir/said"
grep -qx "Pid:[[:space:]]*$pid" "$dir/said" ||
  fail "the program did not run in the launcher's process $pid: $(cat "$dir/said")"
blocked=$(sed -n 's/^SigBlk:[[:space:]]*//p' "$dir/said")
[ $((16#$blocked & 16#4002)) -eq $((16#4002)) ] || fail "the program was started with the signals $blocked blocked"
grep -qx "as named" "$dir/said" || fail "the program was not started by the name it was given: $(cat "$dir/said")"
grep -qx "/proc/self/environ" "$dir/said" || fail "the program lost its arguments: $(cat "$dir/said")"
grep -qx "MARK=the caller's" "$dir/said" || fail "the program's environment lost MARK: $(cat "$dir/said")"
[ -s "$dir/err" ] && fail "the launcher said: $(cat "$dir/err")"

# Without its program, whatever it is asked.
mkdir "$dir/alone"
cp "$exe" "$dir/alone/zentagra"
for start in "" -help "-p $dir/label.lbx"; do
  # shellcheck disable=SC2086 # the empty start is no argument
  "$dir/alone/zentagra" $start >"$dir/stdout" 2>"$dir/stderr"
  code=$?
  [ "$code" -eq 1 ] || fail "\"$start\" without the program ended with $code"
  [ "$(cat "$dir/stderr")" = "Zentagra: the program cannot start: $dir/libexec/zentagra-job: No such file or directory" ] ||
    fail "the missing program of \"$start\" was said as: $(cat "$dir/stderr")"
  [ -s "$dir/stdout" ] && fail "\"$start\" without the program printed: $(cat "$dir/stdout")"
done
echo "launcher: ok"
