#pragma once
// The game's 42 sprites: label, file and the size each must keep, because an object's collision
// box is its sprite's size and the play was tuned around these.
#include <span>
#include <string_view>

namespace art {

struct Range {
  int min = 1;
  int max = 1;
  bool contains(int v) const { return v >= min && v <= max; }
};

struct SpriteRule {
  std::string_view label;
  std::string_view file;      // under the sprites folder
  Range width;
  Range height;
  Range frames;               // animated sprites need more than one picture
  std::string_view mirrorOf;  // a "-rev" sprite: the label of the pair it mirrors
  std::string_view sameSizeAs;// a sprite that stands in for another one (same collision box)
  Range pass;                 // frames x slowdown, for screens shown for one pass; {0,0}: any
};

// Every sprite of the game, in load order.
std::span<const SpriteRule> catalogue();

// The rule for a label; nullptr if the label is not in the catalogue.
const SpriteRule* findRule(std::string_view label);

}  // namespace art
