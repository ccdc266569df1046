#!/bin/sh
# Pause and focus in the real window under a virtual X server, played live
# with xdotool: Esc pauses and resumes, losing focus pauses and getting it
# back resumes, and P then Q quits from the pause. While paused the trace must
# not grow and the picture must be the dimmed one; afterwards the recording
# of the live keys, replayed headless, must give the very same trace. A second
# game is paused and sent SIGHUP: it must end with 129, its recording again
# replaying to its trace.
#   window_pause.sh GAME MEDIA_ROOT SCRATCH
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/window_test.sh"
start_window_test "$@"

cat > "$scratch/inside-x.sh" <<INSIDE
set -eu
. "$here/window_test.sh"
trace="$scratch/trace.jsonl"
lines() { trace_lines "\$trace"; }
fail() { echo "\$1" >&2; kill \$pid 2>/dev/null; exit 1; }
# Waits until the trace has at least \$1 lines.
reach() { wait_for_trace "\$trace" "\$1" \$pid; }
# The trace stands still for two seconds.
held() {
  sleep 1
  before=\$(lines)
  sleep 2
  after=\$(lines)
  [ "\$before" -eq "\$after" ] || fail "\$1: the game ran on from frame \$before to \$after"
  echo "\$1: held at frame \$before"
}
brightness() {
  import -window "\$window" "\$1"
  convert "\$1" -colorspace gray -format "%[fx:mean]" info:
}

SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy "$game" --media "$media" --seed 5 \
  --trace "\$trace" --record "$scratch/recording.txt" 2>"$scratch/window.err" &
pid=\$!
reach 60
window=\$(game_window \$pid)
root=\$(xwininfo -root | awk '/Window id/ { print \$4 }')
xdotool windowfocus --sync "\$window"
running=\$(brightness "$scratch/running.png")

# Live keys on the title and into the opening.
xdotool keydown z; sleep 0.3; xdotool keyup z
reach 140
xdotool key Escape
held "Esc"
paused=\$(brightness "$scratch/paused.png")
echo "brightness running \$running, paused \$paused"
awk -v r="\$running" -v p="\$paused" 'BEGIN { exit !(p < 0.7 * r) }' || fail "the paused picture is not dimmed"
xdotool keydown Right; sleep 0.2; xdotool keyup Right  # not taken while paused
xdotool key Escape
reach \$((\$(lines) + 30))

xdotool windowfocus "\$root"
held "focus lost"
xdotool windowfocus --sync "\$window"
reach \$((\$(lines) + 30))
xdotool keydown Shift_L; sleep 0.3; xdotool keyup Shift_L
reach \$((\$(lines) + 60))

xdotool key p
held "P"
xdotool key q
status=0
wait \$pid || status=\$?
echo "exit status after Q: \$status"
[ \$status -eq 0 ] || exit \$status

# A closed terminal (SIGHUP) while paused ends the game with 128 + 1, its
# trace and recording written up to the last frame.
trace="$scratch/hup-trace.jsonl"
SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy "$game" --media "$media" --seed 6 \
  --trace "\$trace" --record "$scratch/hup-recording.txt" 2>"$scratch/hup.err" &
pid=\$!
reach 60
window=\$(game_window \$pid)
xdotool windowfocus --sync "\$window"
xdotool key p
held "P before SIGHUP"
kill -HUP \$pid
status=0
wait \$pid || status=\$?
echo "exit status after SIGHUP while paused: \$status"
[ \$status -eq 129 ] || { cat "$scratch/hup.err" >&2; exit 1; }
INSIDE
run_under_x 1280x1024 "$scratch/inside-x.sh"

# The recording replays exactly: same frames, same randomness, same state.
# Up to the window's last present (the stories' own loops present too).
frames=$(tail -n 1 "$scratch/trace.jsonl" | sed 's/.*"present":\([0-9]*\).*/\1/')
"$game" --headless --media "$media" --seed 5 --input "$scratch/recording.txt" \
  --frames "$frames" --trace "$scratch/replay.jsonl"
cmp "$scratch/trace.jsonl" "$scratch/replay.jsonl"
echo "replay matches the window's $(wc -l < "$scratch/trace.jsonl") frames"

frames=$(tail -n 1 "$scratch/hup-trace.jsonl" | sed 's/.*"present":\([0-9]*\).*/\1/')
"$game" --headless --media "$media" --seed 6 --input "$scratch/hup-recording.txt" \
  --frames "$frames" --trace "$scratch/hup-replay.jsonl"
cmp "$scratch/hup-trace.jsonl" "$scratch/hup-replay.jsonl"
echo "replay matches the $(wc -l < "$scratch/hup-trace.jsonl") frames before SIGHUP"
