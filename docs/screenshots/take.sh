#!/usr/bin/env bash
# Takes the README's screenshots from the real window under Xvfb: the title, then each area
# (F6 clears an area; its banner shows for five seconds before the next one is built), the
# boss fight with the arrow toward the king; then a replayed fight in slow motion for a struck
# skunk's flash and a killed one's burst. Each picture is saved by the window's own F12 key and
# scaled to 960 pixels wide.
# Usage: docs/screenshots/take.sh [game binary]   (default: build/bin/stinkbane)
# Needs Xvfb, xdotool and ImageMagick's convert.
set -euo pipefail
cd "$(dirname "$0")/../.."
game=$(realpath "${1:-build/bin/stinkbane}")
out=$(realpath docs/screenshots)
work=$(mktemp -d)
xvfb=""
cleanup() {
  # The game first, so that it does not lose its display while drawing.
  [ -n "${pid:-}" ] && { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; }
  [ -n "$xvfb" ] && { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; }
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"

# launch <env assignments...>: the game in its own window, focused.
launch() {
  rm -f "$work/ink.log"
  (cd "$work" && exec env INK_VIDEO=window INK_AUDIO=off INK_SPLASH=0 "$@" "$game") &
  pid=$!
  wid=$(timeout 15 xdotool search --sync --name '^Stinkbane$' | head -n 1)
  xdotool windowfocus --sync "$wid"
  eval "$(xdotool getwindowgeometry --shell "$wid")"   # WIDTH, HEIGHT
}
quit() { kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""; }
# frame <n>: waits until the game has played frame n (each log line starts with its frame).
frame() {
  for _ in $(seq 600); do
    [ "$(tail -n 1 "$work/ink.log" 2>/dev/null | awk '{print $1+0}')" -ge "$1" ] && return
    sleep 0.05
  done
}

launch INK_SEED=11

# shot <name>: F12, wait for the log to name the picture, scale it into docs/screenshots/.
shot() {
  local before
  before=$(grep -c "screenshot: " "$work/ink.log" || true)
  xdotool key F12
  for _ in $(seq 50); do
    [ "$(grep -c "screenshot: " "$work/ink.log" || true)" -gt "$before" ] && break
    sleep 0.1
  done
  local png
  png=$(sed -n 's/.*screenshot: //p' "$work/ink.log" | tail -n 1)
  convert "$png" -resize 960x -strip "$out/$1.png"
  [ -n "${KEEP:-}" ] && cp "$png" "$KEEP/$1.png"
  echo "docs/screenshots/$1.png"
}
walk() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }
# The pointer on the middle of the view, a little right of the hero: the aiming mark shows.
aim() { xdotool mousemove --window "$wid" $((WIDTH / 2 + WIDTH / 10)) $((HEIGHT / 2)); }

sleep 1
shot title
xdotool key 3            # the Warrior
sleep 1; walk d 1.5; aim; sleep 0.5
shot forest
for area in desert swamp perculia; do
  xdotool key F6          # clears the area: its banner, then the next area
  sleep 6.5; walk a 1; aim; sleep 0.5
  shot "$area"
done
# The skunk king waits in the north-east, out of sight: an arrow at the edge points the way.
xdotool key F6
sleep 6; aim; sleep 0.3
shot boss-arrow
# Walk to him, and meet him with a whirlwind.
walk d 8; walk w 1; sleep 2; aim; xdotool click 3; sleep 1
shot boss
quit

# A replayed fight at an eighth of the speed: the Warrior's first strike lands at frame 46 (the
# skunk flashes white), the second at 62 kills it (it bursts into its own colours).
launch INK_SEED=7 INK_FRAME_MS=264 INK_INPUT="$PWD/tests/replays/warrior-forest-strike.script"
frame 46; shot hit
frame 64; shot burst
quit
