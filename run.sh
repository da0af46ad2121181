#!/usr/bin/env bash
# Installs what is missing, builds, and starts Zentagra with the given arguments.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps
BUILD=${BUILD_DIR:-build}
# A configured tree configures itself again when a CMake file changed: configuring on every start only costs time.
[ -f "$BUILD/build.ninja" ] || cmake -S . -B "$BUILD" -G Ninja >/dev/null
cmake --build "$BUILD"
if [ ! -x "$BUILD/zentagra" ]; then
  echo "run.sh: the zentagra executable is not built yet" >&2
  exit 1
fi
exec "$BUILD/zentagra" "$@"
