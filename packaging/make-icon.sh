#!/usr/bin/env bash
# Renders packaging/stinkbane.png, the 128x128 desktop icon, from the game's own forest skunk:
# the sprite sheet tool draws the sprite's frames in the game's font, the first frame is cut
# out without its frame line and set on a black rounded tile (the game's black background).
# Needs a build with the sprite sheet renderer and ImageMagick's convert.
# Usage: packaging/make-icon.sh [build folder]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$build/tools/spritesheet/spritesheet" --sprite sprites/skunk-spr.txt "$tmp/frames.png"
# The frames are stacked; the first is the top half. #2D2D3C is the sheet's frame line.
half=$(($(identify -format %h "$tmp/frames.png") / 2))
convert "$tmp/frames.png" -crop "x${half}+0+0" +repage -fill black -opaque '#2D2D3C' -trim +repage \
  -transparent black -background none -gravity center -extent 168x168 -filter point -resize 112x112 \
  "$tmp/skunk.png"
convert -size 128x128 xc:none -fill black -draw "roundrectangle 0,0 127,127 20,20" \
  "$tmp/skunk.png" -gravity center -composite -strip -define png:exclude-chunk=date,time PNG32:packaging/stinkbane.png
echo "wrote packaging/stinkbane.png"
