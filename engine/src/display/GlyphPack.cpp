/*
 * Writes every glyph of a source, at each cell size it can take, into one string of bytes, and
 * reads such bytes back as a glyph source. buildGlyphPack fixes the layout that load expects, so
 * the two must change together. load checks counts, sizes and order as it goes, and the later
 * lookups lean on those checks. A failed load leaves no sizes, and the source then reports a cell
 * of 0 by 0 and draws nothing.
 */
#include "GlyphPack.h"

#include <algorithm>
#include <functional>

#include "base/FileReader.h"

namespace ink {
namespace {

constexpr char kMagic[] = "INKGLYPHS 1\n";
// Leaves out the terminating zero, which is not written to the pack.
constexpr std::size_t kMagicSize = sizeof kMagic - 1;
constexpr std::uint32_t kMaxCell = 256, kMaxGlyphs = 1u << 16, kMaxSizes = 64;
constexpr std::size_t kMaxPackBytes = 64u * 1024 * 1024;  // the shipped pack is about 100 KB

// Lowest byte first whatever the machine: 258 is written as 2, 1, 0, 0.
void put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Reads the pack front to back; every read checks there is room left.
class Reader {
 public:
  explicit Reader(const std::string& b) : bytes_(b) {}
  bool get32(std::uint32_t& v) {
    // Comparing with what is left avoids a sum that could overflow, but needs at_ to be within the
    // bytes. skip checks nothing, so its caller must already know that those bytes exist.
    if (bytes_.size() - at_ < 4) return false;
    v = 0;
    // Goes through an unsigned byte first, or a char of 0x80 and up could spread its sign over the
    // higher bits.
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes_[at_ + i])) << (8 * i);
    at_ += 4;
    return true;
  }
  bool getBytes(std::size_t n, std::vector<std::uint8_t>& out) {
    if (bytes_.size() - at_ < n) return false;
    out.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
               bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + n));
    at_ += n;
    return true;
  }
  std::size_t offset() const { return at_; }
  void skip(std::size_t n) { at_ += n; }
  bool done() const { return at_ == bytes_.size(); }

 private:
  const std::string& bytes_;
  std::size_t at_ = 0;
};

}  // namespace

std::string buildGlyphPack(GlyphSource& source, const std::u32string& characters) {
  // Every cell the source can be fitted to: asked for each limit at or below its own cell. The
  // cells shrink together as the font does, so largest first is the order fitCell tries them.
  const int baseWidth = source.cellWidth(), baseHeight = source.cellHeight();
  // Height comes first in the pair, so the descending sort below goes by height and then by width.
  std::vector<std::pair<int, int>> cells{{baseHeight, baseWidth}};
  for (int h = baseHeight; h >= 1; --h)
    for (int w = baseWidth; w >= 1; --w) {
      if (!source.fitCell(w, h)) break;  // a source of one size
      cells.emplace_back(source.cellHeight(), source.cellWidth());
    }
  // Many limits lead to the same cell. Sorting puts the repeats side by side, which unique needs
  // to drop them all.
  std::sort(cells.begin(), cells.end(), std::greater<>());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());

  std::string out(kMagic, kMagicSize);
  put32(out, static_cast<std::uint32_t>(cells.size()));
  GlyphMask mask;
  for (auto [h, w] : cells) {
    source.fitCell(w, h);
    put32(out, static_cast<std::uint32_t>(w));
    put32(out, static_cast<std::uint32_t>(h));
    put32(out, static_cast<std::uint32_t>(characters.size()));
    for (char32_t ch : characters) {
      mask.width = w;
      mask.height = h;
      mask.alpha.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
      // A glyph the source can't draw is stored as zeros, so that each record keeps one length:
      // for an 8 by 16 cell, 4 bytes of code point and 128 of coverage. The reader counts on this,
      // having no length per glyph.
      if (!source.rasterize(ch, mask) || mask.alpha.size() != static_cast<std::size_t>(w) * h)
        mask.alpha.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
      put32(out, static_cast<std::uint32_t>(ch));
      out.append(reinterpret_cast<const char*>(mask.alpha.data()), mask.alpha.size());
    }
  }
  source.fitCell(baseWidth, baseHeight);
  return out;
}

bool PackGlyphSource::load(const std::string& bytes, std::string& error) {
  sizes_.clear();
  current_ = 0;
  // compare cuts its range to the string's end, so input shorter than the header is simply
  // unequal. That also makes the skip below valid.
  if (bytes.compare(0, kMagicSize, kMagic) != 0) {
    error = "not a glyph pack (no INKGLYPHS 1 header)";
    return false;
  }
  Reader in(bytes);
  in.skip(kMagicSize);
  auto fail = [&](const std::string& why) {
    error = "glyph pack, byte " + std::to_string(in.offset()) + ": " + why;
    sizes_.clear();
    return false;
  };
  std::uint32_t count = 0;
  // Bounded before it drives a loop, as are the cell sides and glyph counts below, so a damaged
  // number can't ask for huge amounts of work or memory.
  if (!in.get32(count) || count == 0 || count > kMaxSizes) return fail("bad number of sizes");
  for (std::uint32_t s = 0; s < count; ++s) {
    std::uint32_t w = 0, h = 0, glyphs = 0;
    if (!in.get32(w) || !in.get32(h) || w == 0 || h == 0 || w > kMaxCell || h > kMaxCell) return fail("bad cell size");
    if (!in.get32(glyphs) || glyphs > kMaxGlyphs) return fail("bad number of glyphs");
    Size size;
    size.width = static_cast<int>(w);
    size.height = static_cast<int>(h);
    const std::size_t cell = static_cast<std::size_t>(w) * h;
    std::vector<std::uint8_t> alpha;
    for (std::uint32_t g = 0; g < glyphs; ++g) {
      std::uint32_t ch = 0;
      if (!in.get32(ch) || !in.getBytes(cell, alpha)) return fail("truncated glyph");
      // In rising order, as packs are made: looked up by halving, never given twice.
      if (!size.index.empty() && ch <= size.index.back().first) return fail("glyphs out of order");
      // The start is noted before the coverage is appended: with 8 by 16 cells the third glyph
      // starts at 256.
      size.index.emplace_back(static_cast<char32_t>(ch), static_cast<std::uint32_t>(size.alpha.size()));
      size.alpha.insert(size.alpha.end(), alpha.begin(), alpha.end());
    }
    sizes_.push_back(std::move(size));
  }
  if (!in.done()) return fail("bytes after the last size");
  return true;
}

bool PackGlyphSource::loadFile(const std::string& path, std::string& error) {
  std::string bytes, why;
  if (!readBoundedFile(path, kMaxPackBytes, bytes, why)) {
    error = "cannot read the glyph pack " + path + ": " + why;
    return false;
  }
  if (!load(bytes, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

// Only the first size is asked; load doesn't require the other sizes to hold the same characters.
std::u32string PackGlyphSource::characters() const {
  std::u32string all;
  if (!sizes_.empty())
    for (const auto& [ch, at] : sizes_.front().index) all += ch;
  return all;
}

int PackGlyphSource::cellWidth() const { return sizes_.empty() ? 0 : sizes_[current_].width; }
int PackGlyphSource::cellHeight() const { return sizes_.empty() ? 0 : sizes_[current_].height; }

// The binary search relies on the rising order that load enforces. A glyph whose coverage is all
// zero returns false, so a blank stored for an undrawable character counts as not drawn, just like
// a missing one.
bool PackGlyphSource::rasterize(char32_t ch, GlyphMask& out) {
  if (sizes_.empty()) return false;
  const Size& size = sizes_[current_];
  auto it = std::lower_bound(size.index.begin(), size.index.end(), ch,
                             [](const auto& entry, char32_t c) { return entry.first < c; });
  if (it == size.index.end() || it->first != ch) return false;
  out.width = size.width;
  out.height = size.height;
  const auto from = size.alpha.begin() + static_cast<std::ptrdiff_t>(it->second);
  out.alpha.assign(from, from + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(size.width) * size.height));
  for (std::uint8_t a : out.alpha)
    if (a) return true;
  return false;
}

// Takes the first size that fits, so the result is the largest one only while the pack lists its
// sizes from large to small. True means that there are sizes to choose from, even if the pick is
// the current one or is larger than the limit.
bool PackGlyphSource::fitCell(int maxWidth, int maxHeight) {
  if (sizes_.size() < 2) return false;
  // The largest cell within the limit, else the smallest there is.
  std::size_t pick = sizes_.size() - 1;
  for (std::size_t i = 0; i < sizes_.size(); ++i)
    if (sizes_[i].width <= maxWidth && sizes_[i].height <= maxHeight) {
      pick = i;
      break;
    }
  current_ = pick;
  return true;
}

}  // namespace ink
