# What the window tests share. Each test sources it with its arguments
#   GAME MEDIA_ROOT SCRATCH
# and so does the script each one runs under the virtual X server (after
# `here=FOLDER OF THIS FILE`).

# The test's arguments as game, media and scratch, the scratch folder emptied.
start_window_test() {
  game=$1
  media=$2
  scratch=$3
  rm -rf "$scratch" && mkdir -p "$scratch"
}

# Runs the shell script $2 (with the arguments after it) under a virtual X
# server whose screen is $1 pixels, as WIDTHxHEIGHT.
run_under_x() {
  screen=$1
  shift
  xvfb-run -a -s "-screen 0 ${screen}x24" sh "$@"
}

# The lines written so far to the trace $1 (0 before the game makes it).
trace_lines() {
  cat "$1" 2>/dev/null | wc -l
}

# Waits until the trace $1 has at least $2 lines while the game $3 runs. If
# the game ends first or two minutes pass, says so, with the game's standard
# error from the file $4 when given, stops the game and fails.
wait_for_trace() {
  waited=0
  while [ "$(trace_lines "$1")" -lt "$2" ]; do
    sleep 0.1
    waited=$((waited + 1))
    if [ $waited -gt 1200 ] || ! kill -0 "$3" 2>/dev/null; then
      echo "the game did not reach frame $2" >&2
      if [ -n "${4:-}" ]; then cat "$4" >&2; fi
      kill "$3" 2>/dev/null || true
      exit 1
    fi
  done
}

# The X window of the game $1.
game_window() {
  xdotool search --pid "$1" | head -n 1
}

# How far the picture $1 is from the picture $2 (RMSE, 0..1), empty when
# they cannot be compared.
picture_difference() {
  compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\))$/\1/p'
}

# Whether a picture difference is only the renderers' rounding: the pictures
# of one frame of one replay, drawn by two renderers.
only_rounding() {
  awk -v e="$1" 'BEGIN { exit !(e != "" && e + 0 < 0.02) }'
}
