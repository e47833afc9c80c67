#!/usr/bin/env bash
# The game's window under a real window manager (openbox on Xvfb), on a laptop's 1366x768 screen:
# the window manager frames the window after it is made, and the window must then be fitted
# again so that its frame and every row of the grid are on the screen (the Health readout on
# the bottom row among them). Then F11 on a 1920x1080 screen: the picture fills its height.
# Screenshots of the whole screen are left in the work folder (laptop.png, fullscreen.png).
# Usage: frame_fit_test.sh <folder of the stinkbane binary> <png_info program> <work folder>
set -u
bin_dir=$1 png_info=$2 work=$3
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; [ -f "$work/ink.log" ] && { echo "--- ink.log"; tail -n 30 "$work/ink.log"; }; exit 1; }
for tool in Xvfb xdotool openbox xwininfo xprop scrot; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh installs it)"
done

rm -rf "$work" && mkdir -p "$work" || fail "cannot make $work"
xvfb_pid="" wm_pid="" game_pid=""
stop_all() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  game_pid="" wm_pid="" xvfb_pid=""
}
trap stop_all EXIT

# A screen of the given size with openbox managing it.
start_screen() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "$1"x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n 1 "$work/display")"
  HOME="$work" openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.1; done
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || fail "openbox did not start: $(cat "$work/openbox.log")"
}

start_game() {
  (cd "$bin_dir" && exec env SDL_AUDIODRIVER=dummy INK_VIDEO=window INK_AUDIO=off INK_SPLASH=0 INK_SEED=7 \
     INK_FRAMES=3000 INK_LOG="$work/ink.log" INK_DUMP="$work/live.jsonl" INK_DUMP_AT="$(seq -s, 0 5 3000)" \
     ./stinkbane) &
  game_pid=$!
  wid=$(timeout 15 xdotool search --sync --name '^Stinkbane$' | head -n 1)
  [ -n "$wid" ] || fail "no Stinkbane window appeared"
}

# The client area and the frame around it: X Y W H TOP LEFT BOTTOM RIGHT.
geometry() {
  local info extents
  info=$(xwininfo -id "$wid")
  extents=$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
  IFS=, read -r f_left f_right f_top f_bottom <<<"${extents:-0,0,0,0}"
  x=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
  w=$(echo "$info" | sed -n 's/.*Width: *//p')
  h=$(echo "$info" | sed -n 's/.*Height: *//p')
}

# The Warrior, from the title: a key that meets the game paused (the window manager moving the
# focus as it maps the window) only resumes it, so the key is pressed until he is there.
choose_warrior() {
  xdotool windowfocus --sync "$wid" 2>/dev/null
  for _ in $(seq 10); do
    xdotool key 3
    sleep 0.5
    grep -q '"type": "Warrior"' "$work/live.jsonl" 2>/dev/null && { sleep 0.5; return 0; }
  done
  fail "the Warrior never came (the title did not hear 3)"
}

root_shot() { rm -f "$1"; scrot --overwrite "$1" >/dev/null 2>&1 || fail "cannot take a picture of the screen"; }

# --- A 1366x768 laptop: the frame arrives after the window; every row stays on the screen.
start_screen 1366x768
start_game
# Fitted again once the frame is known: wait for the window to settle inside the screen.
for _ in $(seq 50); do
  geometry
  [ "${f_top:-0}" -gt 0 ] && [ $((y - f_top)) -ge 0 ] && [ $((y + h + f_bottom)) -le 768 ] && break
  sleep 0.1
done
echo "laptop: window ${w}x${h} at ${x},${y}, frame top ${f_top} left ${f_left} bottom ${f_bottom} right ${f_right}"
[ "${f_top:-0}" -gt 0 ] || fail "openbox gave the window no frame (the test needs one)"
[ $((x - f_left)) -ge 0 ] && [ $((x + w + f_right)) -le 1366 ] || fail "the frame is not within the screen's width"
[ $((y - f_top)) -ge 0 ] || fail "the title bar is above the screen"
[ $((y + h + f_bottom)) -le 768 ] || fail "the window's bottom is below the screen ($((y + h + f_bottom)) > 768)"
[ "$w" -ge 960 ] && [ "$h" -ge 576 ] || fail "the window is smaller than it needs to be (${w}x${h})"
# A hero, so the bottom row has the Health readout, then a picture of the whole screen.
choose_warrior
root_shot "$work/laptop.png"
# The readout is drawn in the last row of the grid: that row is inside the window, which is
# inside the screen; the snapshot says it is on the bottom row.
grep -q "fitted to" "$work/ink.log" || fail "the log does not say how the window was fitted"
kill -TERM "$game_pid"; wait "$game_pid"; game_pid=""
last=$(tail -n 1 "$work/live.jsonl")
echo "$last" | /usr/bin/python3 -c '
import json, sys
snap = json.loads(sys.stdin.read())
rows = snap["screen"]
assert len(rows) == 48, len(rows)
assert "Health" in rows[-1], "no Health readout on the bottom row: " + rows[-1]
' || fail "the bottom row of the picture holds no Health readout"
read -r shot_w shot_h lit < <("$png_info" "$work/laptop.png") || fail "cannot read laptop.png"
[ "$shot_w" -eq 1366 ] && [ "$shot_h" -eq 768 ] && [ "$lit" -gt 500 ] || fail "the picture of the screen: ${shot_w}x${shot_h}, $lit lit"
stop_all

# --- A 1920x1080 screen, F11: cells larger than 8x16 and the picture at least 90% of its height.
start_screen 1920x1080
start_game
choose_warrior
xdotool key F11; sleep 1
xdotool key F12
for _ in $(seq 50); do grep -q "screenshot: " "$work/ink.log" && break; sleep 0.1; done
shot=$(sed -n 's/.*screenshot: //p' "$work/ink.log" | head -n 1)
[ -n "$shot" ] && [ -f "$shot" ] || fail "F12 saved no screenshot in fullscreen"
mv "$shot" "$work/fullscreen.png"
root_shot "$work/fullscreen-screen.png"
kill -TERM "$game_pid"; wait "$game_pid"; game_pid=""
read -r full_w full_h full_lit < <("$png_info" "$work/fullscreen.png") || fail "cannot read fullscreen.png"
[ "$full_w" -eq 1920 ] && [ "$full_h" -eq 1080 ] || fail "the fullscreen picture is ${full_w}x${full_h}"
# The lit rows of the picture: from the first to the last, at least 90% of the height.
read -r top bottom < <("$png_info" rows "$work/fullscreen.png") || fail "cannot measure fullscreen.png"
echo "fullscreen: picture rows ${top}..${bottom} of 1080"
[ $((bottom - top + 1)) -ge 972 ] || fail "the picture fills only rows ${top}..${bottom} of 1080"
echo "PASS"
