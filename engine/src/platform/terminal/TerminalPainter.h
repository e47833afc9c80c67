#pragma once
// Writes the cell screen as ANSI text: only the cells that changed since the last frame, with
// the shortest cursor moves, colours in 24 bits or in the 256-colour palette (nearest256),
// each frame inside a synchronized update (DEC mode 2026) so that no half frame is seen.
// Plain C++: it only makes bytes, the backend writes them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ink/CellScreen.h"

namespace ink::platform {

class TerminalPainter {
 public:
  enum class Colors { TRUE_COLOR, PALETTE_256 };

  // TRUE_COLOR when COLORTERM (its value given) says the terminal has 24-bit colour.
  static Colors colorsFor(const char* colorterm);
  // The colour of the 256-colour palette's cube and grey ramp (16..255) it is shown as: the
  // nearest, except that a colour with a visible hue keeps a hue (dark grounds stay apart).
  static int nearest256(Rgb c);

  // What a character the font lacks is drawn as: the first of its stand-ins the font has
  // (a half block as a full one, a star as '*'), '?' when none; `has` tells what the font has.
  static char32_t standIn(char32_t ch, bool (*has)(char32_t, const void*), const void* font);

  void setColors(Colors colors);
  // The characters the terminal's font has (a Linux console's); empty: every one.
  void setFont(std::vector<char32_t> characters);
  // Where the screen's top-left cell goes, from (0, 0), and the terminal's size.
  void setPlace(int column, int row, int terminalColumns, int terminalRows);
  // The terminal's picture is unknown (new, resized, resumed): the next frame is painted whole.
  void invalidate() { valid_ = false; }
  // Appends what turns the last frame into this one.
  void paint(const CellScreen& screen, std::string& out);
  // Appends a cleared screen with these lines centred on it (the terminal-too-small message).
  void paintMessage(const std::vector<std::string>& lines, std::string& out);

 private:
  void moveTo(int column, int row, std::string& out);
  // A cell as the terminal shows it: the character drawn, its colours' codes (fg -1: a blank).
  struct Shown {
    char32_t ch = U' ';
    int fg = -1, bg = -1;
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  struct Changed {
    int column, row;  // in the terminal
    Shown look;
  };
  Shown shown(const Cell& cell);
  void paintCells(const std::vector<Changed>& cells, bool whole, std::string& out);
  void setStyle(int fg, int bg, std::string& out);
  int code(Rgb c);  // what one colour is written as: 0xRRGGBB or a palette index

  struct Remembered {
    std::uint32_t rgb = 0;  // the colour + 1; 0: empty
    int index = 0;
  };
  static constexpr int kRememberedBits = 9;
  std::array<Remembered, 1 << kRememberedBits> remembered_{};  // palette indices of recent colours

  char32_t drawable(char32_t ch);  // ch, or its stand-in when the font lacks it

  Colors colors_ = Colors::PALETTE_256;
  std::vector<char32_t> font_;  // sorted; empty: every character
  std::vector<std::pair<char32_t, char32_t>> standIns_;  // found so far, for the font
  int originColumn_ = 0, originRow_ = 0, terminalColumns_ = 0, terminalRows_ = 0;
  CellScreen last_;
  std::vector<Changed> changed_;  // this frame's, kept for their memory
  std::string byColour_;
  bool valid_ = false;
  int cursorColumn_ = -1, cursorRow_ = -1;  // -1: not known
  int fg_ = -1, bg_ = -1;                   // the colours in force; -1: not known
};

}  // namespace ink::platform
