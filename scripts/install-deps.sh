#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, if any are missing.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libx11-dev libxext-dev
  libfontconfig-dev fonts-dejavu-core
  xvfb xdotool
  openbox x11-utils scrot
  appstream desktop-file-utils man-db lintian
  tmux)
# openbox: a real window manager for the window's fitting test, which reads the frame with
# xwininfo and xprop (x11-utils) and photographs the screen with scrot.
# The window benchmarks: strace times frames (bench/window_bench.sh), libtcod is the
# composer's comparison (bench/libtcod/); neither is used by the game.
packages+=(strace libtcod-dev)
# --web: the browser build and its test too (emscripten, the Opus encoder, headless Chromium and
# Python's DevTools websocket client).
if [ "${1:-}" = "--web" ]; then
  packages+=(emscripten opus-tools chromium python3-websocket)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing missing packages: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
