// The painter's bytes, read back by a small terminal of the test's own: whatever the frames,
// the terminal ends up showing every cell's character and colours, at the screen's place.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "TerminalPainter.h"
#include "TerminalVideo.h"
#include "game/PauseNotice.h"
#include "ink/Color.h"
#include "ink/Utf8.h"
#include "quest/Areas.h"

namespace ink::platform {
namespace {

// Understands what the painter may write: cursor moves, SGR colours, clearing, line feed,
// private modes (ignored). Anything else fails the test.
class MiniTerminal {
 public:
  // Colours are kept as one number, 0xRRGGBB or a palette index, so -1 can't be mistaken for
  // either; black in true colour is 0, not the default.
  struct Shown {
    char32_t ch = U' ';
    int fg = -1, bg = -1;  // -1: the default
  };
  MiniTerminal(int columns, int rows) : columns_(columns), rows_(rows), cells_(columns * rows) {}

  // Cursor and colours carry over from one call to the next, but a sequence must be complete
  // within its call: a string ending inside one fails the test. The bytes are decoded first, so a
  // character of several bytes fills one cell.
  void feed(const std::string& bytes) {
    const std::u32string s = decodeUtf8(bytes);
    for (std::size_t i = 0; i < s.size(); ++i) {
      const char32_t c = s[i];
      if (c == 0x1B) {
        ASSERT_LT(i + 1, s.size());
        ASSERT_EQ(s[i + 1], U'[') << "only CSI sequences are expected";
        std::size_t j = i + 2;
        std::string params;
        while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') || s[j] == ';' || s[j] == '?')) params += char(s[j++]);
        ASSERT_LT(j, s.size());
        csi(params, static_cast<char>(s[j]));
        i = j;
      } else if (c == U'\n') {
        // The column stays as it is, since no carriage return is implied. The painter's short
        // moves count on this: after a character at column 20 a line feed leaves the cursor at
        // column 21 of the next row.
        ++row_;
      } else {
        ASSERT_GE(c, 0x20u) << "a control character reached the terminal";
        // Writing in the last column leaves the cursor one past the edge, which is allowed until
        // something is written there. There is no wrapping, so a painter that relied on it would
        // fail here.
        ASSERT_TRUE(column_ >= 0 && column_ < columns_ && row_ >= 0 && row_ < rows_) << column_ << "," << row_;
        cells_[row_ * columns_ + column_] = {c, fg_, bg_};
        ++column_;
      }
    }
  }
  const Shown& at(int column, int row) const { return cells_[row * columns_ + column]; }

 private:
  // Splits the parameters at the semicolons, an empty one counting as 0. Even an empty string
  // gives one 0, so p[0] can be read for any final, and a bare ESC [ m is a reset.
  void csi(const std::string& params, char final) {
    if (!params.empty() && params[0] == '?') return;  // modes (synchronized output)
    std::vector<int> p;
    std::size_t start = 0;
    while (start <= params.size()) {
      std::size_t end = params.find(';', start);
      if (end == std::string::npos) end = params.size();
      p.push_back(end > start ? std::stoi(params.substr(start, end - start)) : 0);
      start = end + 1;
    }
    // For cursor moves a parameter that is absent or 0 means 1, so ESC [ C goes one step and ESC [
    // H goes to the top left.
    auto n = [&](int k) { return k < static_cast<int>(p.size()) && p[k] > 0 ? p[k] : 1; };
    switch (final) {
      case 'H':
        row_ = n(0) - 1;
        column_ = n(1) - 1;
        break;
      case 'C': column_ += n(0); break;
      case 'D': column_ -= n(0); break;
      case 'J':
        ASSERT_EQ(p[0], 2);
        // Cleared cells take the background in force, not the default. A clear straight after a
        // reset leaves -1, which expectShows does not accept as black.
        std::fill(cells_.begin(), cells_.end(), Shown{U' ', -1, bg_});
        break;
      case 'm':
        // One sequence may set both colours. In 38;2;1;2;3;48;2;0;0;0 the first pass packs 1, 2, 3
        // into 0x010203 and skips 4, and the loop's own step then lands on 48. The palette form
        // 38;5;196 skips 2.
        for (std::size_t k = 0; k < p.size(); ++k) {
          if (p[k] == 0) fg_ = bg_ = -1;
          else if ((p[k] == 38 || p[k] == 48) && k + 1 < p.size()) {
            int value = p[k + 1] == 2 ? (p[k + 2] << 16 | p[k + 3] << 8 | p[k + 4]) : p[k + 2];
            (p[k] == 38 ? fg_ : bg_) = value;
            k += p[k + 1] == 2 ? 4 : 2;
          } else FAIL() << "SGR " << p[k];
        }
        break;
      default: FAIL() << "unexpected CSI final " << final;
    }
  }

  int columns_, rows_;
  std::vector<Shown> cells_;
  int column_ = 0, row_ = 0, fg_ = -1, bg_ = -1;
};

// Gives a colour in the same numbers MiniTerminal stores. With the palette it asks nearest256
// itself, so the painting tests check only that the painter uses that index; whether the index is
// a good one is for the PainterColors tests.
int expectedCode(Rgb c, TerminalPainter::Colors colors) {
  return colors == TerminalPainter::Colors::TRUE_COLOR ? (c.r << 16 | c.g << 8 | c.b) : TerminalPainter::nearest256(c);
}

// The terminal shows the screen at (ox, oy): characters, and colours where they show.
void expectShows(const MiniTerminal& t, const CellScreen& s, int ox, int oy, TerminalPainter::Colors colors) {
  for (int y = 0; y < s.rows(); ++y)
    for (int x = 0; x < s.columns(); ++x) {
      const Cell& c = s.at(x, y);
      const MiniTerminal::Shown& shown = t.at(ox + x, oy + y);
      // Control characters in a cell must come out as blanks. The random frames put ESC and line
      // feed into cells on purpose, as either would upset the terminal if written as it is.
      const char32_t want = c.ch < 0x20 ? U' ' : c.ch;
      ASSERT_EQ(shown.ch, want) << "cell " << x << "," << y;
      // A cell without a background is expected to be black, not the terminal's default, so the
      // picture doesn't depend on the player's colour scheme.
      ASSERT_EQ(shown.bg, expectedCode(c.hasBg ? c.bg : Rgb{0, 0, 0}, colors)) << "background of " << x << "," << y;
      // A blank shows no foreground, so the painter is free to leave whatever colour was in force
      // there and save a colour change.
      if (want != U' ') {
        ASSERT_EQ(shown.fg, expectedCode(c.fg, colors)) << "foreground of " << x << "," << y;
      }
    }
}

// The parameter is the colour mode, so a TEST_P on this fixture runs once for each mode listed in
// the instantiation below.
class Painter : public ::testing::TestWithParam<TerminalPainter::Colors> {};

TEST_P(Painter, EveryFrameLeavesTheTerminalShowingTheScreen) {
  // The 24 x 8 screen sits off the corner of the 30 x 12 terminal, with different offsets across
  // and down, so mixing up screen and terminal coordinates, or columns and rows, shows.
  const int ox = 3, oy = 2;
  MiniTerminal term(30, 12);
  TerminalPainter painter;
  painter.setColors(GetParam());
  painter.setPlace(ox, oy, 30, 12);
  CellScreen s;
  s.resize(24, 8);
  // The fixed seed makes a failing frame come back the same on the next run.
  std::mt19937 rng(5);
  const char32_t glyphs[] = {U'a', U'█', U'▀', U' ', U'★', U'│', U'#', U'\x1b', U'\n'};
  const Rgb palette[] = {{255, 0, 0}, {10, 200, 30}, {0, 0, 0}, {240, 240, 240}, {90, 60, 30}};
  for (int frame = 0; frame < 40; ++frame) {
    // Most frames change a few cells, some change many, a few none at all.
    const int changes = frame % 7 == 0 ? 150 : frame % 5 == 0 ? 0 : 6;
    for (int k = 0; k < changes; ++k) {
      int x = static_cast<int>(rng() % 24), y = static_cast<int>(rng() % 8);
      s.put(x, y, glyphs[rng() % 9], palette[rng() % 5]);
      if (rng() % 3 == 0) s.putBackground(x, y, palette[rng() % 5]);
      else s.at(x, y).hasBg = false;
    }
    std::string out;
    painter.paint(s, out);
    // An unchanged frame may write nothing at all, not even the update marks, so these are checked
    // only when there is output.
    if (!out.empty()) {
      ASSERT_EQ(out.rfind("\x1b[?2026h", 0), 0u) << "a frame starts a synchronized update";
      ASSERT_EQ(out.substr(out.size() - 8), "\x1b[?2026l") << "and ends it";
    }
    term.feed(out);
    // An ASSERT inside expectShows returns from that function only; this wrapper stops the test at
    // the first bad frame instead of reporting the later ones too.
    ASSERT_NO_FATAL_FAILURE(expectShows(term, s, ox, oy, GetParam())) << "frame " << frame;
    if (frame == 20) painter.invalidate();  // as after a resize: painted whole again
  }
}

INSTANTIATE_TEST_SUITE_P(Colors, Painter,
                         ::testing::Values(TerminalPainter::Colors::TRUE_COLOR, TerminalPainter::Colors::PALETTE_256),
                         [](const auto& info) {
                           return info.param == TerminalPainter::Colors::TRUE_COLOR ? "TrueColor" : "Palette256";
                         });

// A blank 160 x 48 screen at the top left of a terminal its size, painted once already.
struct PaintedBlank {
  // The first paint's bytes are dropped; it is made so that the painter knows what the terminal
  // shows. What a test paints afterwards is then only its own changes.
  explicit PaintedBlank(TerminalPainter::Colors colors) {
    painter.setColors(colors);
    painter.setPlace(0, 0, 160, 48);
    screen.resize(160, 48);
    std::string first;
    painter.paint(screen, first);
  }
  TerminalPainter painter;
  CellScreen screen;
};

TEST(PainterCost, OnlyChangedCellsAreWritten) {
  PaintedBlank blank(TerminalPainter::Colors::TRUE_COLOR);
  TerminalPainter& painter = blank.painter;
  CellScreen& s = blank.screen;
  std::string same, one;
  painter.paint(s, same);
  EXPECT_EQ(same, "") << "an unchanged frame writes nothing";
  s.put(100, 30, U'x', Rgb{1, 2, 3});
  painter.paint(s, one);
  // Rows come first and count from 1, so cell (100, 30) is 31;101. Both colours go in one
  // sequence, and they are reset before the update ends.
  EXPECT_EQ(one, "\x1b[?2026h\x1b[31;101H\x1b[38;2;1;2;3;48;2;0;0;0mx\x1b[0m\x1b[?2026l");
}

TEST(PainterCost, NearbyCellsAreReachedByShortMoves) {
  PaintedBlank blank(TerminalPainter::Colors::PALETTE_256);
  // Writing moves the cursor on by one: after column 10 it is at 11, one short of 12, and after 12
  // it is at 13, seven short of 20.
  for (int x : {10, 12, 20}) blank.screen.put(x, 5, U'o', Rgb{255, 0, 0});
  blank.screen.put(20, 6, U'o', Rgb{255, 0, 0});
  std::string out;
  blank.painter.paint(blank.screen, out);
  // One absolute move, then forward 1 and 7, then a line feed and one step back.
  EXPECT_EQ(out, "\x1b[?2026h\x1b[6;11H\x1b[38;5;196;48;5;16mo\x1b[Co\x1b[7Co\n\x1b[Do\x1b[0m\x1b[?2026l");
}

TEST(PainterCost, CellsOfAColourArePaintedTogetherWhenThatIsShorter) {
  PaintedBlank blank(TerminalPainter::Colors::TRUE_COLOR);
  // Two colours in turn along a row: a colour change for every cell row by row, two by colour.
  for (int x = 0; x < 40; ++x) blank.screen.put(20 + x, 7, x % 2 ? U'b' : U'a', x % 2 ? Rgb{0, 0, 255} : Rgb{255, 0, 0});
  std::string out;
  blank.painter.paint(blank.screen, out);
  std::size_t colours = 0;
  for (std::size_t at = out.find("38;2;"); at != std::string::npos; at = out.find("38;2;", at + 1)) ++colours;
  // Row by row the 40 cells would need 40 foreground changes. Two means that all of one colour is
  // written before the other, jumping over the cells between.
  EXPECT_EQ(colours, 2u) << out;
  MiniTerminal term(160, 48);
  // A short output could still be a wrong one, so it is played back. This terminal never saw the
  // blank first frame, so only the 40 changed cells are compared.
  term.feed(out);
  for (int x = 0; x < 40; ++x) {
    ASSERT_EQ(term.at(20 + x, 7).ch, x % 2 ? U'b' : U'a') << x;
    ASSERT_EQ(term.at(20 + x, 7).fg, x % 2 ? 0x0000FF : 0xFF0000) << x;
  }
}

TEST(PainterColors, NearestOf256) {
  struct {
    Rgb c;
    // Indices 16 to 231 are a cube with the levels 0, 95, 135, 175, 215 and 255, and 232 to 255
    // are greys from 8 in steps of 10. So 95, 135, 175 is 16 + 36 + 2 * 6 + 3 = 67, and grey 128
    // is 232 + 12 = 244. No row expects an index below 16, whose colours terminals let the user
    // change.
    int index;
  } const table[] = {
      {{0, 0, 0}, 16},      {{255, 255, 255}, 231}, {{255, 0, 0}, 196},     {{0, 255, 0}, 46},   {{128, 128, 128}, 244},
      {{95, 135, 175}, 67}, {{8, 8, 8}, 232},       {{238, 238, 238}, 255}, {{250, 10, 5}, 196}, {{100, 100, 110}, 242},
      // Dark colours with a hue keep it rather than turn grey; a faint one stays grey.
      {{14, 40, 20}, 22},   {{56, 42, 22}, 94},     {{34, 38, 16}, 58},     {{20, 24, 48}, 17},  {{26, 32, 46}, 235},
      {{36, 4, 4}, 52},     {{30, 30, 34}, 234},
  };
  for (const auto& row : table)
    EXPECT_EQ(TerminalPainter::nearest256(row.c), row.index)
        << int(row.c.r) << "," << int(row.c.g) << "," << int(row.c.b);
}

TEST(PainterColors, TheBaseColoursKeepTheirIndices) {
  // As they were before dark colours kept their hue: what players of the 256-colour terminal know.
  struct {
    const char* name;
    int index;
  } const table[] = {
      {"black", 16},        {"red", 167},          {"green", 77},          {"yellow", 221},      {"blue", 69},
      {"magenta", 170},     {"cyan", 80},          {"white", 255},         {"grey", 246},        {"dark-grey", 59},
      {"light-grey", 251},  {"bright-red", 203},   {"bright-green", 120},  {"bright-yellow", 228},
      {"bright-blue", 111}, {"bright-magenta", 213}, {"bright-cyan", 123}, {"bright-white", 231},
  };
  for (const auto& row : table) {
    // The colour is looked up by name, so a change to the palette's RGB values fails here just as
    // a change to nearest256 does.
    const std::optional<Rgb> c = paletteColor(row.name);
    ASSERT_TRUE(c) << row.name;
    EXPECT_EQ(TerminalPainter::nearest256(*c), row.index) << row.name;
  }
}

TEST(PainterColors, EveryLandsGroundIsItsOwnAndThePauseBoxShowsOnEach) {
  CellScreen paused;
  paused.resize(40, 12);
  drawPauseNotice(paused);
  // Makes sure the sampled cell lies in the box; without a background there its colour would say
  // nothing about the box.
  ASSERT_TRUE(paused.at(20, 5).hasBg);
  const int box = TerminalPainter::nearest256(paused.at(20, 5).bg);
  std::vector<std::pair<const char*, Rgb>> grounds;
  for (const Area& land : areas()) {
    // Grounds that differ in RGB can still fall on the same palette index and look alike with 256
    // colours, so the indices are compared. Each land is held against those before it, which
    // covers each pair once.
    const int index = TerminalPainter::nearest256(land.ground);
    EXPECT_NE(index, box) << "the pause box on the " << land.name << "'s ground";
    for (const auto& [name, ground] : grounds) {
      if (ground == land.ground) continue;  // the boss fight is in Perculia, on its ground
      EXPECT_NE(TerminalPainter::nearest256(ground), index) << name << " and " << land.name;
    }
    grounds.emplace_back(land.name, land.ground);
  }
  // An empty or very short list of lands would pass the loop without proving anything.
  EXPECT_GE(grounds.size(), 5u);
}

// A Linux console's font as assumed when it cannot be asked: ASCII, Latin-1, light lines, shades.
std::vector<char32_t> consoleFont() {
  std::vector<char32_t> font;
  for (char32_t c = 0x20; c < 0x7F; ++c) font.push_back(c);
  for (char32_t c = 0xA0; c <= 0xFF; ++c) font.push_back(c);
  for (char32_t c : std::u32string_view(U"─│┌┐└┘├┤┬┴┼█░▒▓")) font.push_back(c);
  return font;
}

// Has the shape standIn asks for: the font comes back as the untyped pointer handed in with the
// function, so that pointer must be to a vector of char32_t.
bool inFont(char32_t c, const void* font) {
  const auto& f = *static_cast<const std::vector<char32_t>*>(font);
  return std::find(f.begin(), f.end(), c) != f.end();
}

TEST(PainterFont, EveryCharacterOfTheSpritesHasAStandInTheConsoleHas) {
  std::set<char32_t> drawn;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(INK_SOURCE_DIR) + "/sprites")) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (char32_t c : decodeUtf8(bytes))
      if (c >= 0x80) drawn.insert(c);
  }
  // Without this a folder with nothing to draw from would pass, as the loop below would have
  // nothing to check.
  ASSERT_GT(drawn.size(), 40u) << "the sprites were read";
  const std::vector<char32_t> font = consoleFont();
  for (char32_t c : drawn) {
    const char32_t shown = TerminalPainter::standIn(c, inFont, &font);
    // The question mark is what standIn gives when it knows no likeness, as for 字 in the table
    // below. Characters the font has, such as ░ and é, stay themselves.
    EXPECT_NE(shown, U'?') << "no stand-in for U+" << std::hex << static_cast<int>(c);
    EXPECT_TRUE(inFont(shown, &font) || shown < 0x80) << std::hex << static_cast<int>(c);
  }
  struct {
    char32_t ch, shown;
  } const table[] = {{U'▀', U'"'}, {U'▌', U'█'}, {U'★', U'*'}, {U'━', U'─'}, {U'░', U'░'}, {U'é', U'é'}, {U'字', U'?'}};
  for (const auto& row : table)
    EXPECT_EQ(TerminalPainter::standIn(row.ch, inFont, &font), row.shown) << std::hex << static_cast<int>(row.ch);
}

TEST(PainterFont, AConsoleIsPaintedOnlyWithItsFontsCharacters) {
  MiniTerminal term(10, 2);
  TerminalPainter painter;
  painter.setFont(consoleFont());
  painter.setPlace(0, 0, 10, 2);
  CellScreen s;
  s.resize(10, 2);
  const std::u32string row = U"▀▄█▐★a─╭●";
  for (int x = 0; x < static_cast<int>(row.size()); ++x) s.put(x, 0, row[x], Rgb{200, 200, 200});
  std::string out;
  painter.paint(s, out);
  term.feed(out);
  std::u32string shown;
  for (int x = 0; x < static_cast<int>(row.size()); ++x) shown += term.at(x, 0).ch;
  EXPECT_EQ(shown, U"\"_██*a─┌o");
}

TEST(PainterColors, TrueColorOnlyWhenTheTerminalSaysSo) {
  using C = TerminalPainter::Colors;
  EXPECT_EQ(TerminalPainter::colorsFor("truecolor"), C::TRUE_COLOR);
  EXPECT_EQ(TerminalPainter::colorsFor("24bit"), C::TRUE_COLOR);
  // The match is exact, capitals included, and anything unknown falls back to the palette, which
  // is the mode that asks less of the terminal.
  for (const char* other : {"", "yes", "256", "TRUECOLOR"})
    EXPECT_EQ(TerminalPainter::colorsFor(other), C::PALETTE_256) << other;
  EXPECT_EQ(TerminalPainter::colorsFor(nullptr), C::PALETTE_256);
}

TEST(SizeMessage, SaysWhatItNeedsWhatItHasAndWhatToDoWrappedToTheTerminal) {
  // The numbers are the size needed, the size there is, and the width to wrap at. At 150 each
  // paragraph fits on one line, so the text is at 0, 2 and 4.
  const auto wide = TerminalVideo::sizeMessage("Stinkbane", 160, 48, 150, 40, 150);
  ASSERT_EQ(wide.size(), 5u) << "three paragraphs, a blank line between them";
  EXPECT_EQ(wide[0], "Stinkbane needs a terminal of at least 160 × 48 characters; this one is 150 × 40.");
  EXPECT_NE(wide[2].find("larger"), std::string::npos) << wide[2];
  EXPECT_NE(wide[2].find("font smaller"), std::string::npos) << wide[2];
  EXPECT_EQ(wide[4], "Ctrl-C quits.");
  const auto narrow = TerminalVideo::sizeMessage("Stinkbane", 160, 48, 30, 20, 30);
  std::string joined, joinedWide;
  for (const std::string& line : narrow) {
    // Counted in characters, not bytes, because × takes two bytes in UTF-8 but one column.
    EXPECT_LE(decodeUtf8(line).size(), 30u) << line;
    // Lines are joined by one space and blank ones add nothing, so both wrappings come down to the
    // same running text and can be compared whole.
    joined += (joined.empty() || line.empty() ? "" : " ") + line;
  }
  for (const std::string& line : wide) joinedWide += (joinedWide.empty() || line.empty() ? "" : " ") + line;
  std::string expected = joinedWide;
  const std::string had = "150 × 40";
  // The two messages differ in the size they report, so the narrow one's is put in before
  // comparing.
  expected.replace(expected.find(had), had.size(), "30 × 20");
  EXPECT_EQ(joined, expected) << "nothing lost, the sizes kept whole";
}

}  // namespace
}  // namespace ink::platform
