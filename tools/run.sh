#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it (arguments go to the program,
# e.g. a song file to open).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/deps.sh"
cmake -S "$top" -B "$top/build" -G Ninja >/dev/null
cmake --build "$top/build" --target vorlane
exec "$top/build/src/app/vorlane" "$@"
