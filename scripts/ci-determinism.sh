#!/usr/bin/env bash
# Same seed + same input = the same run, bit for bit: every golden replay is run twice by the
# g++ build (the two snapshot files must be byte-identical) and once by a clang build of its
# own (identical to the g++ one as well). A difference names the replay and its first line.
#   scripts/ci-determinism.sh [g++ build folder, default build] [clang build folder, default build-clang]
set -euo pipefail
cd "$(dirname "$0")/.."
gcc_build=${1:-build}
clang_build=${2:-build-clang}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

[ -f "$gcc_build/build.ninja" ] || cmake -S . -B "$gcc_build" -G Ninja >/dev/null
cmake --build "$gcc_build" --target stinkbane
# The clang build needs only the program and its sprites; the sounds are the g++ build's.
[ -f "$clang_build/build.ninja" ] || CXX=clang++ cmake -S . -B "$clang_build" -G Ninja \
  -DINK_BUILD_BENCH=OFF -DINK_SKIP="tools/synth;tools/spritesheet;tests;bench;fuzz" >/dev/null
grep -q "CMAKE_CXX_COMPILER:.*clang" "$clang_build/CMakeCache.txt" || { echo "determinism: $clang_build is not a clang build"; exit 1; }
cmake --build "$clang_build" --target stinkbane sprites
if [ -d "$gcc_build/bin/sounds" ]; then
  rm -rf "$clang_build/bin/sounds"
  cp -r "$gcc_build/bin/sounds" "$clang_build/bin/sounds"
fi

# One run of a replay: its seed, frames and snapshot frames come from the script's header.
run() {  # run <build> <script> <snapshot file>
  local header seed frames dump_at input
  input=$(realpath "$2")
  header=$(sed -n '1,10p' "$2")
  seed=$(echo "$header" | sed -n 's/^# *seed: *//p')
  frames=$(echo "$header" | sed -n 's/^# *frames: *//p')
  dump_at=$(echo "$header" | sed -n 's/^# *dump_at: *//p')
  (cd "$1/bin" && env -i PATH="$PATH" INK_VIDEO=none INK_AUDIO=off INK_FRAME_MS=0 INK_SPLASH=0 \
     INK_SEED="$seed" INK_FRAMES="$frames" INK_DUMP_AT="$dump_at" INK_INPUT="$input" \
     INK_DUMP="$3" INK_LOG="$3.log" ./stinkbane)
}

# The first line where two snapshot files differ, and the first field of it that does.
differ() {  # differ <what> <a> <b>
  local line
  line=$(cmp "$2" "$3" 2>&1 | sed -n 's/.* line \([0-9]*\).*/\1/p' || true)
  echo "determinism: $1: the snapshots differ from line ${line:-?} on"
  if [ -n "$line" ]; then
    diff <(sed -n "${line}p" "$2" | tr ',' '\n') <(sed -n "${line}p" "$3" | tr ',' '\n') | head -n 6 || true
  fi
  failed=1
}

failed=0
count=0
for script in tests/replays/*.script; do
  name=$(basename "$script" .script)
  run "$gcc_build" "$script" "$work/$name.gcc-1.jsonl"
  run "$gcc_build" "$script" "$work/$name.gcc-2.jsonl"
  run "$clang_build" "$script" "$work/$name.clang.jsonl"
  [ -s "$work/$name.gcc-1.jsonl" ] || { echo "determinism: $name wrote no snapshots"; failed=1; continue; }
  before=$failed
  cmp -s "$work/$name.gcc-1.jsonl" "$work/$name.gcc-2.jsonl" || differ "$name, g++ twice" "$work/$name.gcc-1.jsonl" "$work/$name.gcc-2.jsonl"
  cmp -s "$work/$name.gcc-1.jsonl" "$work/$name.clang.jsonl" || differ "$name, g++ and clang" "$work/$name.gcc-1.jsonl" "$work/$name.clang.jsonl"
  count=$((count + 1))
  [ "$failed" -eq "$before" ] && echo "determinism: $name: $(wc -l < "$work/$name.gcc-1.jsonl") snapshots, identical twice and under clang"
done
[ "$failed" -eq 0 ] || { echo "determinism: FAILED"; exit 1; }
echo "determinism: $count replays identical"
