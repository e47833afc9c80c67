#!/usr/bin/env bash
# The game in a real X window (Xvfb), driven with xdotool like a player: keys, pointer moves,
# clicks, the pause key, then F12 for a screenshot, F9 to mute, and F11 to fullscreen and back
# with a screenshot each way (there is no window manager); SIGTERM stops the run (status 143,
# its last frame snapshotted and marked "interrupted"). Then checks that:
#   - the recording (INK_RECORD) holds the keys and the pointer positions in view cells,
#   - replaying that recording headless reaches the same last snapshot,
#   - the window on the screen shows the very picture of the screenshot (what the game's frames
#     of a few changed cells sent it adds up to the whole),
#   - the screenshot is the window's size and not blank; in fullscreen it is the screen's size
#     with the same picture in the middle, and back in the window it is the first one again,
#   - the window's keys (F9, F11, F12) did their work and were not recorded.
# Usage: window_test.sh <folder of the stinkbane binary> <png_info program> <work folder>
set -u
bin_dir=$1 png_info=$2 work=$3
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; [ -f "$work/ink.log" ] && { echo "--- ink.log"; tail -n 30 "$work/ink.log"; }; exit 1; }
command -v Xvfb >/dev/null || skip "Xvfb is not installed (scripts/install-deps.sh installs it)"
command -v xdotool >/dev/null || skip "xdotool is not installed (scripts/install-deps.sh installs it)"

rm -rf "$work" && mkdir -p "$work" || fail "cannot make $work"
xvfb_pid="" game_pid="" shot="" shots=()
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  [ -n "$shot" ] && rm -f "$shot" "${shots[@]}"
  wait 2>/dev/null
}
trap cleanup EXIT

# A display of our own: Xvfb picks a free number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"
echo "Xvfb on $DISPLAY"

# A build with the address sanitizer checks for leaks at exit, and the system's libraries
# behind a real X window keep some of theirs: D-Bus's are suppressed by name (the file lists
# third-party leaks only); the GL driver's cannot be named once it is unloaded, so such a build
# runs the live game in the software renderer with no GL driver at all. Other builds use the
# renderer SDL picks, as a player's would.
live_env=()
if grep -qa __asan_init "$bin_dir/stinkbane"; then
  live_env=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
            "LSAN_OPTIONS=suppressions=$(cd "$(dirname "$0")/.." && pwd)/lsan-third-party.supp")
fi

# The game, from the folder it runs from, paced at its normal frame time.
(cd "$bin_dir" && exec env "${live_env[@]}" SDL_AUDIODRIVER=dummy INK_VIDEO=window INK_AUDIO=on INK_SPLASH=0 INK_SEED=7 INK_FRAMES=3000 \
   INK_RECORD="$work/record.txt" INK_DUMP="$work/live.jsonl" INK_LOG="$work/ink.log" ./stinkbane) &
game_pid=$!
wid=$(timeout 15 xdotool search --sync --name '^Stinkbane$' | head -n 1)
[ -n "$wid" ] || fail "no Stinkbane window appeared"
xdotool windowfocus --sync "$wid" || fail "cannot focus the window"
eval "$(xdotool getwindowgeometry --shell "$wid")"   # WIDTH, HEIGHT
cell_w=$((WIDTH / 160)) cell_h=$((HEIGHT / 48))
echo "window ${WIDTH}x${HEIGHT}, cells ${cell_w}x${cell_h} pixels"
[ "$cell_w" -gt 0 ] && [ "$cell_h" -gt 0 ] || fail "the window is smaller than the grid"
# The pixel at the middle of view cell (col, row): the window is the grid at a whole scale.
at() { echo $(($1 * cell_w + cell_w / 2)) $(($2 * cell_h + cell_h / 2)); }

sleep 0.5
xdotool keydown w; sleep 0.3; xdotool keyup w
xdotool key a s d
xdotool key 1 KP_3
xdotool mousemove --window "$wid" $(at 10 5); sleep 0.2
xdotool mousemove --window "$wid" $(at 20 8); sleep 0.1; xdotool click 1; sleep 0.2
xdotool mousemove --window "$wid" $(at 30 12); sleep 0.1; xdotool click 3; sleep 0.2
xdotool key F10; sleep 0.3      # the pause notice, so the picture has something on it
# What the X server shows now, paused: the same picture as the screenshot below.
if command -v scrot >/dev/null; then scrot --overwrite "$work/screen.png" >/dev/null 2>&1 || fail "scrot failed"; fi
xdotool key F12                 # the screenshot, taken with the next frame
for _ in $(seq 50); do grep -q "screenshot: " "$work/ink.log" 2>/dev/null && break; sleep 0.1; done
shot=$(sed -n 's/.*screenshot: //p' "$work/ink.log" | head -n 1)
xdotool key F9                  # mute
sleep 4                         # its "sound off" notice gone (45 frames), so the shots below match the first
# F11 to the whole screen and a shot there, then back to the window and a shot again.
shot_after() {  # waits for the n-th screenshot line and prints its file
  for _ in $(seq 50); do [ "$(grep -c "screenshot: " "$work/ink.log")" -ge "$1" ] && break; sleep 0.1; done
  sed -n 's/.*screenshot: //p' "$work/ink.log" | sed -n "$1p"
}
logged() {  # waits for a line in the log, so that the next key falls in a later frame
  for _ in $(seq 50); do grep -q "$1" "$work/ink.log" && break; sleep 0.1; done
}
xdotool key F11; logged "window: fullscreen (F11)"; sleep 0.5; xdotool key F12
full_shot=$(shot_after 2)
xdotool key F11; logged "window: windowed (F11)"; sleep 0.5; xdotool key F12
back_shot=$(shot_after 3)
shots=("$full_shot" "$back_shot")
eval "$(xdotool getwindowgeometry --shell "$wid" | sed 's/^/BACK_/')"   # BACK_WIDTH, BACK_HEIGHT
sleep 0.2
kill -TERM "$game_pid"
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
wait "$game_pid"; status=$?
game_pid=""
[ "$status" -eq 143 ] || fail "stinkbane exited with status $status after SIGTERM (128 + 15 expected)"

echo "--- recording"; cat "$work/record.txt"
for key in W A S D 1 KP3 F10; do
  grep -Eq "^[0-9]+ key press $key\$" "$work/record.txt" || fail "key $key was not recorded as pressed"
done
grep -Eq "^[0-9]+ key release W\$" "$work/record.txt" || fail "the release of W was not recorded"
for key in F9 F11 F12; do
  ! grep -q "$key\$" "$work/record.txt" || fail "$key is the window's key, not the game's"
done
grep -q "sound muted (F9)" "$work/ink.log" || fail "F9 did not mute the sound"
# Pointer positions in view cells: the whole part is the cell the pointer was sent to.
in_cell() { awk -v c="$2" -v r="$3" -v what="$1" '$0 ~ what { if (int($(NF-1)) == c && int($NF) == r) found = 1 } END { exit !found }' "$work/record.txt"; }
in_cell "mouse move" 10 5 || fail "no pointer move into cell (10, 5)"
in_cell "mouse press left" 20 8 || fail "no left click in cell (20, 8)"
in_cell "mouse press right" 30 12 || fail "no right click in cell (30, 12)"
in_cell "mouse release left" 20 8 || fail "no left release in cell (20, 8)"

[ -s "$work/live.jsonl" ] || fail "no snapshot was written"
last_live=$(tail -n 1 "$work/live.jsonl")
[ "${last_live%, \"interrupted\": \"SIGTERM\"\}}" != "$last_live" ] || fail "the snapshot at SIGTERM is not marked interrupted"
last_live="${last_live%, \"interrupted\": \"SIGTERM\"\}}}"
frames=$(echo "$last_live" | sed -n 's/^{"frame": *\([0-9]*\).*/\1/p')
[ -n "$frames" ] || fail "the last snapshot has no frame number"
# The same run, headless, from the recording.
(cd "$bin_dir" && env INK_VIDEO=none INK_AUDIO=off INK_SPLASH=0 INK_SEED=7 INK_FRAME_MS=0 INK_FRAMES=$((frames + 1)) \
   INK_INPUT="$work/record.txt" INK_DUMP="$work/replay.jsonl" INK_LOG="$work/replay.log" ./stinkbane) ||
  fail "the headless replay failed"
[ "$(tail -n 1 "$work/replay.jsonl")" = "$last_live" ] || fail "the headless replay ends differently from the live run"
# F10 paused the game: frames went on, steps did not (unpaused, a frame's number is its step).
steps=$(echo "$last_live" | sed -n 's/^{"frame": *[0-9]*, *"step": *\([0-9]*\).*/\1/p')
[ -n "$steps" ] && [ "$steps" -lt "$frames" ] || fail "F10 did not pause the game (frame $frames, step ${steps:-?})"

[ -n "$shot" ] && [ -f "$shot" ] || fail "F12 saved no screenshot"
case "$(basename "$shot")" in stinkbane-[0-9]*-[0-9]*.png) ;; *) fail "screenshot name $(basename "$shot")" ;; esac
read -r shot_w shot_h lit < <("$png_info" "$shot") || fail "cannot read $shot"
echo "screenshot $(basename "$shot"): ${shot_w}x${shot_h}, $lit pixels lit"
[ "$shot_w" -eq "$WIDTH" ] && [ "$shot_h" -eq "$HEIGHT" ] || fail "the screenshot is ${shot_w}x${shot_h}, the window ${WIDTH}x${HEIGHT}"
[ "$lit" -gt 500 ] || fail "the screenshot is blank"
cp "$shot" "$work/screenshot.png"
if [ -f "$work/screen.png" ]; then
  "$png_info" inside "$work/screen.png" "$shot" "$X" "$Y" || fail "the window on the screen is not the picture the game drew"
fi

# F11 there and back, with no window manager to help.
[ -n "$full_shot" ] && [ -f "$full_shot" ] || fail "no screenshot in fullscreen"
[ -n "$back_shot" ] && [ -f "$back_shot" ] || fail "no screenshot after leaving fullscreen"
read -r full_w full_h full_lit < <("$png_info" "$full_shot") || fail "cannot read $full_shot"
echo "fullscreen shot: ${full_w}x${full_h}, $full_lit pixels lit"
[ "$full_w" -eq 1920 ] && [ "$full_h" -eq 1080 ] || fail "the fullscreen shot is ${full_w}x${full_h}, the screen 1920x1080"
# Paused, so the picture is the same: the window's, centred between gutters.
"$png_info" inside "$full_shot" "$shot" $(((1920 - WIDTH) / 2)) $(((1080 - HEIGHT) / 2)) ||
  fail "the fullscreen picture is not the window's picture in the middle of the screen"
[ "$BACK_WIDTH" -eq "$WIDTH" ] && [ "$BACK_HEIGHT" -eq "$HEIGHT" ] ||
  fail "after F11 twice the window is ${BACK_WIDTH}x${BACK_HEIGHT}, it was ${WIDTH}x${HEIGHT}"
"$png_info" inside "$back_shot" "$shot" 0 0 ||
  { cp "$back_shot" "$work/back.png"; fail "back in the window, the picture is not laid out for the window"; }
cp "$full_shot" "$work/fullscreen.png"
echo "PASS"
