#include "TerminalPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ink/Utf8.h"

namespace ink::platform {
namespace {

constexpr Rgb kNoBackground{0, 0, 0};  // as in the window: black, whatever the terminal's theme

void appendNumber(std::string& out, int n) {
  char buf[12];
  int len = 0;
  do {
    buf[len++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (len > 0) out += buf[--len];
}

// What a cell's character is written as. Control characters (which a sprite file could hold)
// must never reach the terminal, and a character of no width would shift the rest of the row.
char32_t printable(char32_t ch) {
  if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) return U' ';
  if ((ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF) return U'?';
  if ((ch >= 0x0300 && ch <= 0x036F) || (ch >= 0x1AB0 && ch <= 0x1AFF) || (ch >= 0x1DC0 && ch <= 0x1DFF) ||
      (ch >= 0x200B && ch <= 0x200F) || (ch >= 0x2028 && ch <= 0x202E) || (ch >= 0x2060 && ch <= 0x206F) ||
      (ch >= 0x20D0 && ch <= 0x20FF) || (ch >= 0xFE00 && ch <= 0xFE0F) || (ch >= 0xFE20 && ch <= 0xFE2F) ||
      ch == 0xFEFF)
    return U' ';
  return ch;
}

// Characters every terminal draws one cell wide. After any other the cursor's place is not
// trusted (a terminal may draw it two wide), and the next cell is reached by an absolute move.
bool surelyNarrow(char32_t ch) { return ch < 0x1100 || (ch >= 0x2000 && ch < 0x2300) || (ch >= 0x2500 && ch < 0x25FD); }

}  // namespace

TerminalPainter::Colors TerminalPainter::colorsFor(const char* colorterm) {
  if (colorterm && (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0))
    return Colors::TRUE_COLOR;
  return Colors::PALETTE_256;
}

namespace {

constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};  // the colour cube's steps

Rgb paletteRgb(int index) {
  if (index >= 232) {
    const auto v = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {v, v, v};
  }
  const int i = index - 16;
  return {static_cast<std::uint8_t>(kLevels[i / 36]), static_cast<std::uint8_t>(kLevels[i / 6 % 6]),
          static_cast<std::uint8_t>(kLevels[i % 6])};
}

// The greys: the ramp and the cube's own diagonal.
bool neutral(int index) { return index >= 232 || (index - 16) % 43 == 0; }

// Oklab: lightness and two colour axes in which equal distances look about equally different.
struct Lab {
  double l, a, b;
};

Lab oklab(Rgb c) {
  auto linear = [](int v) {
    const double x = v / 255.0;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  const double r = linear(c.r), g = linear(c.g), b = linear(c.b);
  const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
  const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
  const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
  return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s, 1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
          0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

// The nearest of the cube and the grey ramp, the eye weighing green most and blue least.
int nearestByWeight(Rgb c) {
  auto nearestLevel = [](int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i)
      if (std::abs(kLevels[i] - v) < std::abs(kLevels[best] - v)) best = i;
    return best;
  };
  auto distance = [&](int r, int g, int b) {
    const int dr = r - c.r, dg = g - c.g, db = b - c.b;
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
  };
  const int ri = nearestLevel(c.r), gi = nearestLevel(c.g), bi = nearestLevel(c.b);
  const int cube = 16 + 36 * ri + 6 * gi + bi;
  const int cubeDistance = distance(kLevels[ri], kLevels[gi], kLevels[bi]);
  const int average = (c.r + c.g + c.b) / 3;
  const int step = std::min(23, std::max(0, (average - 3) / 10));  // greys 8, 18, ..., 238
  int grey = step;
  for (int s = std::max(0, step - 1); s <= std::min(23, step + 1); ++s) {
    const int v = 8 + 10 * s, best = 8 + 10 * grey;
    if (distance(v, v, v) < distance(best, best, best)) grey = s;
  }
  const int greyValue = 8 + 10 * grey;
  return distance(greyValue, greyValue, greyValue) < cubeDistance ? 232 + grey : cube;
}

}  // namespace

int TerminalPainter::nearest256(Rgb c) {
  const int nearest = nearestByWeight(c);
  // The palette has no colour darker than the cube's first step but greys, so the nearest of a
  // dark colour is often a grey, and every land's dark ground the same one. A colour whose hue
  // shows is given the colour of the palette nearest in hue first, then in chroma, lightness
  // counting half: a lighter ground of its own hue rather than a grey.
  constexpr double kHueShows = 0.03;  // Oklab chroma; a grey-blue like (26, 32, 46) stays grey
  if (!neutral(nearest)) return nearest;
  const Lab want = oklab(c);
  const double chroma = std::hypot(want.a, want.b);
  if (chroma < kHueShows) return nearest;
  struct Entry {
    Lab lab;
    double chroma;
  };
  static const std::array<Entry, 256> kPalette = [] {
    std::array<Entry, 256> entries{};
    for (int i = 16; i < 256; ++i) {
      const Lab lab = oklab(paletteRgb(i));
      entries[i] = {lab, std::hypot(lab.a, lab.b)};
    }
    return entries;
  }();
  int best = nearest;
  double bestDistance = 1e9;
  for (int i = 16; i < 232; ++i) {
    if (neutral(i)) continue;
    const Entry& p = kPalette[i];
    const double dl = 0.5 * (p.lab.l - want.l), dc = p.chroma - chroma;
    // The hue difference, squared, in chroma's units (2 sqrt(C1 C2) sin(turn / 2)), counted twice.
    const double dh2 = 2 * (chroma * p.chroma - (want.a * p.lab.a + want.b * p.lab.b));
    const double d = dl * dl + dc * dc + 4 * dh2;
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

char32_t TerminalPainter::standIn(char32_t ch, bool (*has)(char32_t, const void*), const void* font) {
  if (ch < 0x80 || has(ch, font)) return ch;
  // Each character the game draws, then what may stand in for it, the last one ASCII.
  static const std::u32string_view kStandIns[] = {
      U"▀▔\"", U"▔▀\"", U"▄▂_", U"▂▄_", U"▆▄█#", U"█#", U"▌█[", U"▐█]", U"░.", U"▒░:", U"▓▒█#",
      U"▖▄.", U"▗▄.", U"▘▀'", U"▝▀'", U"▙█#", U"▛█#", U"▜█#", U"▟█#", U"▬■=", U"▲^", U"▼v", U"▶►>",
      U"◀◄<", U"◆♦*", U"♦◆*", U"♠^", U"●•o", U"◉●O", U"◖(", U"◗)", U"◢/", U"◣\\", U"◤/", U"◥\\",
      U"★*", U"✦*", U"✶*", U"✺*", U"✿*", U"❄*", U"✚+", U"─-", U"━─-", U"│|", U"┃│|", U"┴+", U"┻┴+",
      U"┼+", U"╋┼+", U"╫┼+", U"╭┌+", U"╮┐+", U"╯┘+", U"╰└+", U"╱/", U"╲\\", U"╵│'", U"╷│,", U"╸─-",
      U"╺─-", U"°o", U"·.", U"—-", U"†+", U"•·o", U"∙·.", U"∘°o", U"≈~", U"¦|", U"±+", U"×x", U"….",
  };
  for (std::u32string_view chain : kStandIns) {
    if (chain[0] != ch) continue;
    for (char32_t other : chain.substr(1))
      if (other < 0x80 || has(other, font)) return other;
  }
  return U'?';
}

char32_t TerminalPainter::drawable(char32_t ch) {
  if (font_.empty() || ch < 0x80) return ch;
  for (const auto& [from, to] : standIns_)
    if (from == ch) return to;
  auto has = [](char32_t c, const void* font) {
    const auto& f = *static_cast<const std::vector<char32_t>*>(font);
    return std::binary_search(f.begin(), f.end(), c);
  };
  const char32_t to = standIn(ch, has, &font_);
  if (standIns_.size() < 512) standIns_.emplace_back(ch, to);
  return to;
}

void TerminalPainter::setFont(std::vector<char32_t> characters) {
  std::sort(characters.begin(), characters.end());
  font_ = std::move(characters);
  standIns_.clear();
  valid_ = false;
}

void TerminalPainter::setColors(Colors colors) {
  colors_ = colors;
  valid_ = false;
}

void TerminalPainter::setPlace(int column, int row, int terminalColumns, int terminalRows) {
  originColumn_ = column;
  originRow_ = row;
  terminalColumns_ = terminalColumns;
  terminalRows_ = terminalRows;
  valid_ = false;
}

int TerminalPainter::code(Rgb c) {
  const std::uint32_t rgb = static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b);
  if (colors_ == Colors::TRUE_COLOR) return static_cast<int>(rgb);
  // A dark colour's index is a search of the palette: each colour is looked up once.
  Remembered& slot = remembered_[(rgb * 2654435761u) >> (32 - kRememberedBits)];
  if (slot.rgb != rgb + 1) slot = {rgb + 1, nearest256(c)};
  return slot.index;
}

void TerminalPainter::moveTo(int column, int row, std::string& out) {
  if (column == cursorColumn_ && row == cursorRow_) return;
  // The absolute move always works; a relative one is shorter when the cursor is near.
  char absolute[32];
  int absoluteLength;
  if (row == 0 && column == 0) absoluteLength = std::snprintf(absolute, sizeof absolute, "\x1b[H");
  else if (column == 0) absoluteLength = std::snprintf(absolute, sizeof absolute, "\x1b[%dH", row + 1);
  else absoluteLength = std::snprintf(absolute, sizeof absolute, "\x1b[%d;%dH", row + 1, column + 1);
  char relative[32];
  int relativeLength = 0;
  if (cursorRow_ >= 0 && cursorColumn_ >= 0 && (row == cursorRow_ || row == cursorRow_ + 1)) {
    if (row == cursorRow_ + 1) relative[relativeLength++] = '\n';  // raw output: down, same column
    const int by = column - cursorColumn_;
    const char direction = by > 0 ? 'C' : 'D';
    if (std::abs(by) > 1)
      relativeLength += std::snprintf(relative + relativeLength, sizeof relative - relativeLength, "\x1b[%d%c",
                                      std::abs(by), direction);
    else if (by != 0)
      relativeLength +=
          std::snprintf(relative + relativeLength, sizeof relative - relativeLength, "\x1b[%c", direction);
  }
  if (relativeLength > 0 && relativeLength < absoluteLength) out.append(relative, relativeLength);
  else out.append(absolute, absoluteLength);
  cursorColumn_ = column;
  cursorRow_ = row;
}

void TerminalPainter::setStyle(int fg, int bg, std::string& out) {
  // A blank (fg -1) shows only its background: its foreground is left as it is.
  const bool newFg = fg >= 0 && fg != fg_, newBg = bg != bg_;
  if (!newFg && !newBg) return;
  const bool wide = colors_ == Colors::TRUE_COLOR;
  out += "\x1b[";
  auto color = [&](int base, int value) {
    appendNumber(out, base);
    if (wide) {
      out += ";2;";
      appendNumber(out, value >> 16 & 0xFF);
      out += ';';
      appendNumber(out, value >> 8 & 0xFF);
      out += ';';
      appendNumber(out, value & 0xFF);
    } else {
      out += ";5;";
      appendNumber(out, value);
    }
  };
  if (newFg) color(38, fg);
  if (newBg) {
    if (newFg) out += ';';
    color(48, bg);
  }
  out += 'm';
  if (fg >= 0) fg_ = fg;
  bg_ = bg;
}

TerminalPainter::Shown TerminalPainter::shown(const Cell& cell) {
  Shown s;
  s.ch = drawable(printable(cell.ch));
  s.bg = code(cell.hasBg ? cell.bg : kNoBackground);
  s.fg = s.ch == U' ' ? -1 : code(cell.fg);
  return s;
}

void TerminalPainter::paintCells(const std::vector<Changed>& cells, bool whole, std::string& out) {
  // What the terminal holds between frames is trusted, not where its cursor or colours are:
  // a line from elsewhere (a message on stderr) may have moved them.
  cursorColumn_ = cursorRow_ = fg_ = bg_ = -1;
  out += "\x1b[?2026h";
  if (whole) out += "\x1b[0m\x1b[2J";
  for (const Changed& c : cells) {
    moveTo(c.column, c.row, out);
    setStyle(c.look.fg, c.look.bg, out);
    appendUtf8(out, c.look.ch);
    ++cursorColumn_;
    // At the right edge the cursor waits there; after a maybe-wide character it is unknown.
    if (cursorColumn_ >= terminalColumns_ || !surelyNarrow(c.look.ch)) cursorColumn_ = cursorRow_ = -1;
  }
  out += "\x1b[0m\x1b[?2026l";
}

void TerminalPainter::paint(const CellScreen& screen, std::string& out) {
  const bool whole = !valid_ || last_.columns() != screen.columns() || last_.rows() != screen.rows();
  changed_.clear();
  for (int y = 0; y < screen.rows(); ++y) {
    const int row = originRow_ + y;
    if (row < 0 || row >= terminalRows_) continue;
    for (int x = 0; x < screen.columns(); ++x) {
      const int column = originColumn_ + x;
      if (column < 0 || column >= terminalColumns_) continue;
      const Cell& cell = screen.at(x, y);
      if (!whole && cell == last_.at(x, y)) continue;
      const Shown look = shown(cell);
      if (!whole && look == shown(last_.at(x, y))) continue;  // changed, but looks the same
      changed_.push_back({column, row, look});
    }
  }
  if (changed_.empty() && !whole) return;  // an unchanged frame costs nothing
  // Row by row, or colour by colour (fewer colour changes, more cursor moves): the shorter.
  const std::size_t start = out.size();
  paintCells(changed_, whole, out);
  const std::size_t rowByRow = out.size() - start;
  // Blanks go with the first cells of their background: only the background shows.
  std::vector<std::pair<int, int>> firstFg;  // per background, the foreground its group is painted in
  for (const Changed& c : changed_)
    if (c.look.fg >= 0 && std::none_of(firstFg.begin(), firstFg.end(), [&](auto& f) { return f.first == c.look.bg; }))
      firstFg.emplace_back(c.look.bg, c.look.fg);
  auto key = [&](const Changed& c) {
    int fg = c.look.fg;
    if (fg < 0)
      for (const auto& [bg, f] : firstFg)
        if (bg == c.look.bg) fg = f;
    return std::pair<int, int>(c.look.bg, fg);
  };
  std::stable_sort(changed_.begin(), changed_.end(), [&](const Changed& a, const Changed& b) { return key(a) < key(b); });
  byColour_.clear();
  paintCells(changed_, whole, byColour_);
  if (byColour_.size() < rowByRow) {
    out.resize(start);
    out += byColour_;
  }
  last_ = screen;
  valid_ = true;
}

void TerminalPainter::paintMessage(const std::vector<std::string>& lines, std::string& out) {
  out += "\x1b[?2026h\x1b[0m\x1b[2J";
  const int top = std::max(0, (terminalRows_ - static_cast<int>(lines.size())) / 2);
  cursorColumn_ = cursorRow_ = -1;
  for (std::size_t i = 0; i < lines.size() && top + static_cast<int>(i) < terminalRows_; ++i) {
    const int width = static_cast<int>(decodeUtf8(lines[i]).size());
    moveTo(std::max(0, (terminalColumns_ - width) / 2), top + static_cast<int>(i), out);
    out += lines[i];
    cursorColumn_ = cursorRow_ = -1;
  }
  out += "\x1b[?2026l";
  valid_ = false;
}

}  // namespace ink::platform
