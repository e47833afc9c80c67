"""The sprite writer behind make_sprites.py: frames of art with parallel colour-key rows,
mirroring for the "-rev" sprites, and the file format of engine/include/ink/Sprite.h."""
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "sprites")

# One legend for every file: a key always means the same colour across the art.
PALETTE = {
    "w": "white", "W": "bright-white", "g": "grey", "l": "light-grey", "d": "dark-grey",
    "r": "red", "R": "bright-red", "o": "orange", "y": "yellow", "Y": "bright-yellow", "G": "gold",
    "n": "green", "N": "bright-green", "D": "dark-green", "v": "olive", "t": "teal",
    "b": "brown", "B": "dark-brown", "T": "tan", "p": "pink", "P": "purple",
    "m": "magenta", "M": "bright-magenta", "c": "cyan", "C": "bright-cyan", "i": "ice",
    "u": "blue", "U": "bright-blue", "a": "navy", "k": "black",
    # The screens' opaque panels, 1..6: deep tints of game over, victory, the boss fight, the
    # desert, the swamp and the frost land, dark under any lettering; 7..0 their borders.
    "1": "#2a100c", "2": "#0b1434", "3": "#1d1b22", "4": "#2b1d0c", "5": "#0b1f12", "6": "#0c1a2e",
    "7": "#7a3424", "8": "#3556a8", "9": "#55505e", "0": "#82602c", "x": "#2f6a38", "z": "#4470a0",
}

# Mirror images, the same table as the checker's (tools/spritesheet/Mirror.cpp).
PAIRS = ("/\\()<>[]{}bdpq`´«»‹›⁅⁆◄►◀▶◁▷←→↖↗↙↘⇐⇒⌐¬▌▐▖▗▘▝▛▜▙▟▞▚▏▕"
         "◢◣◤◥◸◹◺◿◜◝◟◞◐◑◖◗◧◨▧▨╱╲┌┐└┘├┤╭╮╰╯┏┓┗┛┣┫┍┑┎┒┕┙┖┚┝┥┞┦┟┧┠┨┡┩┢┪"
         "╔╗╚╝╠╣╒╕╓╖╘╛╙╜╞╡╟╢╴╶╸╺╼╾")
MIRROR = {}
for i in range(0, len(PAIRS), 2):
    MIRROR[PAIRS[i]] = PAIRS[i + 1]
    MIRROR[PAIRS[i + 1]] = PAIRS[i]


class Frame:
    """One picture: art rows, foreground key rows and optional background key rows."""

    def __init__(self, art, fg=None, bg=None):
        self.art = [list(r) for r in art]
        self.fg = [list(r) for r in fg] if fg else None
        self.bg = [list(r) for r in bg] if bg else None

    def mirrored(self, width):
        def flip(rows, chars):
            out = []
            for r in rows:
                r = r + [" "] * (width - len(r))
                out.append([MIRROR.get(c, c) if chars else c for c in reversed(r)])
            return out
        return Frame(["".join(r) for r in flip(self.art, True)],
                     ["".join(r) for r in flip(self.fg, False)] if self.fg else None,
                     ["".join(r) for r in flip(self.bg, False)] if self.bg else None)


def F(art, fg=None, bg=None, size=None):
    """A frame from multi-line strings; the first and last line breaks are ignored. With a
    size (width, height) the frame is padded to it, so that put() can draw anywhere in it."""
    def rows(s):
        if s is None:
            return None
        lines = s.split("\n")
        if lines and lines[0] == "":
            lines = lines[1:]
        if lines and lines[-1].strip() == "":
            lines = lines[:-1]
        return lines
    frame = Frame(rows(art), rows(fg), rows(bg))
    if size:
        _ensure(frame, *size)
    return frame


class Sprite:
    def __init__(self, file, width, height, frames, slowdown=1, color="white", comment=""):
        self.file, self.width, self.height = file, width, height
        self.frames, self.slowdown, self.color, self.comment = frames, slowdown, color, comment

    def mirrored(self, file):
        return Sprite(file, self.width, self.height, [f.mirrored(self.width) for f in self.frames],
                      self.slowdown, self.color, self.comment + " (mirrored by the generator)")

    def text(self):
        used = set()
        for f in self.frames:
            for layer in (f.fg, f.bg):
                for r in layer or []:
                    used.update(c for c in r if c not in " .")
        unknown = used - set(PALETTE)
        if unknown:
            sys.exit(f"{self.file}: colour keys not in the palette: {''.join(sorted(unknown))}")
        out = []
        if self.comment:
            out.append(f"# {self.comment}")
        out += ["ink-sprite 1", f"size {self.width} {self.height}", f"frames {len(self.frames)}",
                f"slowdown {self.slowdown}", f"color {self.color}"]
        out += [f"key {k} {PALETTE[k]}" for k in PALETTE if k in used]
        for n, f in enumerate(self.frames):
            for what, layer in (("art", f.art), ("colors", f.fg), ("background", f.bg)):
                if layer is None:
                    continue
                if len(layer) > self.height or (what == "art" and len(layer) < self.height):
                    sys.exit(f"{self.file} frame {n + 1}: {what} has {len(layer)} rows, not {self.height}")
                while len(layer) < self.height:
                    layer.append([])
                for r in layer:
                    if len(r) > self.width:
                        sys.exit(f"{self.file} frame {n + 1}: {what} row '{''.join(r)}' wider than {self.width}")
            out.append("frame")
            out += ["".join(r).rstrip() for r in f.art]
            if f.fg:
                out.append("colors")
                out += ["".join(r).rstrip() for r in f.fg]
            if f.bg:
                out.append("background")
                out += ["".join(r).rstrip() for r in f.bg]
            out.append("end")
        return "\n".join(out) + "\n"


SPRITES = []


def add(sprite, rev=None):
    SPRITES.append(sprite)
    if rev:
        SPRITES.append(sprite.mirrored(rev))
    return sprite




def blank(width, height):
    return Frame([" " * width] * height, ["." * width] * height, ["." * width] * height)


def _ensure(frame, width, height):
    for name in ("art", "fg", "bg"):
        rows = getattr(frame, name)
        if rows is None:
            rows = [[" " if name == "art" else "."] * width for _ in range(height)]
            setattr(frame, name, rows)
        while len(rows) < height:
            rows.append([])
        for r in rows:
            r.extend([" " if name == "art" else "."] * (width - len(r)))


def put(frame, x, y, text, fg=".", bg=None):
    """Writes text into a frame at column x, row y (cells outside are dropped)."""
    h = len(frame.art)
    w = max(len(r) for r in frame.art)
    _ensure(frame, w, h)
    for i, ch in enumerate(text):
        cx = x + i
        if 0 <= cx < w and 0 <= y < h:
            frame.art[y][cx] = ch
            frame.fg[y][cx] = fg[i] if len(fg) > 1 else fg
            if bg is not None:
                frame.bg[y][cx] = bg[i] if len(bg) > 1 else bg


def paste(frame, other, x, y):
    """Draws `other` over `frame` at (x, y); its transparent cells leave the frame showing."""
    h = len(frame.art)
    w = max(len(r) for r in frame.art)
    _ensure(frame, w, h)
    oh = len(other.art)
    ow = max(len(r) for r in other.art)
    _ensure(other, ow, oh)
    for r in range(oh):
        for c in range(ow):
            ch, fg, bg = other.art[r][c], other.fg[r][c], other.bg[r][c]
            if ch == " " and bg in ". ":
                continue
            tx, ty = x + c, y + r
            if 0 <= tx < w and 0 <= ty < h:
                frame.art[ty][tx] = ch
                frame.fg[ty][tx] = fg
                frame.bg[ty][tx] = bg


def pixels(grid):
    """Half-block pixel art: each text row of `grid` is one pixel row of colour keys ('.' none);
    two pixel rows make one cell row, drawn with ▀ ▄ █ and a background for two colours."""
    rows = [r for r in grid]
    if len(rows) % 2:
        rows.append("")
    width = max(len(r) for r in rows)
    rows = [r.ljust(width, ".") for r in rows]
    art, fg, bg = [], [], []
    for y in range(0, len(rows), 2):
        a, f, b = "", "", ""
        for x in range(width):
            top, bot = rows[y][x], rows[y + 1][x]
            top = None if top in ". " else top
            bot = None if bot in ". " else bot
            if top is None and bot is None:
                a, f, b = a + " ", f + ".", b + "."
            elif top == bot:
                a, f, b = a + "█", f + top, b + "."
            elif bot is None:
                a, f, b = a + "▀", f + top, b + "."
            elif top is None:
                a, f, b = a + "▄", f + bot, b + "."
            else:
                a, f, b = a + "▀", f + top, b + bot
        art.append(a)
        fg.append(f)
        bg.append(b)
    return Frame(art, fg, bg)


def copy(frame):
    return Frame(["".join(r) for r in frame.art], ["".join(r) for r in frame.fg] if frame.fg else None,
                 ["".join(r) for r in frame.bg] if frame.bg else None)
