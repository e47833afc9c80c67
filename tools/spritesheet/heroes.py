"""The heroes: the plain adventurer and the four classes, each in its class colour (Warrior
red, Wizard cyan, Rogue magenta, Cleric gold), 7 x 4 cells, facing right; their "-rev" sprites
are the mirror images. One style for all: headgear on top, the face with its eye on the second
row looking the way the hero faces, the body, then the feet; the class's gear in front.

Each hero walks in two pictures: the first is also the standing pose, the second the same hero
mid-stride (only the bottom row changes: the legs close, or the hem sways)."""
from spritelib import F, Sprite, add, copy, put

WALK_SLOWDOWN = 5  # game frames per walking picture: about three strides a second


def stride(frame, x, feet, keys):
    """The walk's second picture: the frame with its bottom row redrawn from column x."""
    f = copy(frame)
    put(f, 0, 3, " " * 7, ".")
    put(f, x, 3, feet, keys)
    return f


# The plain adventurer: brown hair, a green tunic and a walking stick; no class, no weapon.
PLAYER = F("""
  ▄▄▄
 ▐█▀•▌
 ▐██▌▬╷
  ▌ ▐ │
""", """
  BBB
 BBTkT
 nnnnTb
  b b b
""", """
.....
...TT
""")
add(Sprite("dombel-base-spr.txt", 7, 4, [PLAYER, stride(PLAYER, 0, "   ▐▌ │", "   bb b")], WALK_SLOWDOWN, comment="the plain hero, facing right"),
    "dombel-base-rev-spr.txt")

# The Warrior: a steel helm with a red crest, red mail, a round shield on the back arm and a
# sword held up in front.
WARRIOR = F("""
 ◢▄▄◣ ▲
▆▐▀•▌ ┃
●█▓█▶━╋
▀ ▌ ▐
""", """
 lRRl W
rllkl l
GrrrrTG
r d d
""", """
.....
..TT
r
""")
add(Sprite("warrior-spr.txt", 7, 4, [WARRIOR, stride(WARRIOR, 0, "▀  ▐▌", "r  dd")], WALK_SLOWDOWN, comment="the Warrior, facing right"),
    "warrior-rev-spr.txt")

# The Warrior's whirlwind: seen from the front, his sword sweeping round him in four frames,
# a grey trail behind the blade.
def whirl_frame(blade):
    f = F("""
   ◢▄◣
   •▀•
   ▜█▛
   ▌ ▐
""", """
   lRl
   klk
   rrr
   d d
""", """
...
...TTT
""", size=(9, 4))
    for x, y, text, keys in blade:
        put(f, x, y, text, keys)
    return f


# The blade blurs into a bar through him that turns a quarter each picture, the last position
# fading behind it.
WHIRL = [
    [(0, 2, "╺━━", "WWl"), (6, 2, "━━╸", "lWW"), (1, 0, "·", "g"), (7, 3, "·", "g"), (0, 1, "~", "d"), (8, 3, "~", "d")],
    [(1, 0, "╲", "W"), (2, 1, "╲", "l"), (6, 2, "╲", "l"), (7, 3, "╲", "W"), (0, 2, "·", "g"), (8, 2, "·", "g"),
     (8, 1, "~", "d"), (0, 3, "~", "d")],
    [(0, 2, "╺━━", "WWl"), (6, 2, "━━╸", "lWW"), (7, 0, "·", "g"), (1, 3, "·", "g"), (8, 1, "~", "d"), (0, 3, "~", "d")],
    [(7, 0, "╱", "W"), (6, 1, "╱", "l"), (2, 2, "╱", "l"), (1, 3, "╱", "W"), (0, 2, "·", "g"), (8, 2, "·", "g"),
     (0, 1, "~", "d"), (8, 3, "~", "d")],
]
add(Sprite("warrior-spr-w.txt", 9, 4, [whirl_frame(b) for b in WHIRL], 3,
           comment="the Warrior's whirlwind: the blade circles him"))

# The Wizard: a tall pointed hat with a star, a white beard, a robe and a staff with an orb.
WIZARD = F("""
  ◢★◣ ◆
 ▀▀▀▀▀┃
  ▐▀•▌┃
 ◢█▼█▶┃
""", """
  cYc C
 cccccb
  cTkcb
 ccWcTb
""", """
...c
..TT
..TT
""")
add(Sprite("wizard-spr.txt", 7, 4, [WIZARD, stride(WIZARD, 0, " ▟█▼█▶┃", " ccWcTb")], WALK_SLOWDOWN, comment="the Wizard, facing right"),
    "wizard-rev-spr.txt")

# The Rogue: a deep purple hood, a dark mask over the eyes, a magenta cloak and a dagger in
# each hand.
ROGUE = F("""
 ◢██◣
 █▀▬•
†▜██▛▶†
  ▌ ▐
""", """
 PmmP
 PkkW
lmmmmTl
  d d
""", """
....
..TT
""")
add(Sprite("rogue-spr.txt", 7, 4, [ROGUE, stride(ROGUE, 0, "   ▐▌", "   dd")], WALK_SLOWDOWN, comment="the Rogue, facing right"),
    "rogue-rev-spr.txt")

# The Cleric: a white and gold hood, a gold cross on the chest, a white robe and a staff
# crowned with the holy symbol.
CLERIC = F("""
  ▄▄▄ ✚
 ▐█▀•▌┃
 ▐█✚█▶┃
 ◢███◣┃
""", """
  YYY G
 YYTkYb
 WWGWTb
 WWWWWb
""", """
.....
...TT
...W
""")
add(Sprite("cleric-spr.txt", 7, 4, [CLERIC, stride(CLERIC, 0, " ▟███▙┃", " WWWWWb")], WALK_SLOWDOWN, comment="the Cleric, facing right"),
    "cleric-rev-spr.txt")
