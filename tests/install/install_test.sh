#!/usr/bin/env bash
# Installs the game into a temporary prefix the way a player would (cmake --install), then runs
# the installed binary headless from folders that hold none of its data, and checks that:
#   - the prefix holds the binary, the sprites, the sounds, the desktop entry and the icon,
#   - every sprite and sound is found from share/stinkbane/ (install_check reads the snapshots
#     and the log: title art on frame 0, sprites on the skunks, the title then the forest music),
#   - the log is written in the working directory when it is writable, otherwise in
#     $XDG_STATE_HOME/stinkbane/ or ~/.local/state/stinkbane/, and standard error says where,
#   - the seed a run names in its log, given back as INK_SEED, replays the run.
# Usage: install_test.sh <cmake> <build folder> <install_check program>
set -u
cmake=$1 build=$2 check=$3
fail() { echo "FAIL: $*"; exit 1; }

tmp=$(mktemp -d) || fail "cannot make a temporary folder"
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$tmp/install.log")"

game=$prefix/bin/stinkbane
data=$prefix/share/stinkbane
[ -x "$game" ] || fail "no bin/stinkbane in the prefix"
for f in share/applications/stinkbane.desktop share/icons/hicolor/128x128/apps/stinkbane.png \
         share/stinkbane/sprites/queststart-spr.txt share/stinkbane/sprites/skunk-spr.txt; do
  [ -s "$prefix/$f" ] || fail "$f was not installed"
done
installed=$(ls "$data/sprites" | wc -l) shipped=$(ls "$build/bin/sprites" | grep -c '\.txt$')
[ "$installed" -eq "$shipped" ] || fail "$installed sprite files installed, the build has $shipped"
ls "$data"/sounds/*.wav >/dev/null 2>&1 || { echo "SKIP: this build rendered no sounds (tools/synth skipped)"; exit 77; }
grep -q '^Exec=stinkbane$' "$prefix/share/applications/stinkbane.desktop" || fail "the desktop entry does not start stinkbane"
grep -q '^Icon=stinkbane$' "$prefix/share/applications/stinkbane.desktop" || fail "the desktop entry names another icon"

# Start with the plain hero (P), walk right, then down.
cat >"$tmp/walk.txt" <<'EOF'
5 key press P
6 key release P
10 key press D
40 key release D
40 key press S
60 key release S
EOF

# One run: <name> <working folder> <where the log must end up> [VAR=value ...]
run() {
  local name=$1 cwd=$2 log=$3
  shift 3
  rm -f "$tmp/$name.jsonl"
  (cd "$cwd" && env -u XDG_STATE_HOME "$@" INK_VIDEO=none INK_AUDIO=off INK_FRAME_MS=0 INK_SPLASH=0 \
     INK_SEED=7 INK_FRAMES=90 INK_INPUT="$tmp/walk.txt" INK_DUMP="$tmp/$name.jsonl" INK_DUMP_AT=0 \
     "$game" 2>"$tmp/$name.err")
  local status=$?
  [ "$status" -eq 0 ] || fail "$name: stinkbane exited with status $status: $(cat "$tmp/$name.err")"
  [ -s "$log" ] || fail "$name: no log at ${log#"$tmp/"}"
  head -n 1 "$log" | grep -q 'seed 7' || fail "$name: the log's first line does not name the seed"
  "$check" "$tmp/$name.jsonl" "$log" "$data/sprites/queststart-spr.txt" | sed "s/^/$name: /"
  [ "${PIPESTATUS[0]}" -eq 0 ] || fail "$name: resources were missing"
}

# A fresh, writable folder of the player's: the log lands right there, without a word.
mkdir -p "$tmp/here" "$tmp/state" "$tmp/home"
run writable "$tmp/here" "$tmp/here/ink.log" HOME="$tmp/home"
[ ! -s "$tmp/writable.err" ] || fail "writable: unexpected standard error: $(cat "$tmp/writable.err")"
[ ! -e "$tmp/state/stinkbane" ] && [ ! -e "$tmp/home/.local" ] || fail "writable: a state folder was made"

# /proc takes no new files, root's included: the log moves to the user's state folder, and
# standard error names it.
run xdg /proc "$tmp/state/stinkbane/ink.log" XDG_STATE_HOME="$tmp/state" HOME="$tmp/home"
grep -q "the log is $tmp/state/stinkbane/ink.log" "$tmp/xdg.err" || fail "xdg: standard error does not say where the log is"
run home /proc "$tmp/home/.local/state/stinkbane/ink.log" HOME="$tmp/home"
grep -q "the log is $tmp/home/.local/state/stinkbane/ink.log" "$tmp/home.err" ||
  fail "home: standard error does not say where the log is"

# A bug report's replay: the seed a run takes from the clock, as its log's first line names it,
# must be one INK_SEED accepts, and give the same run back. (A clock seed beyond the accepted
# range fails here about every other run.)
replay() {  # <name> [VAR=value ...]
  local name=$1
  shift
  (cd "$tmp/here" && env "$@" INK_VIDEO=none INK_AUDIO=off INK_FRAME_MS=0 INK_SPLASH=0 INK_FRAMES=90 \
     INK_INPUT="$tmp/walk.txt" INK_DUMP="$tmp/$name.jsonl" INK_LOG="$tmp/$name.log" "$game" 2>/dev/null) ||
    fail "$name: stinkbane failed"
}
replay clock
seed=$(sed -n '1s/.*INK_SEED=\([0-9]*\).*/\1/p' "$tmp/clock.log")
[ -n "$seed" ] || fail "the log's first line names no seed: $(head -n 1 "$tmp/clock.log")"
replay again INK_SEED="$seed"
[ "$(head -n 1 "$tmp/again.log")" = "$(head -n 1 "$tmp/clock.log")" ] ||
  fail "INK_SEED=$seed is not taken back: $(grep -m 1 'seed' "$tmp/again.log")"
[ "$(tail -n 1 "$tmp/again.jsonl")" = "$(tail -n 1 "$tmp/clock.jsonl")" ] || fail "INK_SEED=$seed replays another run"
echo "seed $seed replays"
echo "PASS"
