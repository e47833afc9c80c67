#pragma once
// Block elements and box-drawing lines drawn as exact rectangles at any cell size.
#include "ink/Composer.h"

namespace ink {

// Draws ch into the mask (of the cell size, cleared) when it is a block element (U+2580..U+259F)
// or a solid box-drawing line; false for every other character (dashed lines come from the font).
bool drawBlockGlyph(char32_t ch, GlyphMask& mask);

}  // namespace ink
