#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz and runs each for 20 seconds, starting
# from its corpus in fuzz/corpus/<target>/. Exits non-zero on the first crash, leak, hang or
# sanitizer report; the input that did it is left as build-fuzz/crash-<target>-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-20}"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DINK_FUZZ=ON -DINK_WITH_SDL=OFF -DINK_BUILD_BENCH=OFF \
  -DINK_SKIP="tools/synth;tools/spritesheet;game;tests" >/dev/null
cmake --build build-fuzz --target fuzz_sprite fuzz_config fuzz_input_script fuzz_terminal_input fuzz_wav

for target in sprite config input_script terminal_input wav; do
  # New inputs go to a scratch folder, so the committed corpus stays the few real files.
  found="build-fuzz/corpus-$target"
  mkdir -p "$found"
  echo "fuzz: $target for ${seconds}s"
  "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="build-fuzz/crash-$target-" \
    "$found" "fuzz/corpus/$target"
done
echo "fuzz: no crashes"
