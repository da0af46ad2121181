#!/usr/bin/env bash
# Installs what is missing, builds the program (not its tests), and starts Zentagra with the given arguments.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps
BUILD=${BUILD_DIR:-build}
tools/configure-build "$BUILD"
cmake --build "$BUILD" --target program
if [ ! -x "$BUILD/zentagra" ]; then
  echo "run.sh: the zentagra executable is not built yet" >&2
  exit 1
fi
exec "$BUILD/zentagra" "$@"
