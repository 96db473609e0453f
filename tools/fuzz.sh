#!/usr/bin/env bash
# Runs the MIDI file reader's fuzz target for a bounded time over the seed corpus.
# Usage: tools/fuzz.sh <fuzz build dir> [seconds, default 60]. Exits non-zero on a crash, leak,
# hang or sanitizer report; the input that caused it is left in <fuzz build dir>/fuzz-artifacts.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: tools/fuzz.sh <fuzz build dir> [seconds]}" && pwd)
seconds=${2:-${VORLANE_FUZZ_SECONDS:-60}}
target="$build/tests/fuzz/fuzz_midifile"
[ -x "$target" ] || { echo "fuzz.sh: $target not built (configure with -DVORLANE_FUZZ=ON)" >&2; exit 2; }

# New inputs go to a scratch copy so the kept seeds stay small.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$top"/tests/fuzz/corpus/* "$work"/
mkdir -p "$build/fuzz-artifacts"

echo "fuzzing the MIDI file reader for ${seconds}s"
set +e
"$target" "$work" \
  -dict="$top/tests/fuzz/midi.dict" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -artifact_prefix="$build/fuzz-artifacts/" -print_final_stats=1 2>&1 | tail -n 40
status=${PIPESTATUS[0]}
set -e
if [ "$status" -ne 0 ]; then
  echo "fuzz.sh: the reader failed (status $status); see $build/fuzz-artifacts" >&2
  exit "$status"
fi
echo "fuzz.sh: no crash in ${seconds}s"
