#!/usr/bin/env bash
# The long soak: the monkey (tests/soak) plays SOAK_SEEDS seeds of SOAK_FRAMES frames each,
# from seed SOAK_FIRST_SEED on, in the given build folder (default build; an -DINK_SANITIZE=ON
# build adds the sanitizers' checks). The default is 1,000,000 frames. A failing seed leaves its
# input as a replayable script in <build>/soak-failures/ (its last line names the seed).
#   scripts/ci-soak.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seeds=${SOAK_SEEDS:-10}
frames=${SOAK_FRAMES:-100000}
first=${SOAK_FIRST_SEED:-1000}

[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target soak_runner stinkbane
out="$(pwd)/$build/soak-failures"
mkdir -p "$out"
cd "$build/bin"
start=$(date +%s)
if ./soak_runner --seed "$first" --seeds "$seeds" --frames "$frames" --record "$out"; then
  echo "soak: $((seeds * frames)) frames over $seeds seeds in $(($(date +%s) - start)) s, every check held"
else
  echo "soak: FAILED; the failing input is in $out"
  exit 1
fi
