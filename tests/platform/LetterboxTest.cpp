// Where the grid is painted and where the pointer lands must agree at every window size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "ink/Fit.h"

namespace ink::platform {
namespace {

constexpr int kCellW = 8, kCellH = 16, kCols = 160, kRows = 48;
constexpr int kGridW = kCols * kCellW, kGridH = kRows * kCellH;  // 1280 x 768

struct FitCase {
  const char* name;
  int outW, outH;
  float scale;
  int x, y, w, h;
};

TEST(Letterbox, FitsByWholeMultiplesBetweenGutters) {
  // clang-format off
  const FitCase cases[] = {
      {"exact scale 1", kGridW, kGridH, 1, 0, 0, kGridW, kGridH},
      {"exact scale 2", 2 * kGridW, 2 * kGridH, 2, 0, 0, 2 * kGridW, 2 * kGridH},
      {"exact scale 3", 3 * kGridW, 3 * kGridH, 3, 0, 0, 3 * kGridW, 3 * kGridH},
      {"side gutters", 1920, 768, 1, 320, 0, kGridW, kGridH},
      {"top gutters", 1280, 1000, 1, 0, 116, kGridW, kGridH},
      {"almost 3: stays 2", 3 * kGridW - 1, 3 * kGridH + 50, 2, (3 * kGridW - 1 - 2 * kGridW) / 2,
       (3 * kGridH + 50 - 2 * kGridH) / 2, 2 * kGridW, 2 * kGridH},
      {"odd size: gutters round down", 1281, 771, 1, 0, 1, kGridW, kGridH},
      {"height limits", 4000, 1600, 2, (4000 - 2 * kGridW) / 2, (1600 - 2 * kGridH) / 2, 2 * kGridW, 2 * kGridH},
      {"smaller than the grid shrinks", 640, 768, 0.5f, 0, 192, 640, 384},
  };
  // clang-format on
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    Letterbox box = fitGrid(c.outW, c.outH, kGridW, kGridH);
    EXPECT_FLOAT_EQ(box.scale, c.scale);
    EXPECT_EQ(box.x, c.x);
    EXPECT_EQ(box.y, c.y);
    EXPECT_EQ(box.width, c.w);
    EXPECT_EQ(box.height, c.h);
    EXPECT_LE(box.x + box.width, c.outW);
    EXPECT_LE(box.y + box.height, c.outH);
  }
}

TEST(Letterbox, DegenerateSizesGiveAnEmptyBox) {
  EXPECT_EQ(fitGrid(0, 0, kGridW, kGridH).width, 0);
  EXPECT_EQ(fitGrid(800, 600, 0, kGridH).width, 0);
}

struct PointCase {
  const char* name;
  int outW, outH;  // output pixels
  float ratio;     // output pixels per window unit
  int wx, wy;      // pointer, window units
  float col, row;  // expected view cell position
};

TEST(Letterbox, PointerToViewCells) {
  // clang-format off
  const PointCase cases[] = {
      {"top-left corner, scale 1", kGridW, kGridH, 1, 0, 0, 0.5f / 8, 0.5f / 16},
      {"bottom-right corner, scale 1", kGridW, kGridH, 1, kGridW - 1, kGridH - 1, kCols - 0.5f / 8, kRows - 0.5f / 16},
      {"cell (10, 5) scale 1", kGridW, kGridH, 1, 10 * 8 + 3, 5 * 16 + 7, 10 + 3.5f / 8, 5 + 7.5f / 16},
      {"cell (10, 5) scale 2", 2 * kGridW, 2 * kGridH, 1, 20 * 8 + 7, 10 * 16 + 15, 10 + 7.5f / 16, 5 + 15.5f / 32},
      {"cell (10, 5) scale 3", 3 * kGridW, 3 * kGridH, 1, 30 * 8, 15 * 16, 10 + 0.5f / 24, 5 + 0.5f / 48},
      {"left gutter is left of the grid", 1920, 768, 1, 0, 0, (0.5f - 320) / 8, 0.5f / 16},
      {"first pixel after the gutter", 1920, 768, 1, 320, 0, 0.5f / 8, 0.5f / 16},
      {"right gutter is right of the grid", 1920, 768, 1, 1919, 0, (1919.5f - 320) / 8, 0.5f / 16},
      {"top gutter, odd size", 1281, 771, 1, 0, 0, 0.5f / 8, -0.5f / 16},
      // HiDPI: a 1280 x 768 window of 2560 x 1536 pixels paints at scale 2; window units are doubled.
      {"HiDPI factor 2, top-left", 2 * kGridW, 2 * kGridH, 2, 0, 0, 1.0f / 16, 1.0f / 32},
      {"HiDPI factor 2, cell (10, 5)", 2 * kGridW, 2 * kGridH, 2, 10 * 8 + 4, 5 * 16 + 8, 10 + 9.0f / 16, 5 + 17.0f / 32},
      {"HiDPI factor 2 with gutters", 3000, 2 * kGridH, 2, 220, 0, (441 - 220) / 16.0f, 1.0f / 32},
  };
  // clang-format on
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.name);
    Letterbox box = fitGrid(c.outW, c.outH, kGridW, kGridH);
    Vector p = windowToCell(c.wx, c.wy, c.ratio, c.ratio, box, kCellW, kCellH);
    EXPECT_NEAR(p.getX(), c.col, 1e-4);
    EXPECT_NEAR(p.getY(), c.row, 1e-4);
  }
}

TEST(Letterbox, EveryPixelOverTheGridMapsToTheCellPaintedThere) {
  // Odd window, scale 2, gutters on both axes: walk every output pixel.
  const int outW = 2 * 40 * kCellW + 37, outH = 2 * 10 * kCellH + 11;
  Letterbox box = fitGrid(outW, outH, 40 * kCellW, 10 * kCellH);
  ASSERT_EQ(box.scale, 2);
  for (int y = 0; y < outH; ++y)
    for (int x = 0; x < outW; ++x) {
      Vector p = windowToCell(x, y, 1, 1, box, kCellW, kCellH);
      bool inside = x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
      bool mapsInside = p.getX() >= 0 && p.getX() < 40 && p.getY() >= 0 && p.getY() < 10;
      ASSERT_EQ(inside, mapsInside) << x << "," << y;
      if (inside) {
        ASSERT_EQ(static_cast<int>(p.getX()), (x - box.x) / (2 * kCellW)) << x << "," << y;
        ASSERT_EQ(static_cast<int>(p.getY()), (y - box.y) / (2 * kCellH)) << x << "," << y;
      }
    }
}

}  // namespace
}  // namespace ink::platform

namespace ink {
namespace {

// A font whose cell is half as wide as its row is high (as DejaVu Sans Mono's is, near enough):
// the largest such cell within the limit, at least 4 x 8.
CellSize halfWideFont(int maxWidth, int maxHeight) {
  const int row = std::max(8, std::min(maxHeight, 2 * maxWidth + 1));
  return {row / 2, row};
}

// Glyph packs: only their sizes, up to 8 x 16 and up to 11 x 22 (the browser's).
CellSize packUpTo8x16(int maxWidth, int maxHeight) { return halfWideFont(std::min(maxWidth, 8), std::min(maxHeight, 16)); }
CellSize packUpTo11x22(int maxWidth, int maxHeight) {
  return halfWideFont(std::min(maxWidth, 11), std::min(maxHeight, 22));
}

struct ScreenCase {
  const char* name;
  int usableW, usableH;  // the desktop's usable area, window units
  int frameW, frameH;    // what the window manager's frame takes of it
  float ratio;           // pixels per window unit
  int maxScale;          // INK_SCALE
  CellSize (*font)(int, int);
  int scale, cellW, cellH, windowW, windowH;
};

// The grid on common desktops, from the game's 8 x 16 cell: the largest cell whose whole grid
// fits what the frame leaves, the font drawn at that size; whole multiples only where the source
// has no larger size; smaller cells where 8 x 16 does not fit.
TEST(Fit, EveryDesktopShowsTheWholeGridAsLargeAsItFits) {
  // clang-format off
  const ScreenCase cases[] = {
      {"800x600: smaller cells, as before", 800, 600, 0, 0, 1, 0, nullptr, 1, 5, 12, 800, 576},
      {"1024x768", 1024, 768, 0, 0, 1, 0, nullptr, 1, 6, 16, 960, 768},
      {"1366x768 with a 20 px title bar", 1366, 768, 0, 20, 1, 0, nullptr, 1, 8, 15, 1280, 720},
      {"1366x768, title bar and 1 px borders", 1366, 768, 2, 22, 1, 0, halfWideFont, 1, 7, 15, 1120, 720},
      {"1366x768 with a 32 px panel", 1366, 736, 0, 0, 1, 0, nullptr, 1, 8, 15, 1280, 720},
      {"1920x1080 fullscreen", 1920, 1080, 0, 0, 1, 0, nullptr, 1, 12, 22, 1920, 1056},
      {"1920x1080, the font's shape", 1920, 1080, 0, 0, 1, 0, halfWideFont, 1, 11, 22, 1760, 1056},
      {"1920x1080 maximised under a frame", 1920, 1080, 2, 22, 1, 0, halfWideFont, 1, 11, 22, 1760, 1056},
      {"2560x1440", 2560, 1440, 0, 0, 1, 0, halfWideFont, 1, 15, 30, 2400, 1440},
      {"3840x2160", 3840, 2160, 0, 0, 1, 0, halfWideFont, 1, 22, 45, 3520, 2160},
      {"2560x1440 at HiDPI factor 2", 2560, 1440, 0, 0, 2, 0, halfWideFont, 1, 30, 60, 2400, 1440},
      {"1280x800 at HiDPI factor 2", 1280, 800, 0, 0, 2, 0, halfWideFont, 1, 16, 33, 1280, 792},
      {"a pack up to 8x16: whole multiples", 2560, 1536, 0, 0, 1, 0, packUpTo8x16, 2, 8, 16, 2560, 1536},
      {"a pack up to 8x16 at 1920x1080: a smaller size doubled", 1920, 1080, 0, 0, 1, 0, packUpTo8x16, 2, 5, 11, 1600, 1056},
      {"the browser's pack at 1920x1080: its own cell", 1920, 1080, 0, 0, 1, 0, packUpTo11x22, 1, 11, 22, 1760, 1056},
      {"the browser's pack at 2560x1440: doubled, not tripled", 2560, 1440, 0, 0, 1, 0, packUpTo11x22, 2, 7, 15, 2240, 1440},
      {"the browser's pack at 1280x800", 1280, 800, 0, 0, 1, 0, packUpTo11x22, 1, 8, 16, 1280, 768},
      {"INK_SCALE=1 keeps the base cell", 3840, 2160, 0, 0, 1, 1, halfWideFont, 1, 8, 16, 1280, 768},
      {"INK_SCALE=2 caps at twice it", 3840, 2160, 0, 0, 1, 2, halfWideFont, 1, 16, 32, 2560, 1536},
      {"INK_SCALE=2 with a pack: scale 2", 3840, 2160, 0, 0, 1, 2, packUpTo8x16, 2, 8, 16, 2560, 1536},
      {"odd size 1283x771", 1283, 771, 0, 0, 1, 0, nullptr, 1, 8, 16, 1280, 768},
      {"tiny: the smallest cell, shrunk", 320, 200, 0, 0, 1, 0, nullptr, 1, 4, 8, 320, 192},
  };
  // clang-format on
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int areaW = c.usableW - c.frameW, areaH = c.usableH - c.frameH;
    ScreenFit fit = fitScreen(areaW, areaH, 160, 48, 8, 16, c.ratio, c.maxScale, c.font ? CellSource(c.font) : nullptr);
    EXPECT_EQ(fit.scale, c.scale);
    EXPECT_EQ(fit.cellWidth, c.cellW);
    EXPECT_EQ(fit.cellHeight, c.cellH);
    EXPECT_EQ(fit.windowWidth, c.windowW);
    EXPECT_EQ(fit.windowHeight, c.windowH);
    // The window and its frame inside the usable area, so no row is below the screen's edge.
    EXPECT_LE(fit.windowWidth + c.frameW, c.usableW);
    EXPECT_LE(fit.windowHeight + c.frameH, c.usableH);
    const int outW = static_cast<int>(areaW * c.ratio), outH = static_cast<int>(areaH * c.ratio);
    EXPECT_GE(fit.box.x, 0);
    EXPECT_GE(fit.box.y, 0);
    EXPECT_LE(fit.box.x + fit.box.width, outW);
    EXPECT_LE(fit.box.y + fit.box.height, outH);
    if (fit.cellWidth * 160 <= outW && fit.cellHeight * 48 <= outH) {
      EXPECT_EQ(fit.box.scale, static_cast<float>(fit.scale));
      EXPECT_EQ(fit.box.width, 160 * fit.cellWidth * fit.scale);
      // Nothing larger would fit: one more pixel of cell (or one more multiple) leaves the area.
      if (c.maxScale == 0 && !c.font) {
        EXPECT_TRUE(160 * (fit.cellWidth + 1) > outW || 48 * (fit.cellHeight + 1) > outH);
      }
    } else {
      EXPECT_LT(fit.box.scale, 1);
    }
  }
}

// A large screen is filled: cells larger than 8 x 16 whose grid takes at least 90% of its height.
TEST(Fit, ALargeScreenIsFilledToItsHeight) {
  for (auto font : {halfWideFont, packUpTo11x22})
    for (auto [w, h] : {std::pair{1920, 1080}, {2560, 1440}, {3840, 2160}, {1600, 900}}) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
      ScreenFit fit = fitScreen(w, h, 160, 48, 8, 16, 1, 0, font);
      EXPECT_GT(fit.cellHeight * fit.scale, 16);
      EXPECT_GE(fit.box.height * 10, h * 9);
    }
}

TEST(Fit, BadInputGivesNothing) {
  EXPECT_EQ(fitScreen(3840, 2160, 0, 48, 8, 16).box.width, 0);
  EXPECT_EQ(fitScreen(0, 0, 160, 48, 8, 16).box.width, 0);
  EXPECT_EQ(fitScreen(-5, 768, 160, 48, 8, 16).box.width, 0);
}

}  // namespace
}  // namespace ink
