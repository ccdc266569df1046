#!/bin/sh
# The window at sizes other than the game's own 1024 x 768, under a virtual X
# server: scaled by a whole and by a fractional multiple and in full screen.
# The screen must be drawn the same way every frame at every size: pictures
# of consecutive frames of play, kept at 1024 x 768 whatever the window's
# size, must each match the headless picture of the same frame, and the
# window must have the size asked for.
#   window_sizes.sh GAME MEDIA_ROOT SCRATCH
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/window_test.sh"
start_window_test "$@"

# Renderer (empty: the one the game picks), window options, and the window's
# width on the 2560 x 1600 screen. In full screen SDL draws for the whole
# screen, letterboxed, but with no window manager (as under xvfb-run) nothing
# resizes the X window, so its width says nothing there.
sizes='software|--scale 2|2048
software|--scale 1.5|1536
software|--fullscreen|
|--fullscreen|'
frames="600 601 602"   # consecutive frames of play
last=603

# From the title into play as every whole-game run starts (normal lives),
# then some steering with the fire key.
{ cat "$here/../support/title_into_play.txt"; printf '60 Z+UP\n60 Z+RIGHT\n'; } > "$scratch/run.txt"

mkdir -p "$scratch/headless"
set --
for frame in $frames; do set -- "$@" --screenshot "$frame:$scratch/headless/$frame.png"; done
SDL_RENDER_DRIVER=software "$game" --headless --media "$media" --seed 3 \
  --input "$scratch/run.txt" --frames $last "$@"

# One game in a window: $1 renderer, $2 window options, $3 folder.
cat > "$scratch/inside-x.sh" <<INSIDE
set -eu
. "$here/window_test.sh"
if [ -n "\$1" ]; then export SDL_RENDER_DRIVER="\$1"; else unset SDL_RENDER_DRIVER; fi
folder=\$3
set -- \$2
for frame in $frames; do set -- "\$@" --screenshot "\$frame:\$folder/\$frame.png"; done
SDL_AUDIODRIVER=dummy "$game" --media "$media" --seed 3 --input "$scratch/run.txt" \
  --frames $last --trace "\$folder/trace.jsonl" "\$@" 2>"\$folder/window.err" &
pid=\$!
wait_for_trace "\$folder/trace.jsonl" 60 \$pid "\$folder/window.err"
window=\$(game_window \$pid)
xwininfo -id "\$window" | sed -n 's/^ *Width: *//p' > "\$folder/width"
status=0
wait \$pid || status=\$?
[ \$status -eq 0 ] || { echo "exit status \$status" >&2; cat "\$folder/window.err" >&2; }
exit \$status
INSIDE

failed=0
row=0
while IFS='|' read -r renderer options width; do
  row=$((row + 1))
  dir="$scratch/row$row"
  mkdir -p "$dir"
  name="${renderer:-default renderer} $options"
  if ! run_under_x 2560x1600 "$scratch/inside-x.sh" "$renderer" "$options" "$dir" </dev/null; then
    echo "$name: the game failed"
    failed=1
    continue
  fi
  shown=$(cat "$dir/width")
  if [ -n "$width" ] && [ "$shown" != "$width" ]; then
    echo "$name: the window is $shown wide, not $width"
    failed=1
  fi
  for frame in $frames; do
    size=$(identify -format '%wx%h' "$dir/$frame.png" 2>/dev/null || echo none)
    if [ "$size" != 1024x768 ]; then
      echo "$name: the picture of frame $frame is $size, not 1024x768"
      failed=1
      continue
    fi
    # The same frame of the same replay: the pictures differ only by rounding
    # in the renderers, as at the game's own size.
    error=$(picture_difference "$dir/$frame.png" "$scratch/headless/$frame.png")
    echo "$name: frame $frame differs from headless by $error (RMSE, 0..1)"
    if ! only_rounding "$error"; then
      echo "$name: frame $frame does not match the headless picture"
      failed=1
    fi
  done
done <<EOF
$sizes
EOF
exit $failed
