#include "BlockGlyphs.h"

#include <algorithm>
#include <cstring>

namespace ink {
namespace {

// Lights x0..x1 by y0..y1 (exclusive ends), clipped to the cell.
void fillRect(GlyphMask& cell, int x0, int y0, int x1, int y1) {
  x0 = std::max(0, x0);
  y0 = std::max(0, y0);
  x1 = std::min(cell.width, x1);
  y1 = std::min(cell.height, y1);
  for (int y = y0; y < y1; ++y)
    std::fill_n(&cell.alpha[static_cast<std::size_t>(y) * cell.width + x0], std::max(0, x1 - x0), std::uint8_t{255});
}

// Block elements (U+2580..U+259F) are drawn as exact rectangles instead of taken from the
// font, whose antialiased edges leave seams where blocks should join. False for other characters.
bool drawBlock(char32_t ch, GlyphMask& cell) {
  if (ch < 0x2580 || ch > 0x259f) return false;
  const int w = cell.width, h = cell.height;
  auto fill = [&](int x0, int y0, int x1, int y1) { fillRect(cell, x0, y0, x1, y1); };
  auto eighthsDown = [&](int n) { return h - (h * n + 4) / 8; };  // top of a lower n/8 block
  auto eighthsRight = [&](int n) { return (w * n + 4) / 8; };     // right of a left n/8 block
  const int mx = w / 2, my = h / 2;
  switch (ch) {
    case 0x2580: fill(0, 0, w, my); return true;                            // upper half
    case 0x2590: fill(mx, 0, w, h); return true;                            // right half
    case 0x2594: fill(0, 0, w, std::max(1, (h + 4) / 8)); return true;      // upper eighth
    case 0x2595: fill(w - std::max(1, (w + 4) / 8), 0, w, h); return true;  // right eighth
    case 0x2591:
    case 0x2592:
    case 0x2593: {  // shades, dithered
      for (int y = 0; y < h; ++y) {
        std::uint8_t* row = &cell.alpha[static_cast<std::size_t>(y) * w];
        for (int x = 0; x < w; ++x) {
          bool odd = ((x + y) & 1) != 0;
          bool lit = ch == 0x2591 ? (odd && (y & 1) == 0) : ch == 0x2592 ? odd : (odd || (y & 1) == 0);
          if (lit) row[x] = 255;
        }
      }
      return true;
    }
    default: break;
  }
  if (ch >= 0x2581 && ch <= 0x2588) {  // lower n/8, full
    fill(0, eighthsDown(static_cast<int>(ch - 0x2580)), w, h);
    return true;
  }
  if (ch >= 0x2589 && ch <= 0x258f) {  // left n/8
    fill(0, 0, eighthsRight(static_cast<int>(0x2590 - ch)), h);
    return true;
  }
  // Quadrants: bits upper-left, upper-right, lower-left, lower-right.
  static const int quadrants[] = {0b0010, 0b0001, 0b1000, 0b1011, 0b1001, 0b1110, 0b1101, 0b0100, 0b0110, 0b0111};
  int q = quadrants[ch - 0x2596];
  if (q & 0b1000) fill(0, 0, mx, my);
  if (q & 0b0100) fill(mx, 0, w, my);
  if (q & 0b0010) fill(0, my, mx, h);
  if (q & 0b0001) fill(mx, my, w, h);
  return true;
}

// Box lines (U+2500..U+257F) are drawn as exact bars too, so that frames close and lines run
// on from cell to cell. Each entry gives the weight of the arm going up, down, left and right
// (0 none, 1 light, 2 heavy, 3 double); dashed lines come from the font.
// Double lines are two light lines a light line apart. Where arms meet, each line of a double
// arm stops at the near line of the crossing arm on its side, or runs on to the far one when
// that side is open, so corners, tees and crosses close the way the characters are drawn.
template <typename Fill>
void drawDoubleLines(const char* a, int w, int h, int t, Fill fill) {
  const int up = a[0] - '0', down = a[1] - '0', left = a[2] - '0', right = a[3] - '0';
  const int cx = (w - t) / 2, cy = (h - t) / 2;
  // The first (left / top) or second line of a structure of this weight.
  auto lineX = [&](int weight, bool second) { return weight == 3 ? (second ? cx + t : cx - t) : cx; };
  auto lineY = [&](int weight, bool second) { return weight == 3 ? (second ? cy + t : cy - t) : cy; };
  // Which crossing structure a line meets, and whether it stops at its near line.
  auto meet = [](bool doubled, bool secondLine, int sideA, int sideB, bool opposite, int& weight, bool& near) {
    if (doubled) {
      const int mine = secondLine ? sideB : sideA, other = secondLine ? sideA : sideB;
      weight = mine ? mine : other;
      near = mine != 0;
    } else {
      // A single line runs through a double crossing unless that crossing goes on both ways
      // and nothing continues this line beyond it.
      weight = std::max(sideA, sideB);
      near = sideA && sideB && !opposite;
    }
  };
  for (int arm = 0; arm < 4; ++arm) {
    const int weight = a[arm] - '0';
    if (!weight) continue;
    const bool vertical = arm < 2, doubled = weight == 3;
    for (int line = 0; line < (doubled ? 2 : 1); ++line) {
      const bool second = line == 1;
      int cross = 0;
      bool near = false;
      if (vertical) {
        meet(doubled, second, left, right, arm == 0 ? down : up, cross, near);
        const int x = doubled ? lineX(3, second) : cx;
        if (arm == 0) fill(x, 0, x + t, cross ? lineY(cross, !near) + t : h / 2);
        else fill(x, cross ? lineY(cross, near) : h / 2, x + t, h);
      } else {
        meet(doubled, second, up, down, arm == 2 ? right : left, cross, near);
        const int y = doubled ? lineY(3, second) : cy;
        if (arm == 2) fill(0, y, cross ? lineX(cross, !near) + t : w / 2, y + t);
        else fill(cross ? lineX(cross, near) : w / 2, y, w, y + t);
      }
    }
  }
}

bool drawBoxLine(char32_t ch, GlyphMask& cell) {
  // clang-format off
  static const char* const arms[128] = {
      "0011", "0022", "1100", "2200", nullptr, nullptr, nullptr, nullptr,  // U+2500
      nullptr, nullptr, nullptr, nullptr, "0101", "0102", "0201", "0202",  // U+2508
      "0110", "0120", "0210", "0220", "1001", "1002", "2001", "2002",  // U+2510
      "1010", "1020", "2010", "2020", "1101", "1102", "2101", "1201",  // U+2518
      "2201", "2102", "1202", "2202", "1110", "1120", "2110", "1210",  // U+2520
      "2210", "2120", "1220", "2220", "0111", "0121", "0112", "0122",  // U+2528
      "0211", "0221", "0212", "0222", "1011", "1021", "1012", "1022",  // U+2530
      "2011", "2021", "2012", "2022", "1111", "1121", "1112", "1122",  // U+2538
      "2111", "1211", "2211", "2121", "2112", "1221", "1212", "2122",  // U+2540
      "1222", "2221", "2212", "2222", nullptr, nullptr, nullptr, nullptr,  // U+2548
      "0033", "3300", "0103", "0301", "0303", "0130", "0310", "0330",  // U+2550
      "1003", "3001", "3003", "1030", "3010", "3030", "1103", "3301",  // U+2558
      "3303", "1130", "3310", "3330", "0133", "0311", "0333", "1033",  // U+2560
      "3011", "3033", "1133", "3311", "3333", "0101", "0110", "1010",  // U+2568
      "1001", nullptr, nullptr, nullptr, "0010", "1000", "0001", "0100",  // U+2570
      "0020", "2000", "0002", "0200", "0012", "1200", "0021", "2100",  // U+2578
  };
  // clang-format on
  if (ch < 0x2500 || ch > 0x257f || !arms[ch - 0x2500]) return false;
  const char* a = arms[ch - 0x2500];
  const int w = cell.width, h = cell.height;
  const int light = std::max(1, (w + 4) / 8), heavy = std::max(light + 1, w / 4);
  auto thickness = [&](char weight) { return weight == '2' ? heavy : weight == '1' ? light : 0; };
  auto fill = [&](int x0, int y0, int x1, int y1) { fillRect(cell, x0, y0, x1, y1); };
  if (std::strchr(a, '3')) {
    drawDoubleLines(a, w, h, light, fill);
    return true;
  }
  const int up = thickness(a[0]), down = thickness(a[1]), left = thickness(a[2]), right = thickness(a[3]);
  // Vertical arms reach across the horizontal ones' band, and the other way round, so joins are solid.
  const int band = std::max(left, right), column = std::max(up, down);
  auto vertical = [&](int t, int y0, int y1) {
    if (t) fill((w - t) / 2, y0, (w - t) / 2 + t, y1);
  };
  auto horizontal = [&](int t, int x0, int x1) {
    if (t) fill(x0, (h - t) / 2, x1, (h - t) / 2 + t);
  };
  vertical(up, 0, (h - band) / 2 + band);
  vertical(down, (h - band) / 2, h);
  horizontal(left, 0, (w - column) / 2 + column);
  horizontal(right, (w - column) / 2, w);
  return true;
}

}  // namespace

bool drawBlockGlyph(char32_t ch, GlyphMask& mask) { return drawBlock(ch, mask) || drawBoxLine(ch, mask); }

}  // namespace ink
