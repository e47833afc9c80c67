#!/usr/bin/env python3
"""Draws the game's 42 sprite files into sprites/.

Every sprite is drawn in the modules beside this one as rows of characters with parallel rows
of colour keys, so the art can be edited side by side with its colours. Each "-rev" sprite is
made by mirroring its pair, so the two never drift apart; the screens' big lettering comes from
the block font in font.py. Run from anywhere:  python3 tools/spritesheet/make_sprites.py
"""
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import spritelib  # noqa: E402
import creatures  # noqa: E402,F401  (each module registers its sprites)
import heroes  # noqa: E402,F401
import scenery  # noqa: E402,F401
import screens  # noqa: E402,F401


def main():
    os.makedirs(spritelib.OUT, exist_ok=True)
    for s in spritelib.SPRITES:
        with open(os.path.join(spritelib.OUT, s.file), "w", encoding="utf-8", newline="\n") as fh:
            fh.write(s.text())
    print(f"wrote {len(spritelib.SPRITES)} sprites to sprites/")


if __name__ == "__main__":
    main()
