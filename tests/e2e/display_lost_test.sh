#!/usr/bin/env bash
# The X server goes away under a running game (a closed ssh -X session, a crashed desktop): the
# game must end, with a non-zero status, rather than wait on the dead connection for ever.
# Usage: display_lost_test.sh <folder of the stinkbane binary> <work folder>
set -u
bin_dir=$1 work=$2
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; [ -f "$work/ink.log" ] && { echo "--- ink.log"; tail -n 20 "$work/ink.log"; }; exit 1; }
command -v Xvfb >/dev/null || skip "Xvfb is not installed (scripts/install-deps.sh installs it)"
command -v xdotool >/dev/null || skip "xdotool is not installed (scripts/install-deps.sh installs it)"

rm -rf "$work" && mkdir -p "$work" || fail "cannot make $work"
xvfb_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"
: >"$work/empty.cfg"  # no settings of the machine's user

(cd "$bin_dir" && exec env SDL_AUDIODRIVER=dummy \
   INK_VIDEO=window INK_AUDIO=on INK_SPLASH=0 INK_CONFIG="$work/empty.cfg" INK_LOG="$work/ink.log" ./stinkbane) \
   >"$work/out.txt" 2>&1 &
game_pid=$!
timeout 15 xdotool search --sync --name '^Stinkbane$' >/dev/null || fail "no Stinkbane window appeared"

sleep 2  # a few frames drawn, as in play
kill "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null; xvfb_pid=""
# A hang guard, not a speed goal: a game stuck on the dead display never ends at all.
for _ in $(seq 200); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game still runs 20 s after its display went away"
wait "$game_pid"; status=$?; game_pid=""
[ "$status" -ne 0 ] || fail "the game ended with status 0 although its display went away"
echo "the game ended with status $status once its display went away"
