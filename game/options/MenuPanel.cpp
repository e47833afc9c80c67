/*
 * Lays out a boxed menu and turns keyboard and mouse events into results for its owner to act on.
 * draw works out the box from the current items and stores where it put them, and the mouse code
 * tests the pointer against those stored positions, so clicks match what was last drawn. The
 * highlighted index is shared by both kinds of input. Callers have to pass the handlers the same
 * number of items that they draw.
 */
#include "options/MenuPanel.h"

#include <algorithm>

#include "ink/Utf8.h"

namespace {

const ink::Rgb kPanel{20, 24, 48}, kFrame{150, 160, 200}, kTitle{255, 230, 120}, kText{220, 224, 235},
    kHighlight{255, 255, 255}, kHighlightBack{60, 70, 130}, kHelp{150, 160, 200};

void write(ink::CellScreen& s, int col, int row, const std::string& text, ink::Rgb fg) {
  for (char32_t c : ink::decodeUtf8(text)) s.put(col++, row, c, fg);
}

// Counts code points, not bytes, to match write, which gives each code point one cell.
int width(const std::string& text) { return static_cast<int>(ink::decodeUtf8(text).size()); }

}  // namespace

MenuPanel::Result MenuPanel::onKeyboard(const ink::EventKeyboard& e, int count) {
  // The count check also keeps the wrap-around below from dividing by zero.
  if (e.getKeyboardAction() != ink::KEY_PRESSED || count <= 0) return NOTHING;
  namespace K = ink::Keyboard;
  switch (e.getKey()) {
    // Adding count before subtracting keeps the remainder from going negative: with 4 items, up
    // from 0 gives (0 + 4 - 1) % 4 = 3.
    case K::UPARROW: selected_ = (selected_ + count - 1) % count; return NOTHING;
    case K::DOWNARROW:
    case K::TAB: selected_ = (selected_ + 1) % count; return NOTHING;
    case K::LEFTARROW: return LESS;
    case K::RIGHTARROW: return MORE;
    case K::RETURN:
    case K::KP_ENTER:
    case K::SPACE: return CHOSEN;
    case K::ESCAPE:
    case K::BACKSPACE: return BACK;
    default: return NOTHING;
  }
}

// Before the first draw width_ is 0, so no cell matches and the result is -1.
int MenuPanel::itemAt(ink::Vector cell, int count) const {
  const int col = static_cast<int>(cell.getX()), row = static_cast<int>(cell.getY());
  if (col < left_ || col >= left_ + width_) return -1;
  const int item = row - firstRow_;
  return item >= 0 && item < count ? item : -1;
}

MenuPanel::Result MenuPanel::onMouse(const ink::EventMouse& e, int count) {
  const int item = itemAt(e.getMousePosition(), count);
  if (item < 0) return NOTHING;
  // Pointing is enough to move the highlight; only a click goes on to return a result.
  selected_ = item;
  if (e.getMouseAction() != ink::CLICKED) return NOTHING;
  if (e.getMouseButton() == ink::Mouse::RIGHT) return BACK;
  // On a value, the left half of "< value >" lessens it and the right half adds to it.
  const int col = static_cast<int>(e.getMousePosition().getX());
  if (valueColumn_ > 0 && col >= valueColumn_) return col < valueColumn_ + 8 ? LESS : MORE;
  return CHOSEN;
}

void MenuPanel::draw(ink::CellScreen& s, const std::string& title, const std::vector<Item>& items,
                     const std::string& help) {
  int labels = 0;
  bool values = false;
  for (const Item& item : items) {
    labels = std::max(labels, width(item.label));
    values |= !item.value.empty();
  }
  const int valueWidth = values ? 18 : 0;
  // Wide enough for the longest row, the title or the help, but never wider than the screen, which
  // keeps left_ from going negative.
  width_ = std::min(std::max({labels + valueWidth + 8, width(title) + 6, width(help) + 4}), s.columns());
  // Four items make 10 rows: the title on row 1, items on rows 3 to 6, help on row 8, and the
  // frame on rows 0 and 9.
  const int height = static_cast<int>(items.size()) + 6;
  left_ = (s.columns() - width_) / 2;
  top_ = (s.rows() - height) / 2;
  firstRow_ = top_ + 3;
  // 0 stands for "no values"; a real column is at least 6, so onMouse can test for more than 0.
  valueColumn_ = values ? left_ + 4 + labels + 2 : 0;
  // The box is blanked first, so no sprite shows through.
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width_; ++col) {
      const bool edge = row == 0 || row == height - 1 || col == 0 || col == width_ - 1;
      char32_t c = U' ';
      if (edge) c = (row == 0 || row == height - 1) ? U'─' : U'│';
      if (row == 0 && col == 0) c = U'╭';
      if (row == 0 && col == width_ - 1) c = U'╮';
      if (row == height - 1 && col == 0) c = U'╰';
      if (row == height - 1 && col == width_ - 1) c = U'╯';
      s.put(left_ + col, top_ + row, c, kFrame);
      s.putBackground(left_ + col, top_ + row, kPanel);
    }
  write(s, left_ + (width_ - width(title)) / 2, top_ + 1, title, kTitle);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const int row = firstRow_ + static_cast<int>(i);
    // The highlight has to follow the blanking above, which would otherwise paint over it.
    const bool on = static_cast<int>(i) == selected_;
    if (on)
      for (int col = 1; col < width_ - 1; ++col) s.putBackground(left_ + col, row, kHighlightBack);
    // The marker says which line is chosen without relying on its colour.
    write(s, left_ + 2, row, on ? "▶" : " ", kHighlight);
    write(s, left_ + 4, row, items[i].label, on ? kHighlight : kText);
    if (!items[i].value.empty()) write(s, valueColumn_, row, "< " + items[i].value + " >", on ? kHighlight : kText);
  }
  write(s, left_ + (width_ - width(help)) / 2, top_ + height - 2, help, kHelp);
}
