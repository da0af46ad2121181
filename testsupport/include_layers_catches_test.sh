#!/usr/bin/env bash
# The layer check itself: a core file that includes any of the toolkit's headers (wxWidgets, GTK, GDK, Xlib) is
# named; the image loader's gdk-pixbuf and ui/'s own includes pass. Run from CTest with the source folder.
set -u
check="${1:-$(dirname "$0")/..}/testsupport/include_layers_test.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{platform,render,view,ui}
printf '#include <wx/window.h>\n' >"$tree/view/a.cpp"
printf '#include <gtk/gtk.h>\n' >"$tree/platform/b.cpp"
printf '#include <gdk/gdkx.h>\n' >"$tree/render/c.h"
printf '#include <X11/Xlib.h>\n' >"$tree/render/d.cpp"
printf '#include <gdk-pixbuf/gdk-pixbuf.h>\n' >"$tree/platform/e.cpp"
printf '#include <gtk/gtk.h>\n#include <wx/frame.h>\n#include <X11/Xlib.h>\n' >"$tree/ui/f.cpp"
out=$(bash "$check" "$tree")
status=$?
expected="platform/b.cpp:1: only ui/ may include the toolkit
render/c.h:1: only ui/ may include the toolkit
render/d.cpp:1: only ui/ may include the toolkit
view/a.cpp:1: only ui/ may include the toolkit"
if [ "$status" -eq 0 ] || [ "$(sort <<<"$out")" != "$expected" ]; then
  echo "the layer check said (exit $status):"
  echo "$out"
  echo "where it should name exactly:"
  echo "$expected"
  exit 1
fi
echo "the layer check names every toolkit include outside ui/"
