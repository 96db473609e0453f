#!/usr/bin/env bash
# Start-up benchmark of the program under a virtual X server: the time from the start of the
# process to a shown main window, the resident memory once it is up, and the time to open a
# song of 10,000 lines from the command line. Each figure is the median of several runs and
# is checked against its budget (150 ms, 80 MB, 0.3 s); the exit status is 1 when one is over.
#   bench/startup.sh [path to vorlane] [runs]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$top/build/src/app/vorlane}
runs=${2:-5}
[ -x "$exe" ] || { echo "no program at $exe (build it first)" >&2; exit 2; }
command -v xvfb-run >/dev/null && command -v xwininfo >/dev/null ||
  { echo "needs xvfb-run and xwininfo (packages xvfb, x11-utils)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A song of 10,000 lines: chords, rests and directives as a user writes them.
awk 'BEGIN {
  printf "*ZSIGLOWERZ: 4\r\n*ZSIGUPPERZ: 4\r\n*ZTEMPOZ: 120\r\n*ZPATCHNAMEZ: Acoustic Guitar (steel)\r\n"
  printf "*ZPATCHZ: 25\r\n*ZTUNINGZ: 242445434139\r\n"
  for (i = 0; i < 9994; i++) {
    if (i % 50 == 0) printf "*VOLUME %d\r\n", 60 + i % 60
    else if (i % 17 == 0) printf "Rest , x, x, x, x, E\r\n"
    else printf "G, %d, %d, %d, x, %s\r\n", i % 5, (i + 2) % 7, (i + 3) % 4, (i % 3 ? "S" : "Q")
  }
}' > "$work/big.vxl"

cat > "$work/run.sh" <<'INNER'
#!/usr/bin/env bash
# Runs inside the virtual X server: one start, timed until the window with `title` is viewable.
set -euo pipefail
exe=$1 title=$2 song=${3:-}
now() { date +%s%N; }
viewable() { xwininfo -name "$title" 2>/dev/null | grep -q 'IsViewable'; }
start=$(now)
if [ -n "$song" ]; then "$exe" "$song" >/dev/null 2>&1 & else "$exe" >/dev/null 2>&1 & fi
pid=$!
until viewable; do
  kill -0 "$pid" 2>/dev/null || { echo "the program ended before its window showed" >&2; exit 1; }
  if [ $(( ($(now) - start) / 1000000 )) -gt 20000 ]; then echo "no window after 20 s" >&2; kill "$pid"; exit 1; fi
  sleep 0.002
done
shown=$(( ($(now) - start) / 1000000 ))
# Resident memory once the start-up has settled (the synth's sound font loaded).
sleep 1
rss=$(awk '/^VmRSS/ { print int($2 / 1024) }' "/proc/$pid/status")
kill "$pid"; wait "$pid" 2>/dev/null || true
echo "$shown $rss"
INNER
chmod +x "$work/run.sh"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

export XDG_CONFIG_HOME="$work/config"
export HOME="$work/home"
mkdir -p "$HOME/Documents" "$XDG_CONFIG_HOME"
xrun() { xvfb-run -a -s "-screen 0 1280x1024x24" "$work/run.sh" "$@"; }

xrun "$exe" "Vorlane Mandolin  -  Untitled.vxl" >/dev/null  # warms the caches; killed, it writes no settings, so every run starts from the defaults
: > "$work/empty" ; : > "$work/song"
for ((i = 0; i < runs; i++)); do
  xrun "$exe" "Vorlane Mandolin  -  Untitled.vxl" >> "$work/empty"
  xrun "$exe" "Vorlane Mandolin  -  big.vxl" "$work/big.vxl" >> "$work/song"
done
shown=$(cut -d' ' -f1 "$work/empty" | median)
rss=$(cut -d' ' -f2 "$work/empty" | median)
with_song=$(cut -d' ' -f1 "$work/song" | median)
open=$(( with_song - shown ))
[ "$open" -lt 0 ] && open=0

status=0
check() { # name value budget unit
  local mark=ok
  [ "$2" -le "$3" ] || { mark=OVER; status=1; }
  printf '%-34s %6d %s  (budget %d %s)  %s\n' "$1" "$2" "$4" "$3" "$4" "$mark"
}
echo "median of $runs runs, $(basename "$exe"), audio driver ${VORLANE_AUDIO_DRIVER:-default}"
check "start to shown window" "$shown" 150 ms
check "resident memory after start-up" "$rss" 80 MB
check "open a 10,000-line song" "$open" 300 ms
exit $status
