#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the normal build, every
# test again under AddressSanitizer and UndefinedBehaviorSanitizer, the engine under
# ThreadSanitizer, and a short fuzz run of the MIDI file reader and of the song file side.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$top/tools/deps.sh"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# Tests never need a sound card: the synth renders nowhere when audio can't open.
export VORLANE_AUDIO_DRIVER=${VORLANE_AUDIO_DRIVER:-none}

step() { printf '\n== %s\n' "$*"; }
# A CI machine keeps nothing after the run, and its disk may be short: each build folder goes
# as soon as its tests have passed. A developer's folders stay for the next incremental build.
done_with() { if [ "${CI:-}" = true ]; then rm -rf "$1"; fi; }

step "build and test"
cmake -S "$top" -B "$top/build" -G Ninja >/dev/null
cmake --build "$top/build" -j "$jobs"
ctest --test-dir "$top/build" --output-on-failure -j "$jobs" --timeout 300
done_with "$top/build"

step "everything under address and undefined-behaviour sanitizers"
cmake -S "$top" -B "$top/build-asan" -G Ninja -DVORLANE_BENCH=OFF \
  -DVORLANE_SANITIZE=address,undefined >/dev/null
cmake --build "$top/build-asan" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 \
LSAN_OPTIONS=suppressions="$top/tools/lsan.supp" \
  ctest --test-dir "$top/build-asan" --output-on-failure -j "$jobs" --timeout 600
done_with "$top/build-asan"

step "engine under thread sanitizer"
cmake -S "$top" -B "$top/build-tsan" -G Ninja -DVORLANE_WITH_QT=OFF -DVORLANE_BENCH=OFF \
  -DVORLANE_SANITIZE=thread >/dev/null
cmake --build "$top/build-tsan" -j "$jobs"
TSAN_OPTIONS="halt_on_error=1 suppressions=$top/tools/tsan.supp" \
  ctest --test-dir "$top/build-tsan" --output-on-failure -j "$jobs" --timeout 600 -L midi
done_with "$top/build-tsan"

if [ -x "$top/tools/fuzz.sh" ]; then
  step "fuzz the MIDI file reader and the song file side"
  CXX=clang++ cmake -S "$top" -B "$top/build-fuzz" -G Ninja -DVORLANE_WITH_QT=OFF -DVORLANE_BENCH=OFF \
    -DVORLANE_TESTS=OFF -DVORLANE_FUZZ=ON -DVORLANE_SANITIZE=address,undefined >/dev/null
  cmake --build "$top/build-fuzz" -j "$jobs"
  "$top/tools/fuzz.sh" "$top/build-fuzz"
  done_with "$top/build-fuzz"
fi
echo
echo "all test runs passed"
