"""The skunks of the four areas, the skunk king and his snow disguise, and the stink cloud.

All skunks share one body plan, drawn as half-block pixels (two pixel rows to a cell): a bushy
tail raised behind, the white stripe from the tail along the back to the head, a pink nose in
front, legs that trot. Each area dresses the plan in its own colours and adds its mark."""
from spritelib import F, Sprite, add, pixels, put

# 9 x 8 pixels, facing right: the tail a raised plume edged in white, the stripe along the back
# to the head, which has an ear, an eye and a pink nose. B body, S stripe, N nose; M a second
# body colour (moss, frost), E the desert skunk's ears.
PLAIN = [
    ".SSS.....",
    "SBBBS....",
    "SBBBBS...",
    ".SBBBS.B.",
    "..SSSSSBB",
    "..BBBBBBN",
    "..BBBBBB.",
]
LEGS = ["..B.B.B..", "...B.B.B."]  # the trot: legs swap every frame


def recolour(grid, keys):
    return ["".join(keys.get(c, c) for c in row) for row in grid]


def skunk(body, keys, eye_row=2, extras=None, legs=LEGS):
    """Two trotting frames; `extras(frame, n)` adds the kind's glyphs to frame n."""
    frames = []
    for n, leg in enumerate(legs):
        f = pixels(recolour(body + [leg], keys))
        put(f, 7, eye_row, "•", "W" if keys["B"] not in "Wi" else "d", keys["B"])
        if extras:
            extras(f, n)
        frames.append(f)
    return frames


# The forest skunk: black fur (dark grey, since black vanishes on black) and a white stripe.
add(Sprite("skunk-spr.txt", 9, 4, skunk(PLAIN, {"B": "d", "S": "W", "N": "p"}), 6,
           comment="forest skunk, facing right; two trotting frames"), "skunk-rev-spr.txt")

# The desert skunk: sandy fur and tall fennec ears.
DESERT = PLAIN


def ears(f, n):
    # a tall fennec ear standing on the head, a second one behind it
    put(f, 6, 0, "◢", "b")
    put(f, 7, 0, "◢", "T")
    put(f, 7, 1, "█▙", "TT")


add(Sprite("desert-skunk-spr.txt", 9, 4,
           skunk(DESERT, {"B": "T", "S": "W", "N": "p"}, extras=ears), 6,
           comment="desert skunk, facing right: sandy, big ears"), "desert-skunk-rev-spr.txt")


# The swamp skunk: mossy grey-green fur, a dingy stripe, and it drips as it goes.
SWAMP = [
    ".SSS.....",
    "SBMBS....",
    "SMBBMS...",
    ".SBBBS.B.",
    "..SSSSSBB",
    "..BMBBMBN",
    "..BBBMBB.",
]


# Drops fall from the belly between the trotting legs, a different one each step.
SWAMP_LEGS = ["..BtB.B..", "...B.BtB."]


add(Sprite("swamp-skunk-spr.txt", 9, 4,
           skunk(SWAMP, {"B": "v", "S": "l", "N": "p", "M": "D", "t": "t"}, legs=SWAMP_LEGS), 6,
           comment="swamp skunk, facing right: mossy, dripping"), "swamp-skunk-rev-spr.txt")

# The frost skunk: icy blue fur, a snow-white stripe and a frosted tail that glints.
FROST = [
    ".MSM.....",
    "MBBBM....",
    "SBBBBM...",
    ".SBBBS.B.",
    "..SSSSSBB",
    "..BBBBBBN",
    "..BBBBBB.",
]


def glint(f, n):
    put(f, 1 if n == 0 else 3, 0, "✦", "W")


add(Sprite("frost-skunk-spr.txt", 9, 4,
           skunk(FROST, {"B": "u", "S": "W", "N": "p", "M": "C"}, extras=glint), 6,
           comment="frost skunk, facing right: icy, glinting tail"), "frost-skunk-rev-spr.txt")

# The stink cloud: green wisps that drift and curl.
CLOUD = [
    (" ░▒▓▒░ ", "▒▓█▓█▓▒", " ░▒░▒░ "),
    ("░▒▓▒░  ", "▓█▓█▓▒░", "  ░▒░▒░"),
    ("  ░▒▓▒░", "░▒▓█▓█▓", "░▒░▒░  "),
]
CLOUD_KEYS = ("DnNnD  ", "nNNNNNn", " DnDnD ")
add(Sprite("cloud-spr.txt", 7, 3, [F("\n".join(rows), "\n".join(
    "".join("n" if c in "░" else "N" if c in "█▓" else "n" for c in r) for r in rows))
    for rows in CLOUD], 8, color="green", comment="stink cloud: drifting green wisps"))

# Mephitidae, the skunk king: the family plan grown large, a burning eye under an angry brow,
# fangs, claws, a gold crown set with rubies and a royal purple collar. 15 x 14 pixels, facing
# right. He is drawn over whoever he tramples, so his outline keeps open cells a hero shows
# through: the curl of his tail, the air between tail and crown, and under his belly between
# the hind and fore legs.
KING = [
    ".SSSS.....G.G.G",
    "SBBBBS....GRGRG",
    "SB...BS...GGGGG",
    "SB...BBS.SBBBBB",
    "SB...BBS.SkkBBB",
    "SB..BBBBSSBRYBB",
    ".SBBBBBBBSBBBBN",
    "..SSSSSSSPPBWBW",
    "..BBBBBBBPPBBB.",
    "..BBBBBBBBBBBB.",
]
KING_LEGS = [
    ["..BBBB....BBBB.", "..BBB.....BBB..", "..BBB.....BBB..", ".lBBB....lBBB.."],
    ["..BBBB....BBBB.", "...BBB...BBB...", "...BBB...BBB...", "..lBBB..lBBB..."],
]
KING_KEYS = {"B": "d", "S": "W", "N": "p", "G": "G", "P": "P", "R": "R", "Y": "Y", "k": "k", "W": "W",
             "l": "l"}


def king_frames():
    frames = []
    for n, legs in enumerate(KING_LEGS):
        f = pixels(recolour(KING + legs, KING_KEYS))
        # a curl of stink rising from the tail tip, drifting every step
        put(f, 7 if n == 0 else 8, 0, "~" if n == 0 else "≈", "n")
        frames.append(f)
    return frames


add(Sprite("skunk-king-spr.txt", 15, 7, king_frames(), 8,
           comment="Mephitidae the skunk king, facing right: crowned, red-eyed; two frames"),
    "skunk-king-rev-spr.txt")

# The king's disguise: a snow drift of exactly his size that glints, and in one picture of
# four a pair of red eyes blinks out of it.
DRIFT = [
    "......WW.......",
    "....WWWWWW.....",
    "...WWWWWiWWW...",
    "..WWiWWWWWWWW..",
    "..WWWWWWWWiWWW.",
    ".WWWWWWiWWWWWW.",
    ".WiWWWWWWWWWWWW",
    "WWWWWWWWWWWiWWW",
    "WWWWiWWWWWWWWWW",
    "WWWWWW...WWWWWW",
    "iWWWW.....WWWWi",
    "iiiW.......Wiii",
    ".iii.......iii.",
    "..aa.......aa..",
]


def drift_frames():
    # the drift is hollowed into a dark den (open cells, like the king's own), and once in
    # four pictures his red eyes blink out of it
    frames = []
    glints = [[(6, 1), (11, 4)], [(4, 2), (12, 5)], [(9, 3), (2, 4)], [(7, 2), (10, 3)]]
    for n, spots in enumerate(glints):
        f = pixels(DRIFT)
        for x, y in spots:
            put(f, x, y, "✦", "C", "W")
        if n == 2:
            put(f, 6, 5, "•", "R")
            put(f, 8, 5, "•", "R")
        frames.append(f)
    return frames


add(Sprite("snow-spr.txt", 15, 7, drift_frames(), 10, color="white",
           comment="snow drift: the skunk king in disguise, glinting"))
