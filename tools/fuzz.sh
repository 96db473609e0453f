#!/usr/bin/env bash
# Runs each fuzz target for the same bounded time over its seed corpus: the MIDI file reader,
# then the song file side (reading, line codec, directives, the built song).
# Usage: tools/fuzz.sh <fuzz build dir> [seconds per target, default 60]. Exits non-zero on a
# crash, leak, hang or sanitizer report; the input that caused it is left in
# <fuzz build dir>/fuzz-artifacts.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: tools/fuzz.sh <fuzz build dir> [seconds]}" && pwd)
seconds=${2:-${VORLANE_FUZZ_SECONDS:-60}}
mkdir -p "$build/fuzz-artifacts"

# run <target> <what it reads> <seed folder> [libFuzzer options...]
run() {
  local name=$1 what=$2 seeds=$3
  shift 3
  local target="$build/tests/fuzz/$name"
  [ -x "$target" ] || { echo "fuzz.sh: $target not built (configure with -DVORLANE_FUZZ=ON)" >&2; exit 2; }
  # New inputs go to a scratch copy so the kept seeds stay small.
  local work
  work=$(mktemp -d)
  cp "$seeds"/* "$work"/
  echo "fuzzing the $what for ${seconds}s"
  set +e
  "$target" "$work" "$@" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$build/fuzz-artifacts/$name-" -print_final_stats=1 2>&1 | tail -n 40
  local status=${PIPESTATUS[0]}
  set -e
  rm -rf "$work"
  if [ "$status" -ne 0 ]; then
    echo "fuzz.sh: the $what failed (status $status); see $build/fuzz-artifacts" >&2
    exit "$status"
  fi
  echo "fuzz.sh: no crash in the $what in ${seconds}s"
}

run fuzz_midifile "MIDI file reader" "$top/tests/fuzz/corpus" -dict="$top/tests/fuzz/midi.dict"
run fuzz_songfile "song file reader and song build" "$top/tests/fuzz/song-corpus" -dict="$top/tests/fuzz/song.dict"
