#!/usr/bin/env bash
# Launch to the first frame on screen, with the splash, five times with SDL's dummy sound
# device and five times with none at all (no SDL_AUDIODRIVER: on a machine without a sound card
# SDL's ALSA driver starts and finds no device). The real game in a real X window (Xvfb);
# the first frame is exec to the first frame's sleep, which follows its present: the splash
# keeps its first frame up a whole frame, however long it took (strace, limited by seccomp to
# exec and the sleep calls). On a shared machine the figures are noisy: run it more than once.
# Usage: bench/launch_bench.sh <folder of the stinkbane binary> [runs=5]
set -u
bin_dir=$(cd "${1:?usage: launch_bench.sh <bin folder> [runs]}" && pwd)
runs=${2:-5}
for tool in Xvfb strace awk; do command -v $tool >/dev/null || { echo "needs $tool"; exit 2; }; done
. "$(dirname "$0")/../scripts/own-xvfb.sh"
own_xvfb 1920x1080x24 || exit 1

# first <label> [env...]: one line of launch times in ms, and what the log said of the sound.
first() {
  local label=$1 times=()
  shift
  for _ in $(seq "$runs"); do
    (cd "$bin_dir" && env -i PATH="$PATH" HOME="$work" DISPLAY="$display" INK_LOG="$work/start.log" "$@" \
       INK_FRAMES=3 strace -f --seccomp-bpf -qq -ttt -e trace=execve,nanosleep,clock_nanosleep \
       -o "$work/start.trace" ./stinkbane 2>/dev/null)
    times+=("$(awk '$3 ~ /^execve\(/ && !pid { pid = $1; start = $2 }
      $1 == pid && $3 ~ /^(clock_)?nanosleep\(/ { printf "%.0f", ($2 - start) * 1000; exit }' "$work/start.trace")")
  done
  local sound
  sound=$(grep -m1 -o "no audio device.*" "$work/start.log" || echo "a sound device")
  printf "%-22s first frame %s ms  (%s)\n" "$label" "${times[*]}" "$sound"
}

echo "binary $bin_dir/stinkbane on $display, the splash on, $runs runs each"
first "dummy sound device" SDL_AUDIODRIVER=dummy
first "no sound device"
