// The browser draws from a glyph pack rendered on the host: composed from the pack, a screen
// must give the very pixels the desktop composes from the font, at every cell size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "GlyphPack.h"
#include "ink/Backend.h"
#include "ink/CellScreen.h"
#include "ink/Composer.h"

namespace {

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string, which the size check in the broken-pack test catches.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every character of the pack, in many colours, some on a background.
ink::CellScreen screenOf(const std::u32string& characters) {
  ink::CellScreen screen;
  screen.resize(160, 48);
  // The 7680 cells walk through the characters in order and start again at the end, so the string
  // must not be empty, and one longer than 7680 would not be shown whole.
  for (int i = 0; i < 160 * 48; ++i) {
    const int col = i % 160, row = i / 160;
    // 37 shares no factor with 256, so the red value takes all 256 shades before repeating: cell 6
    // gives 222, cell 7 gives 259 % 256 = 3.
    const auto shade = static_cast<std::uint8_t>(i * 37 % 256);
    screen.put(col, row, characters[static_cast<std::size_t>(i) % characters.size()], ink::Rgb{shade, 200, 90});
    // 160 is a multiple of 5, so the backgrounds form vertical stripes at columns 0, 5, 10 and so
    // on.
    if (i % 5 == 0) screen.putBackground(col, row, ink::Rgb{20, static_cast<std::uint8_t>(i % 128), 60});
  }
  return screen;
}

class GlyphPackTest : public ::testing::Test {
 protected:
  // A machine without a font skips the test, while a pack that does not load fails it; either way
  // the test body does not run.
  void SetUp() override {
    std::string why;
    font = ink::createFontGlyphs("", 16, why);
    if (!font) GTEST_SKIP() << "no font: " << why;
    ASSERT_TRUE(shipped.loadFile(INK_GLYPH_PACK, why)) << why;
  }
  std::unique_ptr<ink::GlyphSource> font;
  ink::PackGlyphSource shipped;
};

TEST_F(GlyphPackTest, TheShippedPackComposesTheDesktopsPixelsAtEveryCellSize) {
  ASSERT_GT(shipped.sizeCount(), 1);
  EXPECT_GT(shipped.baseCellHeight(), font->cellHeight()) << "larger cells than the base, for large screens";
  // The font was made at size 16, below the pack's base, so it is first brought to the base cell;
  // the sweep then starts from equal sizes.
  font->fitCell(shipped.baseCellWidth(), shipped.baseCellHeight());
  EXPECT_EQ(shipped.baseCellWidth(), font->cellWidth());
  EXPECT_EQ(shipped.baseCellHeight(), font->cellHeight());
  const ink::CellScreen screen = screenOf(shipped.characters());
  ink::Composer fromFont(*font), fromPack(shipped);
  // From the largest cell down, each limit as the window would ask for it.
  for (int h = shipped.baseCellHeight(); h >= 1; --h) {
    // Cells are asked for at half their height in width: h = 9 gives 4, and h = 1 would give 0
    // without the lower bound.
    const int w = std::max(1, h / 2);
    fromFont.fitCell(w, h);
    fromPack.fitCell(w, h);
    // The sizes must agree before the pixels are compared, because the byte count below is taken
    // from the font's composer alone.
    ASSERT_EQ(fromPack.cellWidth(), fromFont.cellWidth()) << "limit " << w << "x" << h;
    ASSERT_EQ(fromPack.cellHeight(), fromFont.cellHeight()) << "limit " << w << "x" << h;
    fromFont.compose(screen);
    fromPack.compose(screen);
    const std::size_t bytes = static_cast<std::size_t>(fromFont.pitch()) * fromFont.height();
    ASSERT_EQ(0, std::memcmp(fromFont.pixels(), fromPack.pixels(), bytes))
        << "cell " << fromPack.cellWidth() << "x" << fromPack.cellHeight();
  }
}

TEST_F(GlyphPackTest, ACharacterThePackLacksDrawsNothing) {
  ink::GlyphMask mask;
  EXPECT_FALSE(shipped.rasterize(U'\u4E00', mask));
  EXPECT_TRUE(shipped.rasterize(U'A', mask));
  EXPECT_EQ(mask.alpha.size(), static_cast<std::size_t>(shipped.cellWidth() * shipped.cellHeight()));
}

TEST(GlyphPack, BrokenPacksAreRefusedWithWhere) {
  const std::string good = readFile(INK_GLYPH_PACK);
  // The cases below cut this string at 12 bytes and at half its length, so a missing or tiny pack
  // has to stop the test here.
  ASSERT_GT(good.size(), 100u);
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"empty", "", "not a glyph pack"},
      {"another file", "RIFF....WAVE", "not a glyph pack"},
      {"header only", good.substr(0, 12), "bad number of sizes"},
      {"cut in a glyph", good.substr(0, good.size() / 2), "truncated glyph"},
      {"bytes after the end", good + "x", "bytes after the last size"},
  };
  for (const auto& c : cases) {
    ink::PackGlyphSource pack;
    std::string why;
    EXPECT_FALSE(pack.load(c.bytes, why)) << c.name;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
    EXPECT_EQ(pack.cellWidth(), 0) << c.name;  // nothing half-loaded
  }
  ink::PackGlyphSource missing;
  std::string why;
  EXPECT_FALSE(missing.loadFile("no-such.pack", why));
  EXPECT_NE(why.find("no-such.pack"), std::string::npos);
}

}  // namespace
