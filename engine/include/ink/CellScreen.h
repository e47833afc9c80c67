#pragma once
// The picture of one frame: per cell a character, a foreground and optionally a background.
// Backends only paint it; tests read it as text.
#include <string>
#include <vector>

#include "ink/Color.h"

namespace ink {

struct Cell {
  char32_t ch = U' ';
  Rgb fg{235, 235, 235};
  Rgb bg{0, 0, 0};
  bool hasBg = false;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class CellScreen {
 public:
  void resize(int columns, int rows);
  void clear(Rgb ground = Rgb{});  // every cell blank on the ground (black: none)
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  bool inside(int col, int row) const { return col >= 0 && row >= 0 && col < columns_ && row < rows_; }
  const Cell& at(int col, int row) const { return cells_[row * columns_ + col]; }
  Cell& at(int col, int row) { return cells_[row * columns_ + col]; }
  // Draws a character; a cell outside the screen is ignored. The cell keeps what showed there:
  // a character drawn over a solid or shaded block gets that block's colour as background.
  void put(int col, int row, char32_t ch, Rgb fg);
  void putBackground(int col, int row, Rgb bg);
  std::string rowText(int row) const;     // one row as UTF-8
  std::vector<std::string> text() const;  // every row as UTF-8
  void shift(int dx, int dy);             // moves the picture (screen shake)

 private:
  int columns_ = 0;
  int rows_ = 0;
  std::vector<Cell> cells_;
};

}  // namespace ink
