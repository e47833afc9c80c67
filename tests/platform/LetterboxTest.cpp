// Where the grid is painted and where the pointer lands must agree at every window size.
#include <gtest/gtest.h>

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

struct ScreenCase {
  const char* name;
  int areaW, areaH;  // window units
  float ratio;       // pixels per window unit
  int scale, cellW, cellH;
};

// The grid on common desktops, with the game's 8 x 16 cell: whole scales where it fits,
// smaller cells where even scale 1 does not, and the whole grid inside the area every time.
TEST(Fit, EveryDesktopShowsTheWholeGrid) {
  // clang-format off
  const ScreenCase cases[] = {
      {"800x600: smaller cells", 800, 600, 1, 1, 5, 12},
      {"1024x768", 1024, 768, 1, 1, 6, 16},
      {"1280x720: rows too tall", 1280, 720, 1, 1, 8, 15},
      {"1366x768 with a 32 px panel", 1366, 736, 1, 1, 8, 15},
      {"1920x1080", 1920, 1080, 1, 1, 8, 16},
      {"2560x1440: 1440 is less than twice 768", 2560, 1440, 1, 1, 8, 16},
      {"3840x2160", 3840, 2160, 1, 2, 8, 16},
      {"2560x1440 at HiDPI factor 2", 2560, 1440, 2, 3, 8, 16},
      {"1280x800 at HiDPI factor 2", 1280, 800, 2, 2, 8, 16},
      {"odd size 1283x771", 1283, 771, 1, 1, 8, 16},
      {"odd size 1001x599", 1001, 599, 1, 1, 6, 12},
      {"tiny: the smallest cell, shrunk", 320, 200, 1, 1, 4, 8},
  };
  // clang-format on
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenFit fit = fitScreen(c.areaW, c.areaH, 160, 48, 8, 16, c.ratio);
    EXPECT_EQ(fit.scale, c.scale);
    EXPECT_EQ(fit.cellWidth, c.cellW);
    EXPECT_EQ(fit.cellHeight, c.cellH);
    const int outW = static_cast<int>(c.areaW * c.ratio), outH = static_cast<int>(c.areaH * c.ratio);
    // Placed in the area: inside it, at a whole scale unless below the smallest cell.
    EXPECT_GE(fit.box.x, 0);
    EXPECT_GE(fit.box.y, 0);
    EXPECT_LE(fit.box.x + fit.box.width, outW);
    EXPECT_LE(fit.box.y + fit.box.height, outH);
    if (fit.cellWidth * 160 <= outW && fit.cellHeight * 48 <= outH) {
      EXPECT_EQ(fit.box.scale, static_cast<float>(fit.scale));
      EXPECT_EQ(fit.box.width, 160 * fit.cellWidth * fit.scale);
      EXPECT_LE(fit.windowWidth, c.areaW);
      EXPECT_LE(fit.windowHeight, c.areaH);
    } else {
      EXPECT_LT(fit.box.scale, 1);
    }
  }
}

TEST(Fit, AScaleAskedForIsACapAndBadInputGivesNothing) {
  EXPECT_EQ(fitScreen(3840, 2160, 160, 48, 8, 16, 1, 1).scale, 1);
  EXPECT_EQ(fitScreen(3840, 2160, 160, 48, 8, 16, 1, 9).scale, 2) << "never larger than fits";
  EXPECT_EQ(fitScreen(3840, 2160, 0, 48, 8, 16).box.width, 0);
  EXPECT_EQ(fitScreen(0, 0, 160, 48, 8, 16).box.width, 0);
}

}  // namespace
}  // namespace ink
