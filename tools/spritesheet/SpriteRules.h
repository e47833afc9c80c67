#pragma once
// The game's sprites (its own catalogue: label and file) with the size each must keep, because
// an object's collision box is its sprite's size and the play was tuned around these.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace art {

struct Range {
  int min = 1;
  int max = 1;
  bool contains(int v) const { return v >= min && v <= max; }
};

// What a sprite must keep, by its label.
struct SizeRule {
  std::string_view label;
  Range width;
  Range height;
  Range frames;                 // animated sprites need more than one picture
  std::string_view mirrorOf;    // a "-rev" sprite: the label of the pair it mirrors
  std::string_view sameSizeAs;  // a sprite that stands in for another one (same collision box)
  Range pass;                   // frames x slowdown, for screens shown for one pass; {0,0}: any
};

// A sprite of the game's catalogue: its size rule and its file.
struct SpriteRule : SizeRule {
  std::string_view file;  // under the sprites folder
};

// Every sprite of the game that has a size rule, in load order.
std::span<const SpriteRule> catalogue();

// Where the game's catalogue and the size rules part: a sprite without a rule, a rule for no
// sprite. Empty when they agree.
std::vector<std::string> catalogueGaps();

// The rule for a label; nullptr if the label is not in the catalogue.
const SpriteRule* findRule(std::string_view label);

}  // namespace art
