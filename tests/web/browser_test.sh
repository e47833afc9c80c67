#!/usr/bin/env bash
# The browser test as ctest runs it: builds the browser build (build-web/ beside the sources)
# when it is missing or stale, then plays it in headless Chromium. Skipped (77) without emcc or
# chromium. A sanitizer build reuses the same browser build: only the native run it is checked
# against is its own.
#   browser_test.sh SOURCE_DIR NATIVE_BIN_DIR NATIVE_PIXELS WORK_DIR
set -euo pipefail
src=$1 bin=$2 pixels=$3 work=$4
for tool in emcc chromium; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed; skipped"
    exit 77
  fi
done
export NODE_PATH=/usr/share/nodejs
web=$src/build-web
if [ ! -f "$web/build.ninja" ]; then
  emcmake cmake -S "$src" -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=Release -DINK_HOST_BIN="$bin" >/dev/null
fi
cmake --build "$web" -j 4 >/dev/null
exec /usr/bin/python3 "$(dirname "$0")/browser_test.py" "$web/site" "$bin/stinkbane" "$pixels" "$work"
