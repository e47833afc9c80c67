"""The block font of the screens' big lettering: 5 x 7 pixel letters, each pixel drawn two
cells wide and one row tall (cells are twice as tall as wide, so the pixels come out square),
with a thin drop shadow below and to the right."""
from spritelib import put

GLYPHS = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "I": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    "!": ["..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."],
    " ": [".....", ".....", ".....", ".....", ".....", ".....", "....."],
}
HEIGHT = 7
PIXEL = 2    # cells across per pixel
SPACING = 1  # pixels between letters


def text_width(text):
    return len(text) * (5 + SPACING) * PIXEL - SPACING * PIXEL


def mask(text):
    """The cells (x, y) the lettering covers, from its top left."""
    cells = set()
    for i, ch in enumerate(text):
        for y, row in enumerate(GLYPHS[ch]):
            for x, bit in enumerate(row):
                if bit == "#":
                    for k in range(PIXEL):
                        cells.add((i * (5 + SPACING) * PIXEL + x * PIXEL + k, y))
    return cells


def draw(frame, x0, y0, text, rows, shadow="a"):
    """Big lettering at (x0, y0): `rows` gives the colour key of each of the seven rows (a
    vertical gradient), `shadow` the colour of a thin drop shadow, half a cell to the right and
    half a row below each stroke (None for none)."""
    cells = mask(text)
    if shadow:
        for x, y in sorted(cells):
            right, below = (x + 1, y) not in cells, (x, y + 1) not in cells
            if right:
                put(frame, x0 + x + 1, y0 + y, "▌", shadow)
            if below:
                put(frame, x0 + x, y0 + y + 1, "▀", shadow)
            if right and below and (x + 1, y + 1) not in cells:
                put(frame, x0 + x + 1, y0 + y + 1, "▘", shadow)
    for x, y in cells:
        put(frame, x0 + x, y0 + y, "█", rows[y])


def centre(width, text):
    return (width - text_width(text)) // 2
