#!/usr/bin/env bash
# The game in a real terminal: tmux, detached, on a server of its own. Checks that
#   - the title in a 170x52 terminal is the snapshot's screen, cell for cell, in 24-bit colour;
#   - keys pick the Warrior and walk him, SGR mouse reports aim and click, F10 pauses (the
#     paused terminal is the paused snapshot's screen), Ctrl-L paints over a stray line and a
#     key resumes;
#   - Ctrl-Z gives the terminal back and stops the game; resumed, it takes it again, paused
#     until a key; the terminal reporting the focus lost pauses it too;
#   - Ctrl-C ends the run cleanly, and the terminal is given back: the alternate screen left,
#     the cursor shown, the mouse and keypad modes off, the line settings as they were;
#   - a 100x30 terminal shows what is needed and what it has, the game waits; grown to 170x52
#     it shows the game (256 colours without COLORTERM), paused; once the terminal answers as
#     one with the kitty keyboard protocol, a key is held exactly from press to release; Q on
#     the title quits;
#   - a crash signal gives the terminal back too, and so do two stop signals at once (the second
#     ends the program with no shut-down);
#   - without a terminal the game refuses to start, saying why;
#   - with the log on standard error, no line of it reaches the game's screen, and every one
#     is shown once the terminal is given back.
# Usage: terminal_test.sh <folder of the stinkbane binary> <screen_check program> <work folder>
set -u
bin_dir=$1 screen_check=$2 work=$3
skip() { echo "SKIP: $*"; exit 77; }
command -v tmux >/dev/null || skip "tmux is not installed (scripts/install-deps.sh installs it)"

rm -rf "$work" && mkdir -p "$work" || { echo "FAIL: cannot make $work"; exit 1; }
sock="ink-terminal-test-$$-$RANDOM"
unset TMUX TMUX_PANE  # run from inside tmux too: this server is a separate one
T() { LC_ALL=C.UTF-8 tmux -u -L "$sock" -f /dev/null "$@"; }
cleanup() { T kill-server 2>/dev/null; }
trap cleanup EXIT
current=""
fail() {
  {
    echo "FAIL: $*"
    if [ -n "$current" ]; then
      echo "--- the terminal"; T capture-pane -p -t "$current" 2>/dev/null | sed -n '1,60p'
      [ -f "$work/$current.log" ] && { echo "--- ink.log"; grep -v "event type" "$work/$current.log" | tail -n 20; }
    fi
  } >&2  # also seen when called inside $(...)
  exit 1
}

# Each run: an interactive bash, for job control (so Ctrl-Z stops the game, hands the terminal to
# the shell and fg gives it back), the line settings noted before and after, the exit status
# kept, then the pane stays.
cat >"$work/run.sh" <<'RUN'
#!/usr/bin/env bash
name=$1 work=$2 bin_dir=$3
shift 3
cd "$bin_dir" || exit 1
stty -g >"$work/$name.stty-before"
sh -c 'echo $$ >"$0"; exec env "$@" ./stinkbane' "$work/$name.pid" "$@"
status=$?
while [ "$status" -eq 148 ]; do   # stopped by Ctrl-Z (128 + SIGTSTP): the test says when to go on
  echo stopped >>"$work/$name.events"
  read -r _
  fg >/dev/null 2>&1
  status=$?
done
echo "$status" >"$work/$name.status"
stty -g >"$work/$name.stty-after"
exec sleep 600
RUN

# start <name> <columns> <rows> <env...>: the game in a new session of that size.
start() {
  local name=$1 cols=$2 rows=$3
  shift 3
  current=$name
  T new-session -d -s "$name" -x "$cols" -y "$rows" \
    "bash --norc --noprofile -i $work/run.sh $name $work $bin_dir INK_VIDEO=terminal INK_AUDIO=off INK_SPLASH=0 INK_SEED=7 \
       INK_LOG=$work/$name.log INK_DUMP=$work/$name.jsonl INK_RECORD=$work/$name.record $*" ||
    fail "cannot start a tmux session"
}
capture() { T capture-pane -p -N -t "$current" "$@"; }
flags() { T display -p -t "$current" '#{alternate_on} #{cursor_flag} #{mouse_any_flag} #{mouse_sgr_flag} #{keypad_flag}'; }
# wait_for <what> <command...>: up to 15 seconds for the command to succeed.
wait_for() {
  local what=$1
  shift
  for _ in $(seq 150); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  fail "waited in vain for $what"
}
shows() { capture | grep -qF "$1"; }
hides() { ! capture | grep -qF "$1"; }
alternate_screen() { [ "$(T display -p -t "$current" '#{alternate_on}')" = 1 ]; }
keys() { T send-keys -t "$current" "$@"; }
# The terminal given back: no alternate screen, the cursor shown, no mouse or keypad modes.
given_back() {
  [ "$(flags)" = "0 1 0 0 0" ] || fail "the terminal was not given back (alternate, cursor, mouse, SGR, keypad: $(flags))"
}
finished() { [ -s "$work/$current.status" ]; }
same_line_settings() {
  cmp -s "$work/$current.stty-before" "$work/$current.stty-after" ||
    fail "the line settings differ after the run: $(cat "$work/$current.stty-before") / $(cat "$work/$current.stty-after")"
}
# compare <capture file> <frame|any>: the screen sits at column 5, row 2 of 170x52. Prints
# "frame F step S" of the matching snapshot, or fails with the first difference.
compare() {
  local out
  out=$("$screen_check" "$work/$current.jsonl" "$1" 5 2 "$2") || fail "the terminal does not show the snapshot's screen: $out"
  echo "$out"
}

# --- 0. no terminal to play in: a clear refusal, before anything is drawn ------------------
if command -v setsid >/dev/null; then
  (cd "$bin_dir" && setsid -w env INK_VIDEO=terminal INK_AUDIO=off INK_LOG="$work/none.log" ./stinkbane \
     </dev/null >"$work/none.out" 2>&1)
  status=$?
  [ "$status" -ne 0 ] || fail "without a terminal the game reported success"
  grep -q "cannot play in the terminal: no terminal to play in" "$work/none.out" ||
    fail "without a terminal: $(cat "$work/none.out")"
  echo "no terminal: exit status $status, $(grep -m1 "cannot play" "$work/none.out")"
fi

# --- 1. play, in 24-bit colour --------------------------------------------------------------
start play 170 52 COLORTERM=truecolor INK_DUMP_AT="$(seq -s, 0 3 6000)"
wait_for "the title" shows "WARRIOR"
wait_for "the snapshot of frame 30" grep -q '"frame": 30,' "$work/play.jsonl"
[ "$(flags)" = "1 0 1 1 1" ] || fail "playing: alternate screen, hidden cursor, mouse, SGR, keypad expected; got $(flags)"
capture >"$work/title.txt"
match=$(compare "$work/title.txt" 30) || exit 1
echo "title: $match"
capture -e >"$work/title-colour.txt"
grep -q $'\e\\[38;2;' "$work/title-colour.txt" || fail "no 24-bit colour on the title with COLORTERM=truecolor"

keys 3
wait_for "the Warrior" grep -q '"type": "Warrior"' "$work/play.jsonl"
for _ in $(seq 25); do keys d; sleep 0.03; done   # as a terminal's auto-repeat sends a held key
sleep 0.8
# The pointer at terminal cell (50, 20), counted from 0 (51;21 in the report), is screen cell
# (45, 18); a left click there.
T send-keys -t "$current" -l $'\e[<35;51;21M\e[<0;51;21M'
sleep 0.1
T send-keys -t "$current" -l $'\e[<0;51;21m'
sleep 0.2
keys F10
wait_for "the pause notice" shows "PAUSED"
sleep 0.3
capture >"$work/paused.txt"
match=$(compare "$work/paused.txt" any) || exit 1
echo "paused: $match"
read -r _ frame _ step <<<"$match"
[ "$step" -lt "$frame" ] || fail "the matching snapshot is not a paused one ($match)"
capture -e | grep -q $'\e\\[[0-9;]*48;2;20;24;48' || fail "the pause notice's background is not in 24-bit colour"
# A line from elsewhere lands on the screen; Ctrl-L paints it all again (and resumes nothing).
printf '\e[20;40Hstray words from elsewhere' >"$(T display -p -t "$current" '#{pane_tty}')"
wait_for "the stray line" shows "stray words from elsewhere"
keys C-l
wait_for "Ctrl-L to paint the screen again" hides "stray words from elsewhere"
capture >"$work/redrawn.txt"
match=$(compare "$work/redrawn.txt" any) || exit 1
echo "Ctrl-L: $match"
shows "PAUSED" || fail "Ctrl-L resumed the game"
keys x
wait_for "the game to go on" hides "PAUSED"

keys C-z
wait_for "the game to stop" grep -q stopped "$work/play.events"
given_back
cp "$work/play.stty-before" "$work/play.stty-stopped"
keys Enter
wait_for "the game to take the terminal again" alternate_screen
wait_for "the game repainted" shows "Whirlwind Cooldown"
# Back from the stop the game waits for the player: paused until a key.
wait_for "the pause on coming back from the stop" shows "PAUSED"
steps_at() { grep -o '"step": [0-9]*' "$work/play.jsonl" | tail -n 1 | awk '{print $2}'; }
paused_step=$(steps_at); sleep 0.5
[ "$(steps_at)" = "$paused_step" ] || fail "the game went on after fg (step $paused_step, then $(steps_at))"
keys x
wait_for "the game to go on after the stop" hides "PAUSED"
# The terminal reports the focus going elsewhere (ESC [ O): paused too.
T send-keys -t "$current" -l $'\e[O'
wait_for "the pause on losing the focus" shows "PAUSED"
keys x
wait_for "the game to go on after the focus came back" hides "PAUSED"

keys C-c
wait_for "the end of the run" finished
status=$(cat "$work/play.status")
# 0, or 130 (128 + SIGINT) where the game reports the signal that ended it.
[ "$status" -eq 0 ] || [ "$status" -eq 130 ] || fail "Ctrl-C: exit status $status"
given_back
same_line_settings
record="$work/play.record"
for line in "key press 3" "key press D" "key release D" "key press F10" "mouse move 45 18" "mouse press left 45 18" \
            "mouse release left 45 18"; do
  grep -Eq "^[0-9]+ $line\$" "$record" || fail "not recorded: $line"
done
x_first=$(grep -o '"type": "Warrior", "x": [0-9.]*' "$work/play.jsonl" | head -n 1 | awk '{print $NF}')
x_last=$(grep -o '"type": "Warrior", "x": [0-9.]*' "$work/play.jsonl" | tail -n 1 | awk '{print $NF}')
awk -v a="$x_first" -v b="$x_last" 'BEGIN { exit !(b > a + 2) }' || fail "the Warrior did not walk right ($x_first to $x_last)"
echo "play: Warrior walked from x $x_first to $x_last; exit status $status"

# --- 2. a terminal too small, then large enough; 256 colours --------------------------------
start small 100 30 COLORTERM= INK_DUMP_AT="$(seq -s, 0 3 6000)"
wait_for "the size message" shows "Stinkbane needs a terminal of at least 160 × 48 characters; this one is 100 × 30"
keys 3   # not for the game while it cannot be seen
sleep 0.5
T resize-window -t "$current" -x 170 -y 52
wait_for "the game in the larger terminal" shows "PAUSED"
sleep 0.3
capture >"$work/grown.txt"
match=$(compare "$work/grown.txt" any) || exit 1
echo "grown: $match"
shows "WARRIOR" || fail "a key pressed while the terminal was too small reached the game"
capture -e | grep -q $'\e\\[[0-9;]*48;5;17m' || fail "no 256-colour pause notice without COLORTERM"
! capture -e | grep -q $'\e\\[38;2;' || fail "24-bit colour without COLORTERM"
keys x   # resumes
sleep 0.9
# A terminal with the kitty keyboard protocol answers the flags query; from then on a key is
# held from its press to its release, however long, with no repeats in between.
T send-keys -t "$current" -l $'\e[?15u'
wait_for "the kitty protocol to be taken up" grep -q "key releases are exact" "$work/small.log"
T send-keys -t "$current" -l $'\e[100u'
sleep 1.5
T send-keys -t "$current" -l $'\e[100;1:3u'
sleep 0.2
keys q
wait_for "the end of the run" finished
[ "$(cat "$work/small.status")" -eq 0 ] || fail "Q: exit status $(cat "$work/small.status")"
given_back
same_line_settings
pressed=$(sed -n 's/^\([0-9]*\) key press D$/\1/p' "$work/small.record")
released=$(sed -n 's/^\([0-9]*\) key release D$/\1/p' "$work/small.record")
[ -n "$pressed" ] && [ -n "$released" ] && [ $((released - pressed)) -ge 30 ] ||
  fail "kitty protocol: D was not held from its press to its release (frames ${pressed:-?} to ${released:-?})"
echo "small: kitty protocol held D from frame $pressed to $released"

# --- 3. a crash --------------------------------------------------------------------------------
start crash 170 52
wait_for "the title" shows "WARRIOR"
kill -SEGV "$(cat "$work/crash.pid")"
wait_for "the end of the run" finished
[ "$(cat "$work/crash.status")" -ne 0 ] || fail "a crash reported success"
given_back
same_line_settings
echo "crash: exit status $(cat "$work/crash.status"), terminal given back"

# --- 4. two stop signals at once: the second ends the program with no shut-down -------------
start twice 170 52
wait_for "the title" shows "WARRIOR"
pid=$(cat "$work/twice.pid")
kill -TERM "$pid"; kill -INT "$pid"  # two signals: both are delivered, the second ends it at once
wait_for "the end of the run" finished
[ "$(cat "$work/twice.status")" -ne 0 ] || fail "two stop signals reported success"
given_back
same_line_settings
echo "twice: exit status $(cat "$work/twice.status"), terminal given back"
# --- 5. the log on standard error: held while the game has the screen, shown after ----------
# A log that cannot be opened (no such folder) goes to standard error; while the game runs, none
# of it may reach the screen, whose rows are the game's alone, and it all comes out afterwards.
start held 170 52 COLORTERM=truecolor INK_LOG=/no-such-folder/ink.log INK_DUMP_AT="$(seq -s, 0 3 6000)"
wait_for "the title" shows "WARRIOR"
wait_for "the snapshot of frame 30" grep -q '"frame": 30,' "$work/held.jsonl"
sleep 0.5  # the terminal's answers are in, and logged
capture >"$work/held-title.txt"
grep -Eq "^ *(ink|config|terminal|stderr):" "$work/held-title.txt" && fail "a log line is on the game's screen"
match=$(compare "$work/held-title.txt" any) || exit 1
keys q
wait_for "the end of the run" finished
[ "$(cat "$work/held.status")" -eq 0 ] || fail "Q with the log on standard error: exit status $(cat "$work/held.status")"
given_back
wait_for "the held lines after the game" shows "terminal: 170 x 52, 24-bit colours"
shows "terminal: no kitty keyboard protocol" || fail "a line logged during play was not shown after it"
echo "held: the screen was the game's ($match); its log lines came after it"
echo "PASS"
