// The composer's pixels: plain C++ with a glyph source of our own, so every pixel is known.
#include <gtest/gtest.h>

#include "ink/Composer.h"

namespace ink {
namespace {

// Glyphs 4 x 6: every letter lights its left column fully and its next column at half.
class StubGlyphs : public GlyphSource {
 public:
  int cellWidth() const override { return w_; }
  int cellHeight() const override { return h_; }
  bool rasterize(char32_t ch, GlyphMask& out) override {
    ++rasterized;
    if (ch == U'.') return false;
    for (int y = 0; y < out.height; ++y) {
      out.alpha[y * out.width] = 255;
      out.alpha[y * out.width + 1] = 128;
    }
    return true;
  }
  bool fitCell(int maxW, int maxH) override {
    w_ = std::min(4, maxW);
    h_ = std::min(6, maxH);
    return true;
  }
  int rasterized = 0;

 private:
  int w_ = 4, h_ = 6;
};

struct Px {
  int r, g, b, a;
  bool operator==(const Px&) const = default;
};

Px at(const Composer& c, int x, int y) {
  const std::uint8_t* p = c.pixels() + y * c.pitch() + x * 4;
  if (c.order() == Composer::Order::RGBA) return Px{p[0], p[1], p[2], p[3]};
  // A window that reads no alpha gets a fourth byte of 0: read as opaque, and anything else fails.
  if (c.order() == Composer::Order::BGRX) return Px{p[2], p[1], p[0], p[3] == 0 ? 255 : -p[3]};
  return Px{p[2], p[1], p[0], p[3]};
}

class ComposerTest : public ::testing::TestWithParam<Composer::Order> {
 protected:
  StubGlyphs glyphs_;
};

TEST_P(ComposerTest, LettersBlocksLinesAndBackgrounds) {
  Composer c(glyphs_, GetParam());
  CellScreen s;
  s.resize(5, 2);
  s.put(0, 0, U'A', Rgb{200, 100, 50});
  s.putBackground(0, 0, Rgb{0, 0, 100});
  s.put(1, 0, U'█', Rgb{10, 20, 30});
  s.put(2, 0, U'▄', Rgb{255, 255, 0});
  s.put(3, 0, U'─', Rgb{0, 255, 0});
  s.putBackground(4, 1, Rgb{9, 8, 7});
  s.put(4, 0, U'.', Rgb{255, 255, 255});
  ASSERT_TRUE(c.compose(s));
  ASSERT_EQ(c.width(), 20);
  ASSERT_EQ(c.height(), 12);
  EXPECT_EQ(at(c, 0, 3), (Px{200, 100, 50, 255})) << "fully lit: the colour";
  EXPECT_EQ(at(c, 1, 3), (Px{100, 50, 75, 255})) << "half lit: half way to the background";
  EXPECT_EQ(at(c, 3, 3), (Px{0, 0, 100, 255})) << "unlit: the background";
  for (int y = 0; y < 6; ++y)
    for (int x = 4; x < 8; ++x) ASSERT_EQ(at(c, x, y), (Px{10, 20, 30, 255})) << "a full block fills its cell";
  EXPECT_EQ(at(c, 9, 0), (Px{0, 0, 0, 255})) << "lower half: top unlit";
  EXPECT_EQ(at(c, 9, 5), (Px{255, 255, 0, 255})) << "lower half: bottom lit";
  int lineRows = 0;
  for (int y = 0; y < 6; ++y) lineRows += at(c, 12, y) == (Px{0, 255, 0, 255}) && at(c, 15, y) == (Px{0, 255, 0, 255});
  EXPECT_GE(lineRows, 1) << "a box line runs to both edges of its cell";
  EXPECT_EQ(at(c, 17, 8), (Px{9, 8, 7, 255}));
  EXPECT_EQ(at(c, 17, 2), (Px{0, 0, 0, 255})) << "a glyph with nothing lit leaves black";
  EXPECT_EQ(glyphs_.rasterized, 2) << "blocks and lines are drawn by the composer, not the font";
}

TEST_P(ComposerTest, OnlyChangedCellsAreComposed) {
  Composer c(glyphs_, GetParam());
  CellScreen s;
  s.resize(8, 4);
  s.put(2, 1, U'x', Rgb{1, 2, 3});
  c.compose(s);
  EXPECT_EQ(c.composedCells(), 32u) << "the first frame is composed whole";
  EXPECT_FALSE(c.compose(s)) << "nothing changed";
  EXPECT_EQ(c.composedCells(), 32u) << "an unchanged frame composes no cell";
  EXPECT_TRUE(c.dirty().empty());
  s.put(5, 2, U'y', Rgb{1, 2, 3});
  s.put(6, 3, U'z', Rgb{1, 2, 3});
  EXPECT_TRUE(c.compose(s));
  EXPECT_EQ(c.composedCells(), 34u);
  EXPECT_EQ(c.dirty().x, 5 * 4);
  EXPECT_EQ(c.dirty().y, 2 * 6);
  EXPECT_EQ(c.dirty().width, 2 * 4);
  EXPECT_EQ(c.dirty().height, 2 * 6);
  ASSERT_EQ(c.dirtyRuns().size(), 2u) << "one run of changed cells in each row";
  EXPECT_EQ(c.dirtyRuns()[1].x, 6 * 4);
  EXPECT_EQ(c.dirtyRuns()[1].y, 3 * 6);
  EXPECT_EQ(c.dirtyRuns()[1].width, 4);
  // Changes a few cells apart share a run; far apart they do not.
  s.put(0, 0, U'a', Rgb{9, 9, 9});
  s.put(3, 0, U'a', Rgb{9, 9, 9});
  c.compose(s);
  ASSERT_EQ(c.dirtyRuns().size(), 1u);
  EXPECT_EQ(c.dirtyRuns()[0].width, 4 * 4);
  c.invalidate();
  c.compose(s);
  EXPECT_EQ(c.composedCells(), 68u) << "after invalidate everything again (34 + 2 + 32)";
}

// Composed whole again, over pixels of an earlier frame (invalidate) or on a picture just
// made black (a new size), the blank cells come out black and the rest as drawn.
TEST_P(ComposerTest, BlankCellsComposedWholeAgainAreBlackWhateverWasThere) {
  Composer c(glyphs_, GetParam());
  CellScreen full, blank;
  full.resize(3, 2);
  for (int r = 0; r < 2; ++r)
    for (int col = 0; col < 3; ++col) {
      full.put(col, r, U'█', Rgb{200, 30, 40});
      full.putBackground(col, r, Rgb{1, 2, 3});
    }
  blank.resize(3, 2);
  blank.putBackground(1, 0, Rgb{0, 0, 0});
  blank.putBackground(2, 1, Rgb{0, 90, 0});
  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x)
        ASSERT_EQ(at(c, x, y), (x / c.cellWidth() == 2 && y / c.cellHeight() == 1 ? Px{0, 90, 0, 255} : Px{0, 0, 0, 255}))
            << x << "," << y;
  };
  c.compose(full);
  c.invalidate();
  c.compose(blank);
  check("after invalidate");
  c.compose(full);
  ASSERT_TRUE(c.fitCell(3, 5));
  c.compose(full);
  c.compose(blank);
  check("the frame after a new size");
  ASSERT_TRUE(c.fitCell(4, 6));
  c.compose(blank);
  check("the first frame at a new size");
}

TEST_P(ComposerTest, SmallerCellsRecomposeEverythingAtTheNewSize) {
  Composer c(glyphs_, GetParam());
  CellScreen s;
  s.resize(3, 2);
  s.put(0, 0, U'█', Rgb{50, 60, 70});
  c.compose(s);
  EXPECT_FALSE(c.fitCell(10, 10)) << "the cell is already as large as it gets";
  EXPECT_TRUE(c.fitCell(3, 4));
  EXPECT_EQ(c.cellWidth(), 3);
  EXPECT_TRUE(c.compose(s));
  EXPECT_EQ(c.width(), 9);
  EXPECT_EQ(c.height(), 8);
  EXPECT_EQ(at(c, 2, 3), (Px{50, 60, 70, 255}));
  EXPECT_EQ(at(c, 3, 0), (Px{0, 0, 0, 255}));
}

TEST_P(ComposerTest, AFullGlyphCacheStartsAgainWithTheSamePixels) {
  CellScreen s;
  s.resize(12, 3);
  for (int i = 0; i < 36; ++i)
    s.put(i % 12, i / 12, static_cast<char32_t>(U'a' + i % 20), Rgb{static_cast<std::uint8_t>(i * 7), 90, 200});
  Composer whole(glyphs_, GetParam()), small(glyphs_, GetParam());
  small.limitGlyphCache(3);
  whole.compose(s);
  small.compose(s);
  ASSERT_EQ(std::vector<std::uint8_t>(whole.pixels(), whole.pixels() + whole.pitch() * whole.height()),
            std::vector<std::uint8_t>(small.pixels(), small.pixels() + small.pitch() * small.height()));
}

// One pixel lit at a known coverage, the rest of the glyph unlit.
class OnePixelGlyph : public GlyphSource {
 public:
  explicit OnePixelGlyph(std::uint8_t alpha) : alpha_(alpha) {}
  int cellWidth() const override { return 2; }
  int cellHeight() const override { return 2; }
  bool rasterize(char32_t, GlyphMask& out) override {
    out.alpha[0] = alpha_;
    return true;
  }

 private:
  std::uint8_t alpha_;
};

TEST_P(ComposerTest, AnEdgeBlendsColourAndBackgroundExactlyByItsCoverage) {
  // The colour counts a/256 and the background (256-a)/256, both ways round, so full
  // coverage is the colour and a faint edge the background, with no drift between.
  struct Case {
    int alpha;
    Px onBlack, onWhite;  // white on black, black on white
  };
  // clang-format off
  const Case cases[] = {
      {1, {0, 0, 0, 255}, {254, 254, 254, 255}},         {64, {63, 63, 63, 255}, {191, 191, 191, 255}},
      {128, {127, 127, 127, 255}, {127, 127, 127, 255}}, {200, {199, 199, 199, 255}, {55, 55, 55, 255}},
      {254, {253, 253, 253, 255}, {1, 1, 1, 255}},
  };
  // clang-format on
  for (const Case& k : cases) {
    OnePixelGlyph glyph(static_cast<std::uint8_t>(k.alpha));
    Composer c(glyph, GetParam());
    CellScreen s;
    s.resize(2, 1);
    s.put(0, 0, U'x', Rgb{255, 255, 255});
    s.put(1, 0, U'x', Rgb{0, 0, 0});
    s.putBackground(1, 0, Rgb{255, 255, 255});
    c.compose(s);
    EXPECT_EQ(at(c, 0, 0), k.onBlack) << "alpha " << k.alpha;
    EXPECT_EQ(at(c, 2, 0), k.onWhite) << "alpha " << k.alpha;
    EXPECT_EQ(at(c, 1, 0), (Px{0, 0, 0, 255})) << "an unlit pixel of the glyph";
  }
}

// The first frame on a picture just made black draws only what is not blank, and says so: a
// consumer then blackens its copy and takes the runs, without reading the rest of the picture.
TEST_P(ComposerTest, AFirstFrameOnBlackRunsOnlyOverWhatIsDrawn) {
  Composer c(glyphs_, GetParam());
  CellScreen s;
  s.resize(20, 3);
  s.put(1, 0, U'a', Rgb{9, 9, 9});
  s.putBackground(12, 0, Rgb{0, 0, 0});  // black on black: nothing to draw
  s.putBackground(15, 2, Rgb{1, 2, 3});
  ASSERT_TRUE(c.compose(s));
  EXPECT_TRUE(c.composedOnBlack());
  EXPECT_EQ(c.composedCells(), 60u) << "every cell is the picture's now";
  ASSERT_EQ(c.dirtyRuns().size(), 2u) << "a run for each drawn cell, none for the blank ones";
  EXPECT_EQ(c.dirtyRuns()[0].x, 1 * 4);
  EXPECT_EQ(c.dirtyRuns()[0].width, 4);
  EXPECT_EQ(c.dirtyRuns()[1].x, 15 * 4);
  EXPECT_EQ(c.dirtyRuns()[1].y, 2 * 6);
  EXPECT_EQ(at(c, 15 * 4, 2 * 6), (Px{1, 2, 3, 255}));
  for (int x = 0; x < c.width(); x += 3) ASSERT_EQ(at(c, x, 7), (Px{0, 0, 0, 255})) << "blank row, black";
  s.put(5, 1, U' ', Rgb{1, 1, 1});
  s.putBackground(5, 1, Rgb{0, 0, 0});
  s.put(7, 1, U'b', Rgb{9, 9, 9});
  ASSERT_TRUE(c.compose(s));
  EXPECT_FALSE(c.composedOnBlack()) << "only the first frame after the picture is made";
}

INSTANTIATE_TEST_SUITE_P(Orders, ComposerTest,
                         ::testing::Values(Composer::Order::RGBA, Composer::Order::BGRA, Composer::Order::BGRX),
                         [](const auto& info) {
                           return info.param == Composer::Order::RGBA   ? "RGBA"
                                  : info.param == Composer::Order::BGRA ? "BGRA"
                                                                        : "BGRX";
                         });

}  // namespace
}  // namespace ink
