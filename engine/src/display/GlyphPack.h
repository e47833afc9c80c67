#pragma once
// A glyph cache rendered ahead of time into a file: the desktop font's glyphs at each cell size
// it is drawn at, so a platform without the font (a browser) composes the very same pixels.
// The file: "INKGLYPHS 1\n", the number of sizes, then per size its cell width and height, the
// number of glyphs and, per glyph, its code point and cell-size coverage (all integers little
// endian, 32 bits). Sizes run from the largest cell down; glyphs by rising code point.
#include <cstdint>
#include <utility>
#include <string>
#include <vector>

#include "ink/Composer.h"

namespace ink {

// Renders `characters` from `source` at every cell size it can be fitted to (its own and each
// smaller one), as the bytes of a glyph pack; the source is left at its own size. The
// characters come in rising order.
std::string buildGlyphPack(GlyphSource& source, const std::u32string& characters);

// Glyphs read from a glyph pack. A character the pack lacks draws nothing.
class PackGlyphSource : public GlyphSource {
 public:
  bool load(const std::string& bytes, std::string& error);     // false with a reason
  bool loadFile(const std::string& path, std::string& error);  // reads the file, then load()
  int cellWidth() const override;
  int cellHeight() const override;
  bool rasterize(char32_t ch, GlyphMask& out) override;
  bool fitCell(int maxWidth, int maxHeight) override;
  std::u32string characters() const;  // those the pack has, in order
  int sizeCount() const { return static_cast<int>(sizes_.size()); }
  int baseCellWidth() const { return sizes_.empty() ? 0 : sizes_.front().width; }  // the largest cell
  int baseCellHeight() const { return sizes_.empty() ? 0 : sizes_.front().height; }

 private:
  // A size's glyphs in one block (a small allocation per glyph made a 21 MB pack of tiny cells
  // take half a gigabyte): the code points sorted, each with where its coverage starts.
  struct Size {
    int width = 0, height = 0;
    std::vector<std::pair<char32_t, std::uint32_t>> index;  // a pack is at most 64 MB
    std::vector<std::uint8_t> alpha;
  };
  std::vector<Size> sizes_;
  std::size_t current_ = 0;
};

}  // namespace ink
