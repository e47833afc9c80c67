#!/usr/bin/env bash
# The game in tmux, paced at its 30 frames a second: the share of one core it uses, and the
# bytes it wrote a frame (from its closing log line), on three scenes:
#   title  450 frames of the title screen
#   play   the Warrior walking a square for 900 frames, the pointer circling, clicking
#   boss   the golden replay king-warrior: F6 through four areas, then the whole fight
# Usage: bench/terminal_cpu.sh [build folder]   (default: build). Not a test: timings vary.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bin="$PWD/$build/bin"
[ -x "$bin/stinkbane" ] || { echo "build the game first: cmake --build $build"; exit 1; }
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 1; }
work=$(mktemp -d)
sock="ink-terminal-cpu-$$"
unset TMUX TMUX_PANE
T() { LC_ALL=C.UTF-8 tmux -u -L "$sock" -f /dev/null "$@"; }
trap 'T kill-server 2>/dev/null; rm -rf "$work"' EXIT

# The walk: a square of held keys, a pointer going round, a left click every 15 frames.
{
  echo "5 key press 3"
  echo "6 key release 3"
  for ((f = 30; f < 900; f++)); do
    if (((f - 30) % 45 == 0)); then
      legs=(D S A W)
      i=$(((f - 30) / 45 % 4))
      echo "$f key release ${legs[(i + 3) % 4]}"
      echo "$f key press ${legs[i]}"
    fi
    awk -v f="$f" 'BEGIN { a = f * 0.05; printf "%d mouse move %.2f %.2f\n", f, 80 + 50 * cos(a), 24 + 18 * sin(a) }'
    if ((f % 15 == 0)); then
      echo "$f mouse press left 80 24"
      echo "$((f + 1)) mouse release left 80 24"
    fi
  done
} | sort -s -n -k1,1 >"$work/walk.script"

# run <scene> <frames> [input script]: prints the scene's CPU share and bytes a frame.
run() {
  local name=$1 frames=$2 script=${3:-}
  local input=""
  [ -n "$script" ] && input="INK_INPUT=$script"
  cat >"$work/$name.sh" <<RUN
cd "$bin"
start=\$(date +%s.%N)
env COLORTERM=truecolor INK_VIDEO=terminal INK_AUDIO=off INK_SPLASH=0 INK_SEED=7 INK_FRAMES=$frames $input \
  INK_LOG="$work/$name.log" ./stinkbane
end=\$(date +%s.%N)
times >"$work/$name.times"
echo "\$start \$end" >"$work/$name.wall"
exec sleep 600
RUN
  T new-session -d -s "$name" -x 170 -y 52 "bash $work/$name.sh"
  while [ ! -s "$work/$name.wall" ]; do sleep 0.5; done
  T kill-session -t "$name"
  read -r start end <"$work/$name.wall"
  # times: the second line is the children's user and system time, as 0m1.234s.
  cpu=$(sed -n 2p "$work/$name.times" | awk '{ s = 0; for (i = 1; i <= 2; i++) { split($i, p, "m"); s += p[1] * 60 + p[2] } print s }')
  bytes=$(sed -n 's/.*terminal: \(.*\)/\1/p' "$work/$name.log" | tail -n 1)
  awk -v n="$name" -v c="$cpu" -v s="$start" -v e="$end" -v b="$bytes" \
    'BEGIN { printf "%-6s %5.2f%% of a core (%.2f s CPU in %.1f s)   %s\n", n, 100 * c / (e - s), c, e - s, b }'
}

run title 450
run play 900 "$work/walk.script"
run boss 1380 "$PWD/tests/replays/king-warrior.script"
