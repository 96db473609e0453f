#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/deps.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORLANE_TESTS=OFF -DVORLANE_BENCH=OFF >/dev/null
cmake --build "$top/build"
if [ -x "$top/build/src/app/vorlane" ]; then
  exec "$top/build/src/app/vorlane" "$@"
fi
echo "Built the engine and the song model; the main window is not there yet."
