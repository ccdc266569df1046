#!/bin/sh
# Keys of the player's choosing in the real window, played live with xdotool:
# with --keys, J decides on the title, Tab skips the opening, D and J steer and
# fire, K bombs and L slows; Esc no longer pauses and Return does; the default
# Z, X, arrows and Shift do nothing. The recording holds the logical keys, so
# that replayed headless with the default keys it gives the very same trace.
#   window_keys.sh GAME MEDIA_ROOT SCRATCH
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/window_test.sh"
start_window_test "$@"

keys="fire=J,bomb=K,slow=L,up=W,down=S,left=A,right=D,skip=Tab,pause=Return"

cat > "$scratch/inside-x.sh" <<INSIDE
set -eu
. "$here/window_test.sh"
trace="$scratch/trace.jsonl"
lines() { trace_lines "\$trace"; }
fail() { echo "\$1" >&2; kill \$pid 2>/dev/null; exit 1; }
reach() { wait_for_trace "\$trace" "\$1" \$pid "$scratch/window.err"; }
last() { tail -n 1 "\$trace"; }
# Waits up to 30 s for the last trace line to show scene \$1.
scene() {
  waited=0
  until last | grep -q "\"scene\":\$1,"; do
    sleep 0.1
    waited=\$((waited + 1))
    [ \$waited -lt 300 ] || fail "\$2: scene \$1 never came (\$(last | cut -c1-60))"
  done
  echo "\$2: scene \$1 at frame \$(lines)"
}
hold() { xdotool keydown "\$1"; sleep "\$2"; xdotool keyup "\$1"; }
field() { last | sed "s/.*\"\$1\":\\([-0-9.]*\\).*/\\1/"; }

SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy "$game" --media "$media" --seed 5 \
  --keys "$keys" --trace "\$trace" --record "$scratch/recording.txt" 2>"$scratch/window.err" &
pid=\$!
reach 200
window=\$(game_window \$pid)
xdotool windowfocus --sync "\$window"

# The default keys are no game keys now: the title stays.
hold z 0.3
hold Shift_L 0.3
reach \$((\$(lines) + 30))
last | grep -q '"scene":2,' || fail "Z or Shift left the title"
hold j 0.3
scene 1 "J decided"
hold Tab 0.3
scene 3 "Tab skipped the opening"
reach \$((\$(lines) + 200))   # the ship has slid in
x0=\$(field shipX)
xdotool keydown d keydown j; sleep 1; xdotool keyup j keyup d
reach \$((\$(lines) + 10))   # the release has reached the game
x1=\$(field shipX)
awk -v a="\$x0" -v b="\$x1" 'BEGIN { exit !(b > a + 30) }' || fail "D did not steer right (\$x0 to \$x1)"
echo "D steered the ship from x \$x0 to \$x1"
hold Right 0.5
x2=\$(field shipX)
awk -v a="\$x1" -v b="\$x2" 'BEGIN { exit !(b == a) }' || fail "Right still steers (\$x1 to \$x2)"
hold l 0.3
hold k 0.2
reach \$((\$(lines) + 30))

xdotool key Escape
reach \$((\$(lines) + 60))
echo "Esc did not pause"
xdotool key Return
sleep 1
before=\$(lines)
sleep 2
[ "\$before" -eq "\$(lines)" ] || fail "Return did not pause"
echo "Return paused at frame \$before"
xdotool key q
status=0
wait \$pid || status=\$?
echo "exit status after Q: \$status"
[ \$status -eq 0 ] || exit \$status
INSIDE
run_under_x 1280x1024 "$scratch/inside-x.sh"

# The chosen keys were recorded as the logical keys the game reads, and the
# letters they took hold no keys of their own.
for key in Z X SHIFT RIGHT; do
  grep -Eq "^[0-9]+ (.*\+)?$key(\+|$)" "$scratch/recording.txt" ||
    { echo "the recording holds no $key" >&2; exit 1; }
done
if grep -Eq "(^[0-9]+ |\+)(W|A|S|D|ESC|LEFT)(\+|$)" "$scratch/recording.txt"; then
  echo "the recording holds a key that no chosen key should" >&2
  exit 1
fi
frames=$(tail -n 1 "$scratch/trace.jsonl" | sed 's/.*"present":\([0-9]*\).*/\1/')
"$game" --headless --media "$media" --seed 5 --input "$scratch/recording.txt" \
  --frames "$frames" --trace "$scratch/replay.jsonl"
cmp "$scratch/trace.jsonl" "$scratch/replay.jsonl"
echo "replay with the default keys matches the window's $(wc -l < "$scratch/trace.jsonl") frames"
