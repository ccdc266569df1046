#!/bin/sh
# The largest --scale on a small screen: the window must fit the 1280 x 1024
# screen of a virtual X server instead of asking for 8192 x 6144 pixels, and
# the game must stay within a memory bound (its peak resident size by the
# title) and close when asked.
#   window_scale.sh GAME MEDIA_ROOT SCRATCH
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/window_test.sh"
start_window_test "$@"

cat > "$scratch/inside-x.sh" <<INSIDE
set -eu
. "$here/window_test.sh"
SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
  "$game" --media "$media" --scale 8 --trace "$scratch/trace.jsonl" 2>"$scratch/window.err" &
pid=\$!
wait_for_trace "$scratch/trace.jsonl" 30 \$pid "$scratch/window.err"  # the title
window=\$(game_window \$pid)
xwininfo -id "\$window" > "$scratch/window.txt"
sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' /proc/\$pid/status > "$scratch/peak-kb"
python3 "$here/close_window.py" "\$window"
status=0
wait \$pid || status=\$?
exit \$status
INSIDE
run_under_x 1280x1024 "$scratch/inside-x.sh"

width=$(sed -n 's/^ *Width: *//p' "$scratch/window.txt")
height=$(sed -n 's/^ *Height: *//p' "$scratch/window.txt")
peak=$(cat "$scratch/peak-kb")
echo "window ${width} x ${height} on a 1280 x 1024 screen; peak memory ${peak} KB"
[ "$width" -le 1280 ] && [ "$height" -le 1024 ] || { echo "the window is larger than the screen"; exit 1; }
[ "$width" -ge 1024 ] || { echo "--scale 8 should give at least the game's own size"; exit 1; }
[ "$peak" -lt 409600 ] || { echo "more than 400 MB"; exit 1; }
