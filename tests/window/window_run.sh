#!/bin/sh
# The window build under a virtual X server: plays a scripted run (title,
# opening, some play), is closed like a player closes it, must exit 0, and its
# picture of a frame must match the headless picture of the same frame.
#   window_run.sh GAME MEDIA_ROOT SCRATCH
set -eu
game=$1
media=$2
scratch=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$scratch" && mkdir -p "$scratch"

# From the title into play as every whole-game run starts (normal lives),
# then some steering with the fire key.
{ cat "$here/../support/title_into_play.txt"; printf '60 Z+UP\n60 Z+RIGHT\n'; } > "$scratch/run.txt"
shot=900      # a frame of play, some time after the steering
closeAt=650   # trace lines (main-loop frames) before the window is closed

SDL_RENDER_DRIVER=software "$game" --headless --media "$media" --seed 3 \
  --input "$scratch/run.txt" --frames 950 --screenshot "$shot:$scratch/headless.png"

cat > "$scratch/inside-x.sh" <<INSIDE
set -eu
SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy "$game" --media "$media" --seed 3 \
  --input "$scratch/run.txt" --trace "$scratch/trace.jsonl" \
  --screenshot "$shot:$scratch/window.png" 2>"$scratch/window.err" &
pid=\$!
waited=0
while [ "\$(cat "$scratch/trace.jsonl" 2>/dev/null | wc -l)" -lt $closeAt ]; do
  sleep 0.2
  waited=\$((waited + 1))
  if [ \$waited -gt 600 ] || ! kill -0 \$pid 2>/dev/null; then
    echo "the game did not reach frame $closeAt" >&2; kill \$pid 2>/dev/null; exit 1
  fi
done
window=\$(xdotool search --pid \$pid | head -n 1)
xwininfo -id "\$window" | grep -q "Width: 1024" || { echo "window is not 1024 wide" >&2; exit 1; }
python3 "$here/close_window.py" "\$window"
# How far the game was once the close had gone out: the helpers above may
# take seconds on a busy machine while the game plays on at 60 frames a second.
cat "$scratch/trace.jsonl" | wc -l > "$scratch/closed-at"
status=0
wait \$pid || status=\$?
echo "exit status \$status"
exit \$status
INSIDE
xvfb-run -a -s "-screen 0 1280x1024x24" sh "$scratch/inside-x.sh"

lines=$(wc -l < "$scratch/trace.jsonl")
closedAt=$(cat "$scratch/closed-at")
[ "$lines" -lt $((closedAt + 120)) ] ||
  { echo "the window did not close promptly ($lines frames, closed at $closedAt)"; exit 1; }
# Both pictures come from the same frame of the same replay: they differ only by
# rounding in the renderers.
error=$(compare -metric RMSE "$scratch/window.png" "$scratch/headless.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
echo "picture difference (RMSE, 0..1): $error"
awk -v e="$error" 'BEGIN { exit !(e < 0.02) }'
