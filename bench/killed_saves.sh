#!/bin/bash
# Kills saves of a 10,000-line song at random moments on every road a save can take and
# reports, per road, files that are neither the old nor the new song and files left behind.
# Both must be 0. The roads of other users' files need the superuser (they save as nobody).
#
#   bench/killed_saves.sh [BUILD_DIR] [TRIALS]     (defaults: build, 200)
set -euo pipefail
build=${1:-build}
trials=${2:-200}
driver="$build/bench/killed_saves"
[ -x "$driver" ] || { echo "no $driver: build with the benchmarks" >&2; exit 2; }
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
chmod 0755 "$work"
mkdir "$work/data"
chmod 0777 "$work/data"
export XDG_DATA_HOME="$work/data"
nobody=65534
status=0
run() { "$driver" --trials "$trials" "$@" || status=1; }

mkdir "$work/rename"
run --road "rename (unnamed temporary)" --file "$work/rename/song.vxl"

mkdir "$work/named"
run --road "rename (named temporary)" --file "$work/named/song.vxl" --named

mkdir "$work/hardlink"
: > "$work/hardlink/song.vxl"
ln "$work/hardlink/song.vxl" "$work/hardlink/other.vxl"
run --road "second hard link" --file "$work/hardlink/song.vxl"

mkdir "$work/folder"
: > "$work/folder/song.vxl"
if [ "$(id -u)" = 0 ]; then
    chown "$nobody:$nobody" "$work/folder/song.vxl"
    chmod 0555 "$work/folder"
    run --road "folder that takes no new file" --file "$work/folder/song.vxl" --user "$nobody"

    mkdir "$work/owner"
    chown "$nobody:$nobody" "$work/owner"
    : > "$work/owner/song.vxl"
    chmod 0666 "$work/owner/song.vxl"
    run --road "owner that cannot be kept" --file "$work/owner/song.vxl" --user "$nobody"
else
    chmod 0555 "$work/folder"
    run --road "folder that takes no new file" --file "$work/folder/song.vxl"
    echo "owner that cannot be kept: skipped (needs the superuser)"
fi
exit $status
