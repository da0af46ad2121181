#!/usr/bin/env bash
# cmake --install into a fresh prefix: the launcher users start in <prefix>/bin, the program and its designer in
# <prefix>/libexec, its data in <prefix>/share/zentagra and a valid desktop entry.
# The installed program, started without a display, prints a label to a PDF and seeds a new program folder from
# the data installed beside it, not from the build or source tree: the installed copies carry marks of their own.
# $1: the built tree; $2: a label file.
set -u
source "$(dirname "$0")/await_stop_handler.bash"
build=$1
label=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$dir/prefix
cmake --install "$build" --prefix "$prefix" >"$dir/install.log" 2>&1 || fail "cmake --install: $(cat "$dir/install.log")"
exe=$prefix/bin/zentagra
job=$prefix/libexec/zentagra-job
designer=$prefix/libexec/zentagra-designer
data=$prefix/share/zentagra
[ -x "$exe" ] || fail "no launcher in $prefix/bin"
[ -x "$job" ] || fail "no program in $prefix/libexec"
[ -x "$designer" ] || fail "no designer in $prefix/libexec"
for file in CustomStockDB.sqlite "Getting Started.pdf" Splash.Bmp Zentar.tip Sample.sql; do
  [ -s "$data/$file" ] || fail "$file is not installed in $data"
done
entry=$prefix/share/applications/zentagra.desktop
[ -f "$entry" ] || fail "no desktop entry in $prefix/share/applications"
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
grep -q '^Exec=zentagra ' "$entry" || fail "the desktop entry does not start the program"

# Marks that only the installed data carries: a tip of its own and a newer stock catalogue.
printf 'A tip that only the installed data holds.\n' >>"$data/Zentar.tip"
version=$(sqlite3 "$data/CustomStockDB.sqlite" 'PRAGMA user_version') || fail "the installed catalogue cannot be read"
marked=$((version + 1000))
sqlite3 "$data/CustomStockDB.sqlite" "PRAGMA user_version=$marked" || fail "the installed catalogue cannot be marked"

export XDG_CONFIG_HOME=$dir/config ZENTAGRA_HOME=$dir/home
unset DISPLAY WAYLAND_DISPLAY
out=$("$exe" -help) || fail "-help ended with $?"
grep -q -- "-printer=" <<<"$out" || fail "-help printed no usage: $out"
"$exe" -p "$label" -ff="$dir/out.pdf" 2>"$dir/stderr" || fail "printing ended with $?: $(cat "$dir/stderr")"
pdfinfo "$dir/out.pdf" 2>/dev/null | grep -q '^Pages: *[1-9]' || fail "no printed PDF: $(cat "$dir/stderr")"

home=$ZENTAGRA_HOME
grep -q "only the installed data" "$home/Zentar.tip" 2>/dev/null || fail "the tip file is not the installed one"
[ "$(sqlite3 "$home/CustomStockDB.sqlite" 'PRAGMA user_version' 2>/dev/null)" = "$marked" ] ||
  fail "the stock catalogue is not the installed one"
cmp -s "$data/Getting Started.pdf" "$home/Getting Started.pdf" || fail "the installed guide was not found"
cmp -s "$data/Splash.Bmp" "$home/Splash.Bmp" || fail "the installed splash was not found"
[ -s "$home/Sample.mdb" ] || fail "the sample database was not made from the installed script"

# With a display named, integration mode and a print that shows its dialog (-DD) hand over to the designer
# installed with it (this display cannot be opened, so the designer says so and runs headless, as prepared).
DISPLAY=:65000 "$exe" -integration 2>"$dir/integration.stderr" &
pid=$!
await_stop_handler "$pid" || fail "integration mode did not keep running: $(cat "$dir/integration.stderr")"
running=$(readlink "/proc/$pid/exe")
kill -TERM "$pid"
wait "$pid" || fail "integration mode ended with $? after SIGTERM: $(cat "$dir/integration.stderr")"
[ "$running" = "$designer" ] || fail "with a display named, integration mode ran in $running, not in $designer"
DISPLAY=:65000 "$exe" -p "$label" -DD -ff="$dir/dialog.pdf" 2>"$dir/dialog.stderr" ||
  fail "the print with its dialog ended with $?: $(cat "$dir/dialog.stderr")"
grep -q "GTK" "$dir/dialog.stderr" || fail "the print with its dialog did not reach the designer: $(cat "$dir/dialog.stderr")"
grep -q "No print dialog can be shown" "$dir/dialog.stderr" || fail "the designer did not say the dialog was not shown"
pdfinfo "$dir/dialog.pdf" 2>/dev/null | grep -q '^Pages: *[1-9]' || fail "the designer printed no PDF"
echo "install: ok"
