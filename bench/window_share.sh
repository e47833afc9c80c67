#!/usr/bin/env bash
# A tenth of the cells changing against every cell changing, in the game's window and in
# libtcod's, each case in a run of its own under an X server (Xvfb) of our own. For each it
# prints the wall time of a frame, the CPU the benchmark spent on it, and the CPU the X server
# spent on it (its own user and system time from /proc, before and after the run, over the
# frames): the server copies what it is sent in a process of its own, so a frame's whole cost
# is both. Then the tenth's share of a whole change, by wall time and by both CPUs together.
# Usage: bench/window_share.sh <tcod_bench program> [rounds=1] [screen=1920x1080x24]
set -u
bench=${1:?usage: window_share.sh <tcod_bench program> [rounds=1] [screen]} rounds=${2:-1} screen=${3:-1920x1080x24}
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (scripts/install-deps.sh installs it)"; exit 1; }
. "$(dirname "$0")/../scripts/own-xvfb.sh"
own_xvfb "$screen" || exit 1
export DISPLAY=$display SDL_VIDEODRIVER=x11
ticks=$(getconf CLK_TCK)
server_ticks() { awk '{ print $14 + $15 }' "/proc/$xvfb_pid/stat"; }

# One case: "wall game server" in ms a frame.
measure() {
  local before after
  before=$(server_ticks)
  "$bench" --benchmark_filter="$1" --benchmark_min_time=2 --benchmark_format=csv 2>/dev/null >"$work/out.csv"
  after=$(server_ticks)
  # name,iterations,real_time,cpu_time,time_unit,...
  awk -F, -v ticks="$((after - before))" -v hz="$ticks" 'NR == 2 {
    printf "%.3f %.3f %.3f\n", $3, $4, ticks * 1000.0 / hz / $2 }' "$work/out.csv"
}

echo "under Xvfb ($screen), $rounds round(s); per frame: wall, benchmark CPU, X server CPU (ms)"
for round in $(seq "$rounds"); do
  for side in "window:BM_WindowChanging/changing_pct" "libtcod:BM_Libtcod/present:1/changing_pct"; do
    name=${side%%:*} filter=${side#*:}
    read -r w100 g100 s100 <<<"$(measure "$filter:100\$")"
    read -r w10 g10 s10 <<<"$(measure "$filter:10\$")"
    awk -v n="$name" -v a="$w100" -v b="$g100" -v c="$s100" -v d="$w10" -v e="$g10" -v f="$s10" 'BEGIN {
      printf "%-8s whole %6.3f %6.3f %6.3f   tenth %6.3f %6.3f %6.3f   tenth/whole: wall %.2f, both CPUs %.2f\n",
             n, a, b, c, d, e, f, d / a, (e + f) / (b + c) }'
  done
done
