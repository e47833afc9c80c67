// The sprite file reader. Every refusal names the line and the reason; sizes are bounded so a
// corrupt or hostile file cannot make the loader allocate without limit.
#include <array>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>

#include "base/TextLines.h"
#include "ink/EchoText.h"
#include "ink/Sprite.h"
#include "ink/Utf8.h"

namespace ink {
namespace {

// The refusal messages in parseSprite spell these limits out as text, so a change here needs the
// same change there.
constexpr int kMaxWidth = 200;
constexpr int kMaxHeight = 100;
constexpr int kMaxFrames = 64;
constexpr int kMaxSlowdown = 1000;

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Splits "word rest" at the first run of blanks.
std::pair<std::string_view, std::string_view> splitWord(std::string_view s) {
  s = trim(s);
  std::size_t sp = s.find_first_of(" \t");
  // "size 10 4" splits into "size" and "10 4", and splitting the rest again gives "10" and "4". A
  // lone word leaves the rest empty.
  if (sp == std::string_view::npos) return {s, {}};
  return {s.substr(0, sp), trim(s.substr(sp))};
}

std::optional<int> parseInt(std::string_view s) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be the number: "12x", "+5", an empty text and a value too big for int are
  // all refused. "-3" does parse, so callers check the range themselves.
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

bool isCommentOrBlank(std::string_view line) {
  std::string_view t = trim(line);
  return t.empty() || t.front() == '#';
}

// What readLayer gives back on a refusal; parseSprite turns it into its own result through `fail`.
struct Failure {
  int line;
  std::string reason;
};

std::string codePoint(char32_t ch) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(ch));
  return buf;
}

// Why a character cannot stand in one cell of the art; "" when it can. Controls would steer a
// terminal that shows the file, and a character wider or narrower than a cell shifts the rest
// of its row.
std::string notOneCell(char32_t ch) {
  if (ch == U'\t') return "a tab (use spaces)";
  if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) return "control character " + codePoint(ch);
  const int width = cellWidth(ch);
  if (width == 1) return "";
  std::string shown;
  appendUtf8(shown, ch);
  return (width == 2 ? "'" + shown + "' (" + codePoint(ch) + ") is two cells wide"
                     : codePoint(ch) + " takes no cell (a combining mark or zero-width character)") +
         "; the art needs characters one cell wide";
}

// The line of the first carriage return that ends a line on its own (old Mac line ends); 0 if
// none does. CRLF is fine.
int loneCarriageReturnLine(std::string_view text) {
  int line = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') ++line;
    else if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return line;
  }
  return 0;
}

}  // namespace

SpriteParse parseSprite(std::string_view text) {
  SpriteParse result;
  auto fail = [&](int line, std::string reason) {
    result.sprite.reset();
    result.line = line;
    result.error = std::move(reason);
    // `result` is moved out, so each call to `fail` has to be returned at once.
    return std::move(result);
  };
  if (text.size() > kMaxSpriteFileBytes) return fail(0, "file too large");
  text = withoutByteOrderMark(text);
  if (int line = loneCarriageReturnLine(text))
    return fail(line, "line ends with a carriage return alone (old Mac line ends); save the file with LF or CRLF "
                      "line ends");

  TextLines in(text);
  std::string_view line;
  auto sprite = std::make_unique<Sprite>();
  // -1 marks "frames" as not seen yet; an accepted count is at least 1.
  int frameCount = -1;
  bool haveSize = false, haveSlowdown = false, haveMagic = false;
  std::map<char32_t, Rgb> legend;

  // Header: key/value lines up to the first "frame".
  while (true) {
    if (!in.next(line)) return fail(in.number(), "unexpected end of file in the header");
    if (isCommentOrBlank(line)) continue;
    auto [word, rest] = splitWord(line);
    // The first line that is neither blank nor a comment must be the format line, before any other
    // header word is looked at.
    if (!haveMagic) {
      if (word != "ink-sprite") return fail(in.number(), "not a sprite file (expected 'ink-sprite 1')");
      if (rest != "1") return fail(in.number(), "unsupported sprite format version " + quoteText(rest));
      haveMagic = true;
      continue;
    }
    if (word == "frame") break;
    if (word == "size") {
      auto [w, h] = splitWord(rest);
      auto wi = parseInt(w), hi = parseInt(h);
      // Extra text is refused here too: "size 10 4 7" leaves "4 7" as the height, which is not a
      // whole number.
      if (!wi || !hi) return fail(in.number(), "size needs two whole numbers: size <width> <height>");
      if (*wi < 1 || *wi > kMaxWidth || *hi < 1 || *hi > kMaxHeight)
        return fail(in.number(), "size out of range (1..200 x 1..100)");
      sprite->width = *wi;
      sprite->height = *hi;
      haveSize = true;
    } else if (word == "frames") {
      auto n = parseInt(rest);
      if (!n || *n < 1 || *n > kMaxFrames) return fail(in.number(), "frames must be a whole number from 1 to 64");
      frameCount = *n;
    } else if (word == "slowdown") {
      auto n = parseInt(rest);
      // 0 is allowed and means the animation never moves on: Animation::advance returns early for
      // it.
      if (!n || *n < 0 || *n > kMaxSlowdown) return fail(in.number(), "slowdown must be a whole number from 0 to 1000");
      sprite->slowdown = *n;
      haveSlowdown = true;
    } else if (word == "color") {
      auto rgb = paletteColor(rest);
      if (!rgb) return fail(in.number(), "unknown colour " + quoteText(rest));
      // Cells take this colour only when the frames are built, so the line may stand anywhere in
      // the header, and the last one counts.
      sprite->color = *rgb;
    } else if (word == "key") {
      auto [key, name] = splitWord(rest);
      std::u32string k = decodeUtf8(key);
      // '.' and space mean "leave this cell as it is" in a colour layer, so they cannot be keys.
      // The size test comes first because k may be empty.
      if (k.size() != 1 || k[0] == U'.' || k[0] == U' ' || !notOneCell(k[0]).empty())
        return fail(in.number(), "a key is one printable character, one cell wide, other than '.' and space");
      auto rgb = paletteColor(name);
      if (!rgb) return fail(in.number(), "unknown colour " + quoteText(name));
      legend[k[0]] = *rgb;
    } else {
      return fail(in.number(), "unknown header line " + quoteText(word));
    }
  }
  // Only these three lines are required; without "color" the sprite keeps its default colour, and
  // without keys a colour layer can hold only '.' and spaces.
  if (!haveSize) return fail(in.number(), "missing 'size' before the first frame");
  if (frameCount < 0) return fail(in.number(), "missing 'frames' before the first frame");
  if (!haveSlowdown) return fail(in.number(), "missing 'slowdown' before the first frame");

  const int w = sprite->width, h = sprite->height;
  // Reads one layer of h lines of legend keys into the frame.
  auto readLayer = [&](Frame& frame, bool background) -> std::optional<Failure> {
    // All h lines are taken as they stand, so a blank line is a row without colours and a '#' is
    // looked up as a key, not skipped as a comment. A short line leaves the rest of its row
    // unchanged.
    for (int row = 0; row < h; ++row) {
      if (!in.next(line)) return Failure{in.number(), "unexpected end of file in a colour layer"};
      bool ok = true;
      std::u32string keys = decodeUtf8(line, &ok);
      if (!ok) return Failure{in.number(), "invalid UTF-8"};
      if (static_cast<int>(keys.size()) > w) return Failure{in.number(), "colour line wider than the sprite"};
      for (int col = 0; col < static_cast<int>(keys.size()); ++col) {
        char32_t k = keys[col];
        if (k == U' ' || k == U'.') continue;
        auto found = legend.find(k);
        if (found == legend.end()) {
          std::string name;
          appendUtf8(name, k);
          return Failure{in.number(), "colour key " + quoteText(name) + " is not in the legend"};
        }
        // Cells lie row by row: with w = 10, row 2 and column 3 are cell 23. The width check above
        // keeps col below w, so the index stays inside the frame.
        SpriteCell& cell = frame.cells[row * w + col];
        if (background) {
          cell.bg = found->second;
          cell.hasBg = true;
        } else {
          cell.fg = found->second;
        }
      }
    }
    return std::nullopt;
  };

  for (int f = 0; f < frameCount; ++f) {
    // The header loop has already consumed the "frame" line of the first frame.
    if (f > 0) {
      // Between frames only blank lines and comments may stand.
      do {
        if (!in.next(line))
          return fail(in.number(), "expected " + std::to_string(frameCount) + " frames, found " + std::to_string(f));
      } while (isCommentOrBlank(line));
      if (trim(line) != "frame") return fail(in.number(), "expected 'frame'");
    }
    Frame frame;
    frame.width = w;
    frame.height = h;
    // Every cell starts as a space in the sprite's colour with no background, so art lines shorter
    // than the width need no padding in the file.
    frame.cells.assign(static_cast<std::size_t>(w) * h, SpriteCell{U' ', sprite->color, {}, false});
    for (int row = 0; row < h; ++row) {
      // Art lines are neither trimmed nor tested for comments: leading spaces place the art, and
      // '#' is an ordinary character here.
      if (!in.next(line)) return fail(in.number(), "unexpected end of file inside a frame");
      bool ok = true;
      std::u32string art = decodeUtf8(line, &ok);
      if (!ok) return fail(in.number(), "invalid UTF-8");
      // This counts characters, not bytes. It equals the width in cells because notOneCell below
      // refuses every character that does not take exactly one.
      if (static_cast<int>(art.size()) > w)
        return fail(in.number(),
                    "line is " + std::to_string(art.size()) + " cells wide, the sprite " + std::to_string(w));
      for (int col = 0; col < static_cast<int>(art.size()); ++col) {
        char32_t ch = art[col];
        if (std::string why = notOneCell(ch); !why.empty())
          return fail(in.number(), "column " + std::to_string(col + 1) + ": " + why);
        frame.cells[row * w + col].ch = ch;
      }
    }
    bool sawColors = false, sawBackground = false;
    while (true) {
      if (!in.next(line)) return fail(in.number(), "unexpected end of file: missing 'end'");
      std::string_view word = trim(line);
      if (word == "end") break;
      // Both layers are optional and may appear once each, but "colors" has to come before
      // "background".
      if (word == "colors" && !sawColors && !sawBackground) {
        sawColors = true;
        if (auto bad = readLayer(frame, false)) return fail(bad->line, bad->reason);
      } else if (word == "background" && !sawBackground) {
        sawBackground = true;
        if (auto bad = readLayer(frame, true)) return fail(bad->line, bad->reason);
      } else {
        return fail(in.number(), "expected 'colors', 'background' or 'end' after the art");
      }
    }
    sprite->frames.push_back(std::move(frame));
  }
  // A frame beyond the announced count is caught here as well: with "frames 2", a third "frame"
  // line is refused as text after the last frame.
  while (in.next(line))
    if (!isCommentOrBlank(line)) return fail(in.number(), "text after the last frame");
  // The sprite reaches the result only now, so no refusal can hand out a half-read one.
  result.sprite = std::move(sprite);
  return result;
}

}  // namespace ink
