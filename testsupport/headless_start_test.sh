#!/usr/bin/env bash
# The program without a display: "-help" prints the usage and ends with 0; integration mode idles until
# SIGTERM, then ends cleanly and writes the unit to the settings. A display named that cannot be opened is as none.
# With a display named, what shows a window (the designer, -help, integration mode), with no designer to hand over
# to, fails in one line; a print runs without it.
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

# A display named that cannot be opened: the designer says so in one line and runs as without a display.
DISPLAY=:65000 "$exe" -help >"$dir/stdout" 2>"$dir/stderr" || fail "-help on a display that cannot be opened ended with $?"
grep -q -- "-printer=" "$dir/stdout" || fail "-help on a display that cannot be opened printed no usage: $(cat "$dir/stderr")"
[ "$(grep -c . "$dir/stderr")" -eq 1 ] || fail "-help on a display that cannot be opened said: $(cat "$dir/stderr")"
DISPLAY=:65000 "$exe" -integration 2>"$dir/stderr" &
pid=$!
await_stop_handler "$pid" || fail "integration mode on a display that cannot be opened did not keep running: $(cat "$dir/stderr")"
kill -TERM "$pid"
wait "$pid" || fail "integration mode on a display that cannot be opened ended with $? after SIGTERM"

# With a display named, only a print runs without the designer; a program without one to hand over to says so in
# one line.
mkdir "$dir/alone"
cp "$exe" "$(dirname "$exe")/zentagra-job" "$dir/alone/"
for start in "" -help -integration; do
  # shellcheck disable=SC2086 # the empty start is no argument
  DISPLAY=:0 "$dir/alone/zentagra" $start >"$dir/stdout" 2>"$dir/stderr" && fail "\"$start\" without the designer succeeded"
  [ "$(cat "$dir/stderr")" = "Zentagra: the designer cannot start: $dir/libexec/zentagra-designer: No such file or directory" ] ||
    fail "the missing designer of \"$start\" was said as: $(cat "$dir/stderr")"
  [ -s "$dir/stdout" ] && fail "\"$start\" without the designer printed: $(cat "$dir/stdout")"
done
DISPLAY=:0 "$dir/alone/zentagra" -p "$dir/missing.lbx" 2>"$dir/stderr" && fail "a print of a missing label succeeded"
grep -q "designer" "$dir/stderr" && fail "a print looked for the designer: $(cat "$dir/stderr")"
grep -q "missing.lbx" "$dir/stderr" || fail "a print of a missing label did not name it: $(cat "$dir/stderr")"
echo "headless starts: ok"
