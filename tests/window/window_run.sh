#!/bin/sh
# The window build under a virtual X server: plays a scripted run (title,
# opening, some play), is closed like a player closes it, must exit 0, and its
# picture of a frame must match the headless picture of the same frame. Its
# class and icon are those the desktop entry expects.
#   window_run.sh GAME MEDIA_ROOT SCRATCH
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/window_test.sh"
start_window_test "$@"

# From the title into play as every whole-game run starts (normal lives),
# then some steering with the fire key.
{ cat "$here/../support/title_into_play.txt"; printf '60 Z+UP\n60 Z+RIGHT\n'; } > "$scratch/run.txt"
shot=900      # a frame of play, some time after the steering
closeAt=650   # trace lines (main-loop frames) before the window is closed

SDL_RENDER_DRIVER=software "$game" --headless --media "$media" --seed 3 \
  --input "$scratch/run.txt" --frames 950 --screenshot "$shot:$scratch/headless.png"

desktop=$here/../../packaging/io.github.chromacanon.ChromaCanon.desktop
startupClass=$(sed -n 's/^StartupWMClass=//p' "$desktop")

cat > "$scratch/inside-x.sh" <<INSIDE
set -eu
. "$here/window_test.sh"
SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy "$game" --media "$media" --seed 3 \
  --input "$scratch/run.txt" --trace "$scratch/trace.jsonl" \
  --screenshot "$shot:$scratch/window.png" 2>"$scratch/window.err" &
pid=\$!
wait_for_trace "$scratch/trace.jsonl" $closeAt \$pid
window=\$(game_window \$pid)
xwininfo -id "\$window" | grep -q "Width: 1024" || { echo "window is not 1024 wide" >&2; exit 1; }
# The desktop ties the window to its launcher by the class and shows the
# window's own icon: the class is the desktop entry's StartupWMClass, and the
# icon the 64-pixel picture of the media.
class=\$(xprop -id "\$window" WM_CLASS | sed -n 's/.*= "\([^"]*\)", "\([^"]*\)"/\2/p')
[ "\$class" = "$startupClass" ] ||
  { echo "window class '\$class', the desktop entry's '$startupClass'" >&2; exit 1; }
xprop -id "\$window" -notype 32c _NET_WM_ICON | grep -q "_NET_WM_ICON = 64, 64," ||
  { echo "the window has no 64-pixel icon" >&2; exit 1; }
python3 "$here/close_window.py" "\$window"
# How far the game was once the close had gone out: the helpers above may
# take seconds on a busy machine while the game plays on at 60 frames a second.
trace_lines "$scratch/trace.jsonl" > "$scratch/closed-at"
status=0
wait \$pid || status=\$?
echo "exit status \$status"
exit \$status
INSIDE
run_under_x 1280x1024 "$scratch/inside-x.sh"

lines=$(wc -l < "$scratch/trace.jsonl")
closedAt=$(cat "$scratch/closed-at")
[ "$lines" -lt $((closedAt + 120)) ] ||
  { echo "the window did not close promptly ($lines frames, closed at $closedAt)"; exit 1; }
# Both pictures come from the same frame of the same replay: they differ only by
# rounding in the renderers.
error=$(picture_difference "$scratch/window.png" "$scratch/headless.png")
echo "picture difference (RMSE, 0..1): $error"
only_rounding "$error"
