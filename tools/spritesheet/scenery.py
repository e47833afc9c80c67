"""Scenery of the four areas and the projectiles."""
from spritelib import F, Sprite, add, pixels, put

# --- projectiles: tiny, bright, no facing (they fly every way) ---------------------------

# The Wizard's fireball: a yellow-hot core in orange flames that flicker.
add(Sprite("fireball-spr.txt", 3, 1, [
    F("◖●◗", "oyo"), F("◖●◗", "RYR"), F("(✺)", "oYo"), F("◖●◗", "RyR")], 2,
    color="orange", comment="fireball: flickers orange, red and yellow"))

# The Cleric's holy bolt: a bright star on a beam of light.
add(Sprite("holy-bolt-spr.txt", 3, 1, [F("─✦─", "YWY"), F("─✶─", "WYW")], 3,
           color="bright-yellow", comment="holy bolt: a pulsing star of light"))

# The skunks' snowball: a round white ball (two cells make it round) with an icy side.
add(Sprite("snowball-spr.txt", 2, 1, [F("◖◗", "Wi")], 1, color="white", comment="snowball"))

# A flame: a small fire that flickers in four pictures.
add(Sprite("flame-spr.txt", 1, 1, [F("▲", "o"), F("♦", "R"), F("▲", "y"), F("♠", "o")], 3,
           color="orange", comment="flame: flickers"))

# --- the forest -------------------------------------------------------------------------

# The forest tree: a round crown lit from the upper left, a brown trunk down to the bottom row
# (the two grass tufts beside it sit just below its foot). 9 x 14 pixels.
TREE = [
    "..nnnnD..",
    ".nNNnnnD.",
    "nNNnnnnDD",
    "nNnnnnDnD",
    "nnnnnnnDD",
    "DnnnDnnDD",
    ".DnnnnDD.",
    "..DDDDD..",
    "....bB...",
    "....bB...",
    "....bB...",
    "....bB...",
    "...bbBB..",
    "..bb..BB.",
]
add(Sprite("tree-spr.txt", 9, 7, [pixels(TREE)], 1, color="green",
           comment="forest tree; its trunk reaches the bottom row"))

# A grass tuft, beside trees and loose in the forest, swamp and frost land.
add(Sprite("grass-spr.txt", 3, 1, [F("\\|/", "nND")], 1, color="green", comment="grass tuft"))

# --- the desert -------------------------------------------------------------------------

# A saguaro: a ribbed trunk lit from the left, two arms bent upwards, a pink flower on top,
# a little sand at its foot. 7 x 10 pixels.
CACTUS = [
    "...N...",
    "..NNn..",
    "..NNn.n",
    "N.NNn.n",
    "N.NNn.n",
    "NNNNnnn",
    ".NNNnn.",
    "..NNn..",
    "..NNn..",
    "..NNn..",
]
cactus = pixels(CACTUS)
put(cactus, 3, 0, "✿", "p")
put(cactus, 1, 4, "▂", "T")
put(cactus, 5, 4, "▂", "T")
add(Sprite("cactus-spr.txt", 7, 5, [cactus], 1, color="green", comment="saguaro cactus"))

# A drift of sand; a desert skunk burrowed under one shows as one too.
add(Sprite("sand-spr.txt", 5, 1, [F("▂▄▆▄▂", "TTTTT")], 1, color="tan", comment="sand mound"))

# --- the swamp --------------------------------------------------------------------------

# A toadstool, bold enough to read at a glance in the murk: a bright red dome with a big white
# spot, its rim hanging over a pale stem; when it puffs, green spores burst from under the cap.
CAP = ("▟●▙", "RWR", ".R.")


def toadstool(sides="▝▘", keys="RR", bg=".."):
    return F(CAP[0] + "\n" + sides[0] + "█" + sides[1], CAP[1] + "\n" + keys[0] + "w" + keys[1],
             CAP[2] + "\n" + bg[0] + "." + bg[1])


SHROOM = toadstool()
add(Sprite("shroom-spr.txt", 3, 2, [SHROOM], 1, color="red", comment="swamp toadstool at rest"))
# the spores: a first burst, a thick puff, the last motes drifting off
PUFF = [toadstool("∙∙", "NN"), toadstool("▒▒", "NN", "DD"), toadstool("°°", "nn")]
add(Sprite("shroom-active-spr.txt", 3, 2, PUFF, 4, color="red", comment="toadstool puffing spores"))

# --- the frost land ---------------------------------------------------------------------

# A snowy fir with coloured baubles and a star that glints; the baubles twinkle in turn.
def fir(star, lit):
    f = F("""
   ★
  ◢▀◣
  ◢█◣
 ◢▀█▀◣
 ◢███◣
◢▀███▀◣
   █
""", """
   Y
  DWD
  DDD
 DWDWD
 DDDDD
DWDDDWD
   B
""", """
  .D
  .D
 .D.D
 .DDD
 .D...D
""")
    f.art[0][3] = star[0]
    f.fg[0][3] = star[1]
    baubles = [(3, 2, "r"), (2, 4, "U"), (4, 3, "Y"), (3, 5, "M"), (5, 5, "r"), (1, 5, "Y")]
    for n, (x, y, key) in enumerate(baubles):
        put(f, x, y, "●" if n % 3 != lit else "◉", key if n % 3 != lit else "W", "D")
    return f


add(Sprite("christmas-tree-spr.txt", 7, 7, [fir(("★", "Y"), 0), fir(("✦", "W"), 1), fir(("★", "G"), 2)], 8,
           color="green", comment="snowy fir of the frost land: the star glints, baubles twinkle"))


# The castle of the skunk king: grey stone laid in courses, battlements, lit windows, a gate,
# and red, blue and gold flags that wave. 30 x 14 cells.
def castle(wave):
    w, h = 30, 14
    f = F(" ", size=(w, h))
    f.bg = [["."] * w for _ in range(h)]

    def stone(x0, x1, y0, y1):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                # brick courses: a mortar line under each row, joints staggered row by row
                f.art[y][x] = "┴" if (x + y) % 3 == 0 else "─"
                f.fg[y][x] = "d"
                f.bg[y][x] = "g"

    def battlements(x0, x1, y):
        for x in range(x0, x1 + 1):
            f.art[y][x] = "█" if (x - x0) % 2 == 0 else "▄"
            f.fg[y][x] = "l" if (x - x0) % 2 == 0 else "g"
            f.bg[y][x] = "."

    # walls between the towers, the towers, the keep in the middle
    stone(7, 22, 7, 13)
    battlements(7, 22, 6)
    for x0 in (1, 23):
        stone(x0, x0 + 5, 4, 13)
        battlements(x0, x0 + 5, 3)
    stone(10, 19, 2, 13)
    battlements(10, 19, 1)
    # windows: arrow slits in the towers, lit windows in the keep
    for x, y, ch, key in [(3, 6, "▐", "a"), (26, 6, "▌", "a"), (3, 10, "▐", "a"), (26, 10, "▌", "a"),
                          (12, 4, "▆", "y"), (17, 4, "▆", "y"), (12, 7, "▆", "y"), (17, 7, "▆", "y")]:
        put(f, x, y, ch, key, "g")
    # the gate: an arch over a barred wooden door
    put(f, 13, 8, "◢██◣", "BBBB", "g")
    for y in range(9, 14):
        put(f, 13, y, "┃╫╫┃" if y < 13 else "┻┻┻┻", "dbbd", "B")
    # flagpoles and flags; the cloth ripples from the pole outwards
    cloth = ["▀▀▄", "▀▄▀", "▄▀▀"][wave]
    for x, y, key in [(3, 0, "r"), (14, 0, "G"), (25, 0, "u")]:
        put(f, x, y, "│", "l")
        put(f, x, y + 1, "│", "l")
        put(f, x + 1, y, cloth, key)
    put(f, 14, 1, "┼", "l", "g")
    return f


add(Sprite("castle-spr.txt", 30, 14, [castle(n) for n in range(3)], 6, color="grey",
           comment="the skunk king's castle; the flags wave"))
