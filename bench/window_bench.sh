#!/usr/bin/env bash
# What the window costs a player: the real game in a real X window (Xvfb, no GPU) at its normal
# pace, with no SDL variable set but the display and the audio driver, once on the title screen
# and once in the boss fight (reached with F6, which clears an area). For each it prints:
#   cpu%     CPU time of all the game's threads over the window, as a share of one core
#   x%       the X server's CPU time over the same window (it copies what the game sends)
#   rss      resident memory at the end of the window
#   threads  threads of the process
#   p50/p99  interval between frames (from one frame's sleep to the next, main thread only)
#   first    launch to the first frame on screen (exec to the first frame's sleep, so after
#            its present); with the splash on, that frame comes before the game loads its
#            files, so a last line gives it without the splash, five times over
# The frame timings come from strace, limited by seccomp to the sleep calls, so the game
# stops only at its one sleep a frame.
# Usage: bench/window_bench.sh <folder of the stinkbane binary> [seconds=20] [screen=1920x1080]
set -u
bin_dir=$(cd "${1:?usage: window_bench.sh <bin folder> [seconds] [screen]}" && pwd)
seconds=${2:-20} screen=${3:-1920x1080}
for tool in Xvfb strace awk; do command -v $tool >/dev/null || { echo "needs $tool"; exit 2; }; done
. "$(dirname "$0")/../scripts/own-xvfb.sh"
game_pid=""
stop_first() { [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null; }
own_xvfb "${screen}x24" || exit 1

# The boss fight: the Warrior (key 3), then F6 through the forest, desert, swamp and frost;
# the king arrives at about frame 650 and an idle hero outlives the measured window.
cat >"$work/boss.script" <<'EOF'
5 key press 3
6 key release 3
20 key press F6
21 key release F6
180 key press F6
181 key release F6
340 key press F6
341 key release F6
500 key press F6
501 key release F6
EOF

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
status_field() { awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status"; }

# run <name> <settle seconds> [extra env...]
run() {
  local name=$1 settle=$2
  shift 2
  local trace="$work/$name.trace"
  (cd "$bin_dir" && exec env -i PATH="$PATH" HOME="$work" DISPLAY="$display" SDL_AUDIODRIVER=dummy \
     INK_LOG="$work/$name.log" INK_SEED=7 "$@" \
     strace -f --seccomp-bpf -qq -ttt -e trace=execve,nanosleep,clock_nanosleep -o "$trace" ./stinkbane) &
  local strace_pid=$!
  # The game is strace's child.
  for _ in $(seq 50); do game_pid=$(pgrep -P "$strace_pid" -x stinkbane) && break; sleep 0.1; done
  [ -n "$game_pid" ] || { echo "$name: the game did not start"; return 1; }
  sleep "$settle"
  kill -0 "$game_pid" 2>/dev/null || { echo "$name: the game ended early"; tail "$work/$name.log"; return 1; }
  local t0 c0 t1 c1 x0 x1
  t0=$(date +%s.%N) c0=$(cpu_ticks "$game_pid") x0=$(cpu_ticks "$xvfb_pid")
  sleep "$seconds"
  t1=$(date +%s.%N) c1=$(cpu_ticks "$game_pid") x1=$(cpu_ticks "$xvfb_pid")
  local rss threads
  rss=$(status_field "$game_pid" VmRSS) threads=$(status_field "$game_pid" Threads)
  kill -TERM "$game_pid"
  local pid=$game_pid
  game_pid=""
  wait "$strace_pid" 2>/dev/null
  # Main-thread sleeps inside the measured window give the frame intervals.
  awk -v pid="$pid" -v t0="$t0" -v t1="$t1" '
    $1 == pid && $3 ~ /^(clock_)?nanosleep\(/ && $2 >= t0 && $2 <= t1 { if (last) printf "%.3f\n", ($2 - last) * 1000; last = $2 }
  ' "$trace" | sort -n >"$work/$name.gaps"
  local first
  first=$(awk -v pid="$pid" '
    $1 == pid && $3 ~ /^execve\(/ && !start { start = $2 }
    $1 == pid && $3 ~ /^(clock_)?nanosleep\(/ { printf "%.0f\n", ($2 - start) * 1000; exit }' "$trace")
  local n p50 p99
  n=$(wc -l <"$work/$name.gaps")
  p50=$(sed -n "$((n / 2 + 1))p" "$work/$name.gaps")
  p99=$(sed -n "$(( (n * 99 + 99) / 100 ))p" "$work/$name.gaps")
  awk -v c0="$c0" -v c1="$c1" -v x0="$x0" -v x1="$x1" -v t0="$t0" -v t1="$t1" -v hz="$ticks" -v rss="$rss" -v threads="$threads" \
      -v name="$name" -v n="$n" -v p50="${p50:-0}" -v p99="${p99:-0}" -v first="${first:-0}" 'BEGIN {
    printf "%-6s cpu %5.1f %%  x %5.1f %%  rss %4d MB  threads %3d  frames %4d  p50 %5.1f ms  p99 %5.1f ms  first %4d ms\n",
      name, (c1 - c0) / hz / (t1 - t0) * 100, (x1 - x0) / hz / (t1 - t0) * 100, rss / 1024, threads, n, p50, p99, first }'
  grep -m1 "^.*window:" "$work/$name.log" | sed "s/^/$name  /"
}

# Launch to the first frame without the splash: after every sprite and sound is loaded.
first_frames() {
  local times=()
  for _ in 1 2 3 4 5; do
    (cd "$bin_dir" && env -i PATH="$PATH" HOME="$work" DISPLAY="$display" SDL_AUDIODRIVER=dummy INK_LOG="$work/start.log" \
       INK_SPLASH=0 INK_FRAMES=3 strace -f --seccomp-bpf -qq -ttt -e trace=execve,nanosleep,clock_nanosleep \
       -o "$work/start.trace" ./stinkbane)
    times+=("$(awk '$3 ~ /^execve\(/ && !pid { pid = $1; start = $2 }
      $1 == pid && $3 ~ /^(clock_)?nanosleep\(/ { printf "%.0f", ($2 - start) * 1000; exit }' "$work/start.trace")")
  done
  echo "start  launch to first frame without the splash: ${times[*]} ms"
}

echo "screen $screen on $display, $seconds s a scene, binary $bin_dir/stinkbane"
run title 3
run boss 23 INK_INPUT="$work/boss.script"
first_frames
