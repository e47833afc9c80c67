#!/usr/bin/env bash
# Takes the README's terminal screenshot: the game in a detached 170x52 tmux session (24-bit
# colour), the Warrior walking the forest from an input script; the pane is read with
# `capture-pane -e` and drawn cell by cell, as a terminal would, in DejaVu Sans Mono with
# ImageMagick. Usage: docs/screenshots/terminal.sh [build folder]   (default: build)
# Needs tmux, ImageMagick's convert and /usr/bin/python3.
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=$(realpath "${1:-build}/bin")
out=$(realpath docs/screenshots)
work=$(mktemp -d)
sock="ink-terminal-shot-$$"
unset TMUX TMUX_PANE
T() { LC_ALL=C.UTF-8 tmux -u -L "$sock" -f /dev/null "$@"; }
trap 'T kill-server 2>/dev/null; rm -rf "$work"' EXIT

printf '%s\n' "5 key press 3" "6 key release 3" "20 key press D" "20 mouse move 120 20" "60 key release D" \
  "60 key press S" "75 key release S" "80 mouse press left 120 20" "81 mouse release left 120 20" >"$work/walk.script"
T new-session -d -x 170 -y 52 "cd $bin && env COLORTERM=truecolor INK_VIDEO=terminal INK_AUDIO=off INK_SPLASH=0 \
  INK_SEED=11 INK_INPUT=$work/walk.script INK_LOG=$work/ink.log ./stinkbane; sleep 600"
sleep 3.2
T capture-pane -p -e -N >"$work/pane.txt"

# The pane's text and SGR colours to ImageMagick's drawing commands: a rectangle per background,
# a text per character, a cell 9 x 18 pixels.
/usr/bin/python3 - "$work/pane.txt" "$work/pane.mvg" <<'PY'
import re, sys
W, H, COLS, ROWS = 9, 18, 170, 52
def color256(n):
    if n < 16:
        base = [(0,0,0),(205,0,0),(0,205,0),(205,205,0),(0,0,238),(205,0,205),(0,205,205),(229,229,229),
                (127,127,127),(255,0,0),(0,255,0),(255,255,0),(92,92,255),(255,0,255),(0,255,255),(255,255,255)]
        return base[n]
    if n < 232:
        n -= 16
        lv = [0, 95, 135, 175, 215, 255]
        return (lv[n // 36], lv[n // 6 % 6], lv[n % 6])
    v = 8 + 10 * (n - 232)
    return (v, v, v)
default_fg, default_bg = (229, 229, 229), (0, 0, 0)
out = [f"viewbox 0 0 {COLS*W} {ROWS*H}", "fill #000000", f"rectangle 0,0 {COLS*W},{ROWS*H}",
       "font DejaVu-Sans-Mono", "font-size 15", "text-antialias 1"]
texts = []
for y, line in enumerate(open(sys.argv[1], encoding="utf-8").read().split("\n")[:ROWS]):
    fg, bg, x = default_fg, default_bg, 0
    for m in re.finditer(r"\x1b\[([0-9;]*)m|(.)", line):
        if m.group(1) is not None:
            p = [int(v) if v else 0 for v in m.group(1).split(";")]
            i = 0
            while i < len(p):
                if p[i] == 0: fg, bg = default_fg, default_bg
                elif p[i] in (38, 48) and i + 1 < len(p):
                    c = tuple(p[i+2:i+5]) if p[i+1] == 2 else color256(p[i+2])
                    if p[i] == 38: fg = c
                    else: bg = c
                    i += 4 if p[i+1] == 2 else 2
                elif p[i] == 39: fg = default_fg
                elif p[i] == 49: bg = default_bg
                i += 1
            continue
        ch = m.group(2)
        if bg != default_bg:
            out.append("fill #%02x%02x%02x" % bg)
            out.append(f"rectangle {x*W},{y*H} {x*W+W-1},{y*H+H-1}")
        if ch != " ":
            esc = ch.replace("\\", "\\\\").replace('"', '\\"')
            texts.append(("fill #%02x%02x%02x" % fg, f'text {x*W},{y*H+14} "{esc}"'))
        x += 1
for f, t in texts:
    out += [f, t]
open(sys.argv[2], "w", encoding="utf-8").write("\n".join(out) + "\n")
PY
convert -size $((170 * 9))x$((52 * 18)) "mvg:$work/pane.mvg" -resize 1200x "$out/terminal.png"
echo "wrote $out/terminal.png"
