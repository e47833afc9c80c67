"""The title screen, the area banners and the two end screens: big block lettering, a scene
built from the game's own sprites, and the words a player needs."""
import creatures
import font
from spritelib import SPRITES, F, Sprite, add, paste, pixels, put


def canvas(w, h):
    f = F(" ", size=(w, h))
    return f


def sprite(file):
    for s in SPRITES:
        if s.file == file:
            return s
    raise KeyError(file)


def stamp(frame, file, x, y, n=0):
    s = sprite(file)
    paste(frame, s.frames[n % len(s.frames)], x, y)


def text(frame, x, y, s, key):
    put(frame, x, y, s, key)


def ctext(frame, y, s, key, width=None):
    width = width or len(frame.art[0])
    put(frame, (width - len(s)) // 2, y, s, key)


def panel(frame, fill, edge, ground=None):
    """Makes a screen opaque: every cell without a background gets `fill`, so the world under
    it never shows between the letters, and a thin border of `edge` frames it. With `ground`,
    the bottom border's upper half is the ground the scene stands on."""
    h, w = len(frame.art), len(frame.art[0])
    for row in frame.bg:
        for x, key in enumerate(row):
            if key in ". ":
                row[x] = fill
    put(frame, 0, 0, "▛" + "▀" * (w - 2) + "▜", edge, fill)
    for y in range(1, h - 1):
        put(frame, 0, y, "▌", edge, fill)
        put(frame, w - 1, y, "▐", edge, fill)
    if ground:
        put(frame, 0, h - 1, "▙" + "▀" * (w - 2) + "▟", edge + ground * (w - 2) + edge,
            ground + edge * (w - 2) + ground)
    else:
        put(frame, 0, h - 1, "▙" + "▄" * (w - 2) + "▟", edge, fill)
    return frame


def big_king(n=0):
    """The skunk king at twice his size, for the banners."""
    grid = creatures.recolour(creatures.KING + creatures.KING_LEGS[n % 2], creatures.KING_KEYS)
    big = []
    for r in grid:
        row = "".join(c * 2 for c in r)
        big += [row, row]
    return pixels(big)


# --- the title screen -------------------------------------------------------------------
W, H = 150, 40


def title():
    f = canvas(W, H)
    name = "STINKBANE"
    font.draw(f, font.centre(W, name), 0, name, "YYGGooR", shadow="B")
    ctext(f, 8, "~  the skunks have overrun the land: drive them out, and dethrone their king  ~", "l")
    # the heroes to choose from, each with its key and its gamepad button (in the button's colour)
    heroes = [
        ("dombel-base-spr.txt", "P", "A", "N", "HERO", "b", "no weapons", "just survive"),
        ("wizard-spr.txt", "1", "X", "U", "WIZARD", "c", "attack   fireball ", "ability  freeze all"),
        ("cleric-spr.txt", "2", "Y", "Y", "CLERIC", "Y", "attack   holy bolt", "ability  heal     "),
        ("warrior-spr.txt", "3", "B", "R", "WARRIOR", "r", "attack   sword     ", "ability  whirlwind "),
        ("rogue-spr.txt", "4", "RB", "l", "ROGUE", "m", "attack   stab      ", "ability  shadowstep"),
    ]
    col = 30
    for i, (file, key, button, tint, name, colour, l1, l2) in enumerate(heroes):
        cx = 0 + i * col + col // 2
        stamp(f, file, cx - 3, 10)
        badge, pad = f"[{key}]", f"({button})"
        label = f"{badge} {pad} {name}"
        x = cx - len(label) // 2
        text(f, x, 14, badge, "W")
        text(f, x + len(badge) + 1, 14, pad, tint)
        text(f, x + len(badge) + len(pad) + 2, 14, name, colour)
        for row, line in ((15, l1), (16, l2)):
            x = cx - len(line) // 2
            word, _, what = line.partition("  ")
            text(f, x, row, line, "l")
            if what:
                text(f, x, row, word, "g")
    # the controls, in a panel: playing keys, the window's keys, then the gamepad's
    top, left, right = 18, 14, W - 15
    put(f, left, top, "╭" + "─" * (right - left - 1) + "╮", "d")
    put(f, left, top + 6, "╰" + "─" * (right - left - 1) + "╯", "d")
    for y in range(top + 1, top + 6):
        put(f, left, y, "│", "d")
        put(f, right, y, "│", "d")
    rows = [[("W A S D", "walk"), ("MOUSE", "aim"), ("LEFT CLICK", "attack"), ("RIGHT CLICK", "ability")],
            [("F9", "mute"), ("F10", "pause"), ("F11", "fullscreen"), ("F12", "screenshot"), ("Q", "quit")],
            [("LEFT STICK", "walk"), ("RIGHT STICK", "aim"), ("RT RB", "attack"), ("LT LB", "ability"),
             ("START", "pause"), ("BACK", "quit")]]
    for dy, keys in enumerate(rows):
        line = "     ".join(f"{k}  {v}" for k, v in keys)
        x = (W - len(line)) // 2
        for k, v in keys:
            text(f, x, top + 1 + dy, k, "Y" if dy < 2 else "C")
            text(f, x + len(k) + 2, top + 1 + dy, v, "l")
            x += len(k) + 2 + len(v) + 5
    ctext(f, top + 4, "skunks hurt by touch: clear each land of them to reach the next, and beat their king at the end", "g")
    ctext(f, top + 5, "press  P  or  1 2 3 4  (on a pad  A X Y B RB)  to choose your hero and begin", "W")
    for k in ("P", "1 2 3 4", "A X Y B RB"):
        i = "".join(r for r in f.art[top + 5]).find(k)
        put(f, i, top + 5, k, "G" if len(k) < 9 else "C")
    # the road ahead: forest, desert, swamp, the frost land and the king's castle
    ground = H - 2
    scene = [
        ("tree-spr.txt", 2, 7), ("grass-spr.txt", 12, 1), ("skunk-rev-spr.txt", 15, 4),
        ("cactus-spr.txt", 28, 5), ("sand-spr.txt", 34, 1), ("desert-skunk-rev-spr.txt", 40, 4),
        ("shroom-spr.txt", 53, 2), ("cloud-spr.txt", 58, 3), ("swamp-skunk-rev-spr.txt", 58, 4),
        ("shroom-active-spr.txt", 70, 2), ("christmas-tree-spr.txt", 76, 7), ("frost-skunk-rev-spr.txt", 85, 4),
        ("christmas-tree-spr.txt", 96, 7), ("castle-spr.txt", 104, 14), ("skunk-king-rev-spr.txt", 134, 7),
    ]
    for file, x, h in scene:
        y = ground - h + 1
        if file.startswith("cloud"):
            y -= 4
        stamp(f, file, x, y)
    for x in range(W):
        put(f, x, ground + 1, "▔", "B" if x < 26 else "T" if x < 50 else "v" if x < 74 else "i")
    return f


add(Sprite("queststart-spr.txt", W, H, [title()], 1, comment="the title screen"))


# --- the area banners -------------------------------------------------------------------

def banner(name, rows, shadow, hints, scene, tint, width=130, height=19, ground_key=None, sky=()):
    f = canvas(width, height)
    for x, y, ch in sky:
        put(f, x, y, ch, "i" if ch != "❄" else "W")
    font.draw(f, font.centre(width, name), 1, name, rows, shadow=shadow)
    for i, (line, key) in enumerate(hints):
        ctext(f, 9 + i, line, key)
    ground = height - 2
    for file, x, dy in scene:
        s = sprite(file)
        stamp(f, file, x, ground - s.height + 1 - dy)
    return panel(f, *tint, ground=ground_key)


add(Sprite("desert-spr.txt", 130, 19, [banner(
    "THE DESERT", "YYyooob", "B",
    [("the sun beats down on the sand", "T"),
     ("desert skunks burrow: a mound of sand may be a skunk lying in wait", "l")],
    [("cactus-spr.txt", 14, 0), ("sand-spr.txt", 22, 0), ("desert-skunk-spr.txt", 30, 0),
     ("sand-spr.txt", 44, 0), ("cactus-spr.txt", 58, 0), ("sand-spr.txt", 70, 0),
     ("desert-skunk-rev-spr.txt", 84, 0), ("sand-spr.txt", 98, 0), ("cactus-spr.txt", 110, 0)],
    ("4", "0"), ground_key="T")], 1, comment="banner of the desert"))

add(Sprite("swamp-spr.txt", 130, 19, [banner(
    "THE SWAMP", "NNnnnDD", "a",
    [("mist hangs over the bog", "v"),
     ("swamp skunks leave stink clouds behind them: stay out of the green", "l")],
    [("grass-spr.txt", 10, 0), ("shroom-spr.txt", 18, 0), ("swamp-skunk-spr.txt", 26, 0),
     ("cloud-spr.txt", 14, 2), ("shroom-active-spr.txt", 44, 0), ("grass-spr.txt", 52, 0),
     ("cloud-spr.txt", 64, 3), ("shroom-spr.txt", 74, 0), ("swamp-skunk-rev-spr.txt", 88, 0),
     ("cloud-spr.txt", 100, 2), ("grass-spr.txt", 110, 0), ("shroom-spr.txt", 118, 0)],
    ("5", "x"), ground_key="v")], 1, comment="banner of the swamp"))

add(Sprite("perculia-spr.txt", 130, 19, [banner(
    "PERCULIA", "WWiiCCu", "a",
    [("the frost land, where the skunk king keeps his castle", "i"),
     ("frost skunks freeze whoever comes too close: keep your distance", "l")],
    [("christmas-tree-spr.txt", 10, 0), ("grass-spr.txt", 20, 0), ("frost-skunk-spr.txt", 28, 0),
     ("christmas-tree-spr.txt", 46, 0), ("snowball-spr.txt", 60, 3), ("frost-skunk-rev-spr.txt", 68, 0),
     ("christmas-tree-spr.txt", 84, 0), ("grass-spr.txt", 96, 0), ("christmas-tree-spr.txt", 112, 0)],
    ("6", "z"), ground_key="i", sky=[(4, 1, "❄"), (122, 2, "❄"), (2, 8, "*"), (126, 7, "·"), (40, 11, "·"), (96, 12, "*"),
                          (58, 12, "❄"), (120, 12, "·"), (8, 12, "·"), (76, 10, "·")])], 1,
    comment="banner of the frost land"))


def boss():
    width, height = 130, 27
    f = canvas(width, height)
    king = big_king()
    paste(f, king, (width - 30) // 2, 1)
    name = "BOSS FIGHT"
    font.draw(f, font.centre(width, name), 15, name, "RRrrrPP", shadow="a")
    ctext(f, 23, "MEPHITIDAE, KING OF THE SKUNKS, COMES FOR YOU", "G")
    ctext(f, 25, "he charges, freezes, throws snowballs and stink; while he hides as a snow drift no blow hurts him", "l")
    for x, y, ch, key in [(20, 2, "✦", "i"), (34, 6, "·", "W"), (100, 3, "✦", "i"), (112, 8, "·", "W"),
                          (8, 10, "*", "i"), (122, 12, "*", "i"), (44, 1, "·", "i"), (86, 10, "·", "W"),
                          (46, 4, "~", "n"), (44, 7, "≈", "D"), (47, 10, "~", "n"), (84, 6, "~", "D")]:
        put(f, x, y, ch, key)
    return panel(f, "3", "9")


add(Sprite("boss-fight-spr.txt", 130, 27, [boss()], 1, comment="banner of the boss fight"))


# --- the end screens: five pictures of 30 frames each, 150 frames on screen -------------

def game_over(n):
    width, height = 120, 24
    f = canvas(width, height)
    name = "GAME OVER"
    pulse = ["rrrrRRr", "RrrrrRR", "RRrrrrR", "rRRrrrr", "rrRRrrr"][n]
    font.draw(f, font.centre(width, name), 1, name, pulse, shadow="k")
    ctext(f, 9, "the stink has won this time", "l")
    ctext(f, 10, "the skunks dance on; back to the title to try again", "g")
    # a fallen hero's grave with his sword beside it, skunks trotting up under drifting clouds
    gx = 57
    put(f, gx, 17, "▗▄▄▄▖", "g")
    put(f, gx, 18, "█RIP█", "gdddg", ".ggg.")
    put(f, gx, 19, "█ ┼ █", "gddgg", ".ggg.")
    put(f, gx, 20, "█   █", "g", ".ggg.")
    put(f, gx, 21, "█████", "g")
    put(f, gx - 2, 22, "▀▀▀▀▀▀▀▀▀", "B")
    put(f, gx + 7, 19, "╋", "G")
    put(f, gx + 7, 20, "┃", "l")
    put(f, gx + 7, 21, "┃", "l")
    put(f, gx - 4, 21, "\\|/", "nNDn")
    step = n * 4
    stamp(f, "skunk-spr.txt", 14 + step, 19, n)
    stamp(f, "skunk-rev-spr.txt", 92 - step, 19, n)
    stamp(f, "cloud-spr.txt", 40 + n * 3, 14, n)
    stamp(f, "cloud-spr.txt", 70 - n * 2, 15, n + 1)
    return panel(f, "1", "7", ground="B")


add(Sprite("gameover-spr.txt", 120, 24, [game_over(n) for n in range(5)], 30,
           comment="game over: five pictures of 30 frames, the screen stays 150 frames"))


def burst(f, x, y, stage, key):
    """A firework: a spark rising, a star, a ring, falling embers, gone."""
    if stage == 0:
        put(f, x, y + 3, "╵", "y")
    elif stage == 1:
        put(f, x, y, "✶", "W")
        for dx, dy in ((-2, 0), (2, 0), (0, -1), (0, 1)):
            put(f, x + dx, y + dy, "·", key)
    elif stage == 2:
        for dx, dy, ch in ((-4, 0, "—"), (4, 0, "—"), (0, -2, "│"), (0, 2, "│"), (-3, -1, "╲"),
                           (3, -1, "╱"), (-3, 1, "╱"), (3, 1, "╲")):
            put(f, x + dx, y + dy, ch, key)
        put(f, x, y, "✦", "W")
    elif stage == 3:
        for dx, dy in ((-5, 1), (5, 1), (-3, 2), (3, 2), (0, 3), (-4, -1), (4, -1)):
            put(f, x + dx, y + dy, "·", key)


def victory(n):
    width, height = 120, 26
    f = canvas(width, height)
    for x, y, key, offset in ((8, 4, "r", 0), (112, 5, "U", 2), (34, 2, "M", 1), (86, 2, "N", 3),
                              (6, 13, "Y", 4), (113, 14, "C", 1), (60, 1, "R", 2)):
        burst(f, x, y, (n + offset) % 5, key)
    name = "VICTORY!"
    font.draw(f, font.centre(width, name), 5, name, "YYGGGoo", shadow="B")
    ctext(f, 14, "Mephitidae is beaten and the land breathes fresh air again", "W")
    ctext(f, 15, "the heroes of Stinkbane will be sung of for ages", "l")
    # the heroes together, cheering (hopping by turns), the king's crown won
    heroes = ["warrior-spr.txt", "wizard-spr.txt", "dombel-base-spr.txt", "cleric-spr.txt", "rogue-rev-spr.txt"]
    for i, file in enumerate(heroes):
        hop = 1 if (i + n) % 2 == 0 else 0
        stamp(f, file, 34 + i * 11, 21 - hop)
    crown = pixels(["G.G.G", "GGGGG", "GRGRG", "GGGGG"])
    paste(f, crown, 57, 17 + n % 2)
    return panel(f, "2", "8", ground="n")


add(Sprite("win-spr.txt", 120, 26, [victory(n) for n in range(5)], 30,
           comment="victory: five pictures of 30 frames, the screen stays 150 frames"))
