#!/usr/bin/env bash
# The window's cases in a real X window (Xvfb) rather than SDL's offscreen one: with the
# server's shared memory (the framebuffer is shared with it) or without (SDL's own is used).
# Usage: under_x_server.sh <shared|unshared> <platform_tests program>
set -u
mode=$1 program=$2
skip() { echo "SKIP: $*"; exit 77; }
command -v Xvfb >/dev/null || skip "Xvfb is not installed (scripts/install-deps.sh installs it)"
. "$(dirname "$0")/../../scripts/own-xvfb.sh"
# A build with the address sanitizer checks for leaks at exit: D-Bus, behind a real X window,
# keeps some of its own (the file names third-party leaks only).
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")/.." && pwd)/lsan-third-party.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
extra=()
expect=1
if [ "$mode" = unshared ]; then extra=(-extension MIT-SHM) expect=0; fi
own_xvfb 1280x800x24 "${extra[@]}" || exit 1
DISPLAY=$display SDL_VIDEODRIVER=x11 INK_TEST_SHARED_FRAMEBUFFER=$expect \
  "$program" --gtest_filter='Renderers/WindowTest.*/software'
