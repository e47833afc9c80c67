/*
 * Holds a grid of character cells, row after row in one vector, and edits it by cell or as a
 * whole. Drawing outside the grid is ignored, so callers may place things partly off screen.
 */
#include "ink/CellScreen.h"

#include "ink/Utf8.h"

namespace ink {

// Negative sizes become 0, and the old contents are dropped.
void CellScreen::resize(int columns, int rows) {
  columns_ = columns > 0 ? columns : 0;
  rows_ = rows > 0 ? rows : 0;
  cells_.assign(static_cast<std::size_t>(columns_) * rows_, Cell{});
}

void CellScreen::clear(Rgb ground) {
  Cell blank;
  blank.bg = ground;
  // A ground equal to the default Rgb counts as no background.
  blank.hasBg = !(ground == Rgb{});
  std::fill(cells_.begin(), cells_.end(), blank);
}

namespace {

// How much of a cell a block character covers with its foreground, in quarters; 0 for the rest.
int blockCover(char32_t ch) {
  switch (ch) {
    case U'█': return 4;
    case U'▓': return 3;
    case U'▒': return 2;
    case U'░': return 1;
    default: return 0;
  }
}

// Integer mix per channel: under 0, over 200 and 1 quarter give 50.
Rgb blend(Rgb under, Rgb over, int quarters) {
  auto mixed = [&](int a, int b) { return static_cast<std::uint8_t>((a * (4 - quarters) + b * quarters) / 4); };
  return {mixed(under.r, over.r), mixed(under.g, over.g), mixed(under.b, over.b)};
}

}  // namespace

void CellScreen::put(int col, int row, char32_t ch, Rgb fg) {
  if (!inside(col, row)) return;
  Cell& c = at(col, row);
  // A tuft drawn on a tree's crown shows the crown around it, not a hole to black.
  if (int cover = blockCover(c.ch); cover > 0 && ch != c.ch) {
    // Must run before c.fg is replaced below. Drawing the same block again skips this, so its
    // colour does not build up in the background.
    c.bg = blend(c.hasBg ? c.bg : Rgb{}, c.fg, cover);
    c.hasBg = true;
  }
  c.ch = ch;
  c.fg = fg;
}

void CellScreen::putBackground(int col, int row, Rgb bg) {
  if (!inside(col, row)) return;
  Cell& c = at(col, row);
  c.bg = bg;
  c.hasBg = true;
}

std::string CellScreen::rowText(int row) const {
  std::string s;
  s.reserve(columns_);
  for (int col = 0; col < columns_; ++col) appendUtf8(s, at(col, row).ch);
  return s;
}

std::vector<std::string> CellScreen::text() const {
  std::vector<std::string> rows;
  rows.reserve(rows_);
  for (int r = 0; r < rows_; ++r) rows.push_back(rowText(r));
  return rows;
}

void CellScreen::shift(int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  // A separate grid keeps sources from being overwritten before they are read. Cells with no
  // source stay default: dx = 1 empties column 0.
  std::vector<Cell> moved(cells_.size());
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < columns_; ++c) {
      int sc = c - dx, sr = r - dy;
      if (inside(sc, sr)) moved[r * columns_ + c] = at(sc, sr);
    }
  cells_.swap(moved);
}

}  // namespace ink
