#!/bin/sh
# Rewrites the expected snapshots of every golden replay (or of the ones named) from the
# current build. Review `git diff tests/replays` before committing: the new goldens accept
# whatever the game does now.
#   tests/replays/regen.sh [build folder] [name ...]
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
[ $# -gt 0 ] && shift
cmake --build "$build" --target stinkbane replay_runner
if [ $# -eq 0 ]; then set -- "$here"/*.script; else set -- $(for n in "$@"; do echo "$here/$n.script"; done); fi
for script in "$@"; do
  INK_REGEN=1 "$build/tests/replays/replay_runner" "$build/bin/stinkbane" "$script"
done
