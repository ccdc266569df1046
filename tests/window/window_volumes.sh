#!/bin/sh
# The music and effect volumes in the window's mixer output: SDL's disk audio
# driver writes the mix to a file (16-bit stereo at 44.1 kHz). A scripted
# title (its tune, and the cursor's effect as the menu is moved) is played
# with a table of levels and the loudness measured against full volume; then
# a live game is paused, its music turned down to 0 and its effects up from
# 0 with the pause screen's keys, and after the pause only the effects sound.
#   window_volumes.sh GAME MEDIA_ROOT SCRATCH
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/window_test.sh"
start_window_test "$@"

# The title's tune from its first frame; the menu moved down and up every
# 20 frames from 3 s on, each move one cursor effect.
{
  echo "180 -"
  i=0
  while [ $i -lt 8 ]; do printf '3 DOWN\n17 -\n3 UP\n17 -\n'; i=$((i + 1)); done
  echo "60 -"
} > "$scratch/title.txt"

# RMS of the samples of the mix file $1 from byte $2 to byte $3 (the end when
# empty), on the 16-bit scale.
cat > "$scratch/rms.py" <<'PY'
import array, math, sys
data = open(sys.argv[1], 'rb').read()
start = int(sys.argv[2]) & ~3
end = int(sys.argv[3]) & ~3 if len(sys.argv) > 3 and sys.argv[3] else len(data) & ~3
samples = array.array('h', data[start:end])
if sys.byteorder == 'big':
    samples.byteswap()
print('%.3f' % (math.sqrt(sum(s * s for s in samples) / len(samples)) if samples else 0.0))
PY
rms() { python3 "$scratch/rms.py" "$@"; }

cat > "$scratch/table.sh" <<INSIDE
set -eu
. "$here/window_test.sh"
# One scripted title with the levels given; its mix is $scratch/NAME.raw.
play() {
  name=\$1
  shift
  SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$scratch/\$name.raw" \
    "$game" --media "$media" --seed 1 --input "$scratch/title.txt" --frames 560 "\$@" \
    2>"$scratch/\$name.err" || { cat "$scratch/\$name.err" >&2; exit 1; }
}
play music-full --music-volume 100 --effects-volume 0
play music-half --music-volume 50 --effects-volume 0
play music-half-overall --volume 50 --effects-volume 0
play effects-full --music-volume 0 --effects-volume 100
play effects-half --music-volume 0 --effects-volume 50
play silent --music-volume 0 --effects-volume 0
INSIDE
run_under_x 1280x1024 "$scratch/table.sh"

# The tune over seconds 1 to 3 of the mix, before any effect; the effects over
# the whole mix (the music silent).
second=176400
fail() { echo "$1" >&2; exit 1; }
ratio_near() {  # $1 / $2 within 0.1 of $3
  awk -v a="$1" -v b="$2" -v r="$3" 'BEGIN { exit !(b > 0 && a / b > r - 0.1 && a / b < r + 0.1) }'
}
musicFull=$(rms "$scratch/music-full.raw" $second $((3 * second)))
musicHalf=$(rms "$scratch/music-half.raw" $second $((3 * second)))
musicOverall=$(rms "$scratch/music-half-overall.raw" $second $((3 * second)))
effectsFull=$(rms "$scratch/effects-full.raw" 0)
effectsHalf=$(rms "$scratch/effects-half.raw" 0)
effectsEarly=$(rms "$scratch/effects-full.raw" 0 $((3 * second)))
silent=$(rms "$scratch/silent.raw" 0)
echo "music RMS: full $musicFull, --music-volume 50 $musicHalf, --volume 50 $musicOverall"
echo "effects RMS: full $effectsFull (before the first $effectsEarly), --effects-volume 50 $effectsHalf"
echo "both at 0: RMS $silent"
awk -v m="$musicFull" -v e="$effectsFull" 'BEGIN { exit !(m > 300 && e > 100) }' ||
  fail "the tune or the effects are not heard at full volume"
ratio_near "$musicHalf" "$musicFull" 0.5 || fail "--music-volume 50 is not half the tune"
ratio_near "$musicOverall" "$musicFull" 0.5 || fail "--volume 50 is not half the tune"
ratio_near "$effectsHalf" "$effectsFull" 0.5 || fail "--effects-volume 50 is not half the effects"
[ "$effectsEarly" = "0.000" ] || fail "--music-volume 0 still plays the tune"
[ "$silent" = "0.000" ] || fail "both volumes at 0 are not silent"

# Live: full music and no effects, then on the pause screen (Esc) Left ten
# times takes the music to 0, Down chooses the effects and Right ten times
# takes them to 100.
cat > "$scratch/live.sh" <<INSIDE
set -eu
. "$here/window_test.sh"
trace="$scratch/live.jsonl"
mix="$scratch/live.raw"
fail() { echo "\$1" >&2; kill \$pid 2>/dev/null; exit 1; }
at() { stat -c %s "\$mix"; }
# The title's menu down and up four times; each held for some frames, as the
# game reads held keys once a frame.
menu() {
  n=0
  while [ \$n -lt 4 ]; do
    for key in Down Up; do xdotool keydown \$key; sleep 0.1; xdotool keyup \$key; sleep 0.15; done
    n=\$((n + 1))
  done
}
SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="\$mix" "$game" \
  --media "$media" --seed 1 --effects-volume 0 --trace "\$trace" 2>"$scratch/live.err" &
pid=\$!
wait_for_trace "\$trace" 200 \$pid "$scratch/live.err"
window=\$(game_window \$pid)
xdotool windowfocus --sync "\$window"
a=\$(at); menu; b=\$(at)
xdotool key Escape
sleep 0.5
n=0
while [ \$n -lt 10 ]; do xdotool key Left; n=\$((n + 1)); done
xdotool key Down
n=0
while [ \$n -lt 10 ]; do xdotool key Right; n=\$((n + 1)); done
sleep 0.5
xdotool key Escape
sleep 1
c=\$(at); sleep 2; d=\$(at)
menu; sleep 1; e=\$(at)
echo "\$a \$b \$c \$d \$e" > "$scratch/live-marks"
xdotool key Escape
sleep 0.5
xdotool key q
wait \$pid
INSIDE
run_under_x 1280x1024 "$scratch/live.sh"
set -- $(cat "$scratch/live-marks")
before=$(rms "$scratch/live.raw" "$1" "$2")
quiet=$(rms "$scratch/live.raw" "$3" "$4")
after=$(rms "$scratch/live.raw" "$4" "$5")
echo "live RMS: before the pause (music 100, effects 0) $before," \
  "after it without effects $quiet, with the menu's effects $after"
awk -v b="$before" 'BEGIN { exit !(b > 300) }' || fail "the tune is not heard before the pause"
[ "$quiet" = "0.000" ] || fail "the music still sounds after the pause turned it to 0"
awk -v a="$after" 'BEGIN { exit !(a > 50) }' || fail "the effects are not heard after the pause turned them up"
