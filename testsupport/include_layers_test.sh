#!/usr/bin/env bash
# Includes point only down the layers: a folder may include its own files and those of folders below it,
# and only ui/ may include the toolkit (wxWidgets, GTK, GDK, Xlib). Run from CTest with the source folder as the
# argument.
set -u
cd "${1:-$(dirname "$0")/..}" || exit 2
layers="platform resources barcode model database stock render print view pages automation app ui"
# shellcheck disable=SC2086
find $layers -type f \( -name '*.cpp' -o -name '*.h' \) -print0 2>/dev/null |
  xargs -0 grep -HnE '^#include ("[a-z_]+/|<(wx|gtk|gdk|X11)/)' |
  awk -v layers="$layers" '
    BEGIN { n = split(layers, l, " "); for (i = 1; i <= n; i++) rank[l[i]] = i }
    {
      split($0, parts, ":"); file = parts[1]; line = parts[2]
      top = file; sub(/\/.*/, "", top)
      target = $0; sub(/^[^:]*:[^:]*:#include /, "", target); gsub(/[<>"]/, "", target)
      folder = target; sub(/\/.*/, "", folder)
      if (folder == "wx" || folder == "gtk" || folder == "gdk" || folder == "X11") {
        if (top != "ui") { print file ":" line ": only ui/ may include the toolkit"; bad = 1 }
        next
      }
      if (folder == "testsupport") {
        # Tests and their helper headers only.
        if (file !~ /_(test|guitest|fuzz)[^\/]*\.(cpp|h)$/ && file !~ /_testing\.h$/) {
          print file ":" line ": only tests may include " target; bad = 1
        }
        next
      }
      if ((folder in rank) && rank[folder] > rank[top]) {
        print file ":" line ": " top "/ may not include " target " (a higher layer)"; bad = 1
      }
    }
    END {
      if (!bad) print "include layers: every include points down"
      exit bad
    }'
