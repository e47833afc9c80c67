#!/usr/bin/env bash
# The game over a slow link: a pseudo-terminal read at 16 KB/s (an ssh session on a 128 kbit/s
# line), 24-bit colour. The Warrior walks the forest for seven seconds, aiming and striking, then
# the game is paused for three. Checks that
#   - the game's frames go on at 30 a second (within 10 %), whatever the link takes;
#   - fewer frames are shown than the game draws: the ones the link cannot carry are dropped;
#   - once the link has caught up, the terminal shows the game's last screen, cell for cell.
# Usage: slow_link_test.sh <folder of the stinkbane binary> <slow_link> <screen_check> <work folder>
#        [bytes a second, 16384 by default: other speeds for docs/PERFORMANCE.md]
set -u
bin_dir=$1 slow_link=$2 screen_check=$3 work=$4 rate=${5:-16384}
fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/slow.log" ] && grep "terminal:" "$work/slow.log" >&2
  exit 1
}
rm -rf "$work" && mkdir -p "$work" || fail "cannot make $work"

frames=300
{
  echo "5 key press 3"
  echo "6 key release 3"
  # A square walked, the pointer going round the hero, a strike every half second.
  legs=(D S A W D S A)
  for i in "${!legs[@]}"; do
    echo "$((20 + 27 * i)) key press ${legs[$i]}"
    echo "$((47 + 27 * i)) key release ${legs[$i]}"
  done
  for f in $(seq 20 3 209); do
    awk -v f="$f" 'BEGIN { printf "%d mouse move %.1f %.1f\n", f, 80 + 40 * cos(f / 10), 24 + 15 * sin(f / 10) }'
    if [ $((f % 15)) -eq 2 ]; then
      awk -v f="$f" 'BEGIN { printf "%d mouse press left %.1f %.1f\n", f, 80 + 40 * cos(f / 10), 24 + 15 * sin(f / 10) }'
      awk -v f="$((f + 1))" 'BEGIN { printf "%d mouse release left %.1f %.1f\n", f, 80 + 40 * cos((f - 1) / 10), 24 + 15 * sin((f - 1) / 10) }'
    fi
  done
  echo "210 key press F10"
  echo "211 key release F10"
} | sort -n -s -k1,1 >"$work/walk.input"

(cd "$bin_dir" && "$slow_link" "$rate" 170 52 "$work/capture.txt" \
   env TERM=xterm-256color COLORTERM=truecolor INK_VIDEO=terminal INK_AUDIO=off INK_SPLASH=0 INK_SEED=7 \
       INK_FRAMES=$frames INK_INPUT="$work/walk.input" INK_LOG="$work/slow.log" INK_DUMP="$work/slow.jsonl" \
       ./stinkbane) >"$work/link.out" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "the game ended with status $status: $(cat "$work/link.out")"
grep -q "never left" "$work/link.out" && fail "the game did not leave the alternate screen"
shown=$(sed -n 's/^frames shown \([0-9]*\)$/\1/p' "$work/link.out")

line=$(grep -o "terminal: [0-9]* frames in .*" "$work/slow.log") || fail "no closing line in the log"
read -r game seconds rate painted unchanged dropped mean p95 < <(sed -E \
  's/terminal: ([0-9]+) frames in ([0-9.]+) s \(([0-9.]+) a second\): ([0-9]+) painted \(([0-9]+) of them unchanged\), ([0-9]+) dropped.*mean ([0-9]+), median [0-9]+, p95 ([0-9]+).*/\1 \2 \3 \4 \5 \6 \7 \8/' \
  <<<"$line")
echo "game: $game frames in $seconds s ($rate a second); painted $painted ($unchanged unchanged), dropped $dropped;" \
  "frames shown $shown; a painted frame: mean $mean, p95 $p95 bytes"
[ "$game" -eq "$frames" ] || fail "the game drew $game frames, not $frames"
awk -v r="$rate" 'BEGIN { exit !(r >= 27 && r <= 33) }' || fail "the game ran at $rate frames a second, not 30"
[ "$shown" -lt $((painted - unchanged + 1)) ] || fail "$shown frames shown, more than the $painted painted"
if [ "$rate" -le 16384 ]; then
  [ "$dropped" -gt 30 ] || fail "only $dropped frames dropped: the link should not carry them all"
  [ "$shown" -lt $((frames * 2 / 3)) ] || fail "$shown frames shown of $frames: the link carried too many"
fi

last=$(tail -n 1 "$work/slow.jsonl" | grep -o '"frame": [0-9]*' | grep -o '[0-9]*$')
out=$("$screen_check" "$work/slow.jsonl" "$work/capture.txt" 5 2 "$last") ||
  fail "the terminal does not show the game's last screen: $out"
echo "the terminal shows the game's last screen: $out"
grep -q '"type": "Warrior"' "$work/slow.jsonl" || fail "the Warrior was not chosen"
echo "PASS"
