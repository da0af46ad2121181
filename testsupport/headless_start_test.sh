#!/usr/bin/env bash
# The program without a display: "-help" prints the usage and ends with 0; integration mode idles until
# SIGTERM, then ends cleanly and writes the unit to the settings. With a display named, -help runs as without one,
# and the designer's start, with no designer to hand over to, fails in one line.
set -u
source "$(dirname "$0")/await_stop_handler.bash"
exe=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export XDG_CONFIG_HOME=$dir/config ZENTAGRA_HOME=$dir/home
unset DISPLAY WAYLAND_DISPLAY
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$("$exe" -help) || fail "-help ended with $?"
grep -q -- "-printer=" <<<"$out" || fail "-help printed no usage: $out"
# Its example names a printer no maker sells.
grep -q -- '-printer="Kestrel TL-40 Label Printer"' <<<"$out" || fail "-help names another printer: $out"
"$exe" -? | grep -q "Display Help" || fail "-? printed no usage"

mkdir -p "$XDG_CONFIG_HOME/KLD-Zentagra"
printf '[Reg]\nUNITS=7\n' >"$XDG_CONFIG_HOME/KLD-Zentagra/settings.ini"
"$exe" -integration 2>"$dir/stderr" &
pid=$!
await_stop_handler "$pid" || fail "integration mode did not keep running: $(cat "$dir/stderr")"
kill -TERM "$pid"
wait "$pid"
code=$?
[ "$code" -eq 0 ] || fail "integration mode ended with $code after SIGTERM"
grep -q '^UNITS=0$' "$XDG_CONFIG_HOME/KLD-Zentagra/settings.ini" || fail "the unit was not written"

# SIGINT ends it the same way.
"$exe" -INTEGRATION 2>"$dir/stderr2" &
pid=$!
await_stop_handler "$pid" || fail "integration mode did not keep running: $(cat "$dir/stderr2")"
kill -INT "$pid"
wait "$pid" || fail "integration mode ended with $? after SIGINT"

# The designer cannot run without a display: a message and a failed start, not a hang.
"$exe" 2>"$dir/stderr" && fail "the designer started without a display"
grep -q "display" "$dir/stderr" || fail "no message about the display"

# With a display named, -help still runs without the designer: only what needs a window hands over to it, and a
# program without one to hand over to says so in one line.
mkdir "$dir/alone"
cp "$exe" "$dir/alone/zentagra"
DISPLAY=:0 "$dir/alone/zentagra" -help >"$dir/stdout" 2>"$dir/stderr" || fail "-help with a display named ended with $?"
grep -q -- "-printer=" "$dir/stdout" || fail "-help with a display named printed no usage: $(cat "$dir/stderr")"
DISPLAY=:0 "$dir/alone/zentagra" >"$dir/stdout" 2>"$dir/stderr" && fail "a start without the designer succeeded"
[ "$(cat "$dir/stderr")" = "Zentagra: the designer cannot start: $dir/libexec/zentagra-designer: No such file or directory" ] ||
  fail "the missing designer was said as: $(cat "$dir/stderr")"
[ -s "$dir/stdout" ] && fail "a start without the designer printed: $(cat "$dir/stdout")"
echo "headless starts: ok"
