#!/usr/bin/env bash
# Same seed + same input = the same run, bit for bit: every golden replay is run twice by the
# g++ build (the two snapshot files must be byte-identical) and once by a clang build of its
# own (identical to the g++ one as well); a difference names the replay and its first line.
# Then the soak monkey plays the same seeds in both builds, with a digest of every frame's
# world (DETERMINISM_SEEDS seeds of DETERMINISM_FRAMES frames, default 5 of 20,000).
#   scripts/ci-determinism.sh [g++ build folder, default build] [clang build folder, default build-clang]
set -euo pipefail
cd "$(dirname "$0")/.."
gcc_build=${1:-build}
clang_build=${2:-build-clang}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

[ -f "$gcc_build/build.ninja" ] || cmake -S . -B "$gcc_build" -G Ninja >/dev/null
cmake --build "$gcc_build" --target stinkbane
cmake --build "$gcc_build" --target soak_runner
# The clang build needs only the program, its sprites and the monkey; the sounds are the g++
# build's.
skip="tools/synth;tools/spritesheet;bench;fuzz"
for t in engine platform game replays e2e faults install; do skip="$skip;tests/$t"; done
CXX=clang++ cmake -S . -B "$clang_build" -G Ninja -DINK_BUILD_BENCH=OFF -DINK_SKIP="$skip" >/dev/null
grep -q "CMAKE_CXX_COMPILER:.*clang" "$clang_build/CMakeCache.txt" || { echo "determinism: $clang_build is not a clang build"; exit 1; }
cmake --build "$clang_build" --target stinkbane sprites soak_runner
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

# The monkey's play (tests/soak), with a digest of every frame's world: the same under both.
monkey="--seed 1 --seeds ${DETERMINISM_SEEDS:-5} --frames ${DETERMINISM_FRAMES:-20000} --digest"
(cd "$gcc_build/bin" && ./soak_runner $monkey) > "$work/monkey.gcc.txt"
(cd "$clang_build/bin" && ./soak_runner $monkey) > "$work/monkey.clang.txt"
if cmp -s "$work/monkey.gcc.txt" "$work/monkey.clang.txt"; then
  echo "determinism: the monkey ($monkey): every frame's world the same under g++ and clang"
else
  echo "determinism: the monkey's play differs between g++ and clang:"
  diff "$work/monkey.gcc.txt" "$work/monkey.clang.txt" | head -n 4 || true
  failed=1
fi

[ "$failed" -eq 0 ] || { echo "determinism: FAILED"; exit 1; }
echo "determinism: $count replays and the monkey identical"
