#pragma once
// Sprites: frames of coloured characters, read from the engine's text sprite files.
//
// File format (UTF-8, LF or CRLF):
//   # a comment (only outside frames)
//   ink-sprite 1            first line that is not a comment: magic and version
//   size <width> <height>   in cells, 1..200 x 1..100
//   frames <n>              1..64
//   slowdown <n>            game frames per animation frame, 0..1000 (0: never advances)
//   color <palette name>    default foreground colour (optional, white)
//   key <c> <palette name>  optional legend: a one-character key for the colour layers
//   frame                   then exactly <height> art lines (ASCII space = transparent,
//                           shorter lines are padded, longer ones are an error)
//   colors                  optional: <height> lines of keys for the foreground
//                           ('.' or space = the default colour)
//   background              optional: <height> lines of keys for the background
//                           ('.' or space = none); a space with a background is opaque
//   end                     closes the frame; repeat frame ... end <frames> times
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ink/Color.h"

namespace ink {

// One cell of a sprite frame; a space without a background is transparent.
struct SpriteCell {
  char32_t ch = U' ';
  Rgb fg;
  Rgb bg;
  bool hasBg = false;
  bool transparent() const { return ch == U' ' && !hasBg; }
};

// One picture of an animation: width x height cells, row by row.
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<SpriteCell> cells;
  const SpriteCell& at(int col, int row) const { return cells[row * width + col]; }
};

// An animated picture with its label; sizes are the same in every frame.
class Sprite {
 public:
  std::string label;
  int width = 0;
  int height = 0;
  int slowdown = 1;
  Rgb color{255, 255, 255};
  std::vector<Frame> frames;

  int getWidth() const { return width; }                                 // cells across
  int getHeight() const { return height; }                               // cells down
  int getFrameCount() const { return static_cast<int>(frames.size()); }  // frames in one pass
  int getSlowdown() const { return slowdown; }                           // game frames per picture
  const std::string& getLabel() const { return label; }                  // the label it was loaded under
  const Frame& getFrame(int index) const { return frames[index]; }       // one picture
};

// The outcome of reading a sprite file: a sprite, or the line and reason it was refused.
struct SpriteParse {
  std::unique_ptr<Sprite> sprite;
  int line = 0;
  std::string error;
};

// Reads sprite file text; never throws, bounds every size.
SpriteParse parseSprite(std::string_view text);

// The largest sprite file the loader reads, in bytes.
inline constexpr std::size_t kMaxSpriteFileBytes = 4 * 1024 * 1024;

}  // namespace ink
