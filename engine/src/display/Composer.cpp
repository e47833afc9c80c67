#include "ink/Composer.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <new>

#include "BlockGlyphs.h"

namespace ink {

Composer::Composer(GlyphSource& glyphs, Order order)
    : glyphs_(glyphs), order_(order), cellWidth_(glyphs.cellWidth()), cellHeight_(glyphs.cellHeight()) {
  if (order_ != Order::BGRX) opaque_ = std::endian::native == std::endian::little ? 0xff000000u : 0xffu;
}

void Composer::Free::operator()(std::uint32_t* p) const { std::free(p); }

std::uint32_t Composer::pack(Rgb c) const {
  // The bytes in memory are R,G,B,A or B,G,R,A, whatever the machine's byte order.
  const std::uint8_t first = order_ == Order::RGBA ? c.r : c.b, third = order_ == Order::RGBA ? c.b : c.r;
  if constexpr (std::endian::native == std::endian::little)
    return opaque_ | (std::uint32_t{third} << 16) | (std::uint32_t{c.g} << 8) | first;
  else return (std::uint32_t{first} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{third} << 8) | opaque_;
}

void Composer::resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  const std::size_t count = static_cast<std::size_t>(std::max(0, width())) * std::max(0, height());
  // Fresh zeroed memory: a large block comes straight from the system, zero without a write.
  pixels_.reset(static_cast<std::uint32_t*>(std::calloc(std::max<std::size_t>(1, count), sizeof(std::uint32_t))));
  if (!pixels_) throw std::bad_alloc();
  if (const std::uint32_t black = pack(Rgb{0, 0, 0}); black != 0) std::fill_n(pixels_.get(), count, black);
  last_.assign(static_cast<std::size_t>(std::max(0, columns)) * std::max(0, rows), Cell{});
  haveLast_ = false;
  black_ = true;
}

bool Composer::fitCell(int maxWidth, int maxHeight) {
  glyphs_.fitCell(maxWidth, maxHeight);
  if (glyphs_.cellWidth() == cellWidth_ && glyphs_.cellHeight() == cellHeight_) return false;
  cellWidth_ = glyphs_.cellWidth();
  cellHeight_ = glyphs_.cellHeight();
  inkOf_.clear();
  inks_.clear();
  lit_.clear();
  resize(columns_, rows_);
  return true;
}

const Composer::Ink* Composer::glyph(char32_t ch) {
  if (auto it = inkOf_.find(ch); it != inkOf_.end()) return it->second < 0 ? nullptr : &inks_[it->second];
  if (static_cast<int>(inkOf_.size()) >= cacheCapacity_) {
    // Full: start again. Cells already composed keep their pixels, so nothing is spoilt.
    inkOf_.clear();
    inks_.clear();
    lit_.clear();
  }
  mask_.width = cellWidth_;
  mask_.height = cellHeight_;
  mask_.alpha.assign(static_cast<std::size_t>(cellWidth_) * cellHeight_, 0);
  const bool drawn = drawBlockGlyph(ch, mask_) || glyphs_.rasterize(ch, mask_);
  Ink ink;
  ink.first = lit_.size();
  if (drawn && mask_.width == cellWidth_ && mask_.height == cellHeight_) {
    // Fully lit pixels first, then the edges: each kind is drawn by a loop of its own.
    edges_.clear();
    for (int y = 0; y < cellHeight_; ++y)
      for (int x = 0; x < cellWidth_; ++x) {
        const std::uint8_t a = mask_.alpha[static_cast<std::size_t>(y) * cellWidth_ + x];
        const LitPixel p{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), a};
        if (a == 255) lit_.push_back(p);
        else if (a != 0) edges_.push_back(p);
      }
    ink.full = lit_.size() - ink.first;
    lit_.insert(lit_.end(), edges_.begin(), edges_.end());
  }
  ink.count = lit_.size() - ink.first;
  if (ink.count == 0) {
    inkOf_[ch] = -1;
    return nullptr;
  }
  ink.solid = ink.count == mask_.alpha.size() &&
              std::all_of(mask_.alpha.begin(), mask_.alpha.end(), [](std::uint8_t a) { return a == 255; });
  inks_.push_back(ink);
  inkOf_[ch] = static_cast<int>(inks_.size()) - 1;
  return &inks_.back();
}

void Composer::drawCell(int column, int row, const Cell& cell) {
  const Ink* ink = cell.ch == U' ' ? nullptr : glyph(cell.ch);
  const Rgb back = cell.hasBg ? cell.bg : Rgb{0, 0, 0};
  const std::uint32_t fill = pack(ink && ink->solid ? cell.fg : back);
  const int w = width();
  std::uint32_t* origin = pixels_.get() + static_cast<std::size_t>(row) * cellHeight_ * w + column * cellWidth_;
  for (int y = 0; y < cellHeight_; ++y) std::fill_n(origin + static_cast<std::size_t>(y) * w, cellWidth_, fill);
  if (!ink || ink->solid) return;
  const std::uint32_t fg = pack(cell.fg), bg = fill;
  const LitPixel* lit = lit_.data() + ink->first;
  for (const LitPixel *p = lit, *end = lit + ink->full; p != end; ++p) origin[p->y * w + p->x] = fg;
  for (const LitPixel *p = lit + ink->full, *end = lit + ink->count; p != end; ++p) {
    std::uint32_t& px = origin[p->y * w + p->x];
    const std::uint32_t a = p->alpha;
    if constexpr (std::endian::native == std::endian::little) {
      // Antialiased edges mix the colour into the background: the two outer colour bytes
      // side by side in one multiply, the middle one in another; alpha stays as it is.
      const std::uint32_t outer = ((fg & 0xff00ffu) * a + (bg & 0xff00ffu) * (256 - a)) >> 8 & 0xff00ffu;
      const std::uint32_t middle = ((fg & 0x00ff00u) * a + (bg & 0x00ff00u) * (256 - a)) >> 8 & 0x00ff00u;
      px = opaque_ | outer | middle;
    } else {
      auto mix = [a](std::uint8_t f, std::uint8_t b) {
        return static_cast<std::uint8_t>((f * a + b * (256 - a)) >> 8);
      };
      px = pack(Rgb{mix(cell.fg.r, back.r), mix(cell.fg.g, back.g), mix(cell.fg.b, back.b)});
    }
  }
}

bool Composer::compose(const CellScreen& screen) {
  if (screen.columns() != columns_ || screen.rows() != rows_) resize(screen.columns(), screen.rows());
  int left = columns_, top = rows_, right = -1, bottom = -1;
  runs_.clear();
  for (int r = 0; r < rows_; ++r) {
    int runStart = -1, runEnd = -1;  // the row's open run of changed cells
    auto closeRun = [&] {
      if (runStart >= 0)
        runs_.push_back(
            PixelRect{runStart * cellWidth_, r * cellHeight_, (runEnd - runStart + 1) * cellWidth_, cellHeight_});
      runStart = -1;
    };
    for (int c = 0; c < columns_; ++c) {
      const Cell& cell = screen.at(c, r);
      Cell& shown = last_[static_cast<std::size_t>(r) * columns_ + c];
      if (haveLast_ && shown == cell) continue;
      shown = cell;
      ++composedCells_;
      left = std::min(left, c);
      right = std::max(right, c);
      top = std::min(top, r);
      bottom = std::max(bottom, r);
      // A blank cell on a picture just made black is black already (most of a first frame).
      if (black_ && cell.ch == U' ' && (!cell.hasBg || (cell.bg.r | cell.bg.g | cell.bg.b) == 0)) continue;
      drawCell(c, r, cell);
      // Cells a few apart share a run: one copy of a little more beats many small ones.
      if (runStart >= 0 && c - runEnd > 4) closeRun();
      if (runStart < 0) runStart = c;
      runEnd = c;
    }
    closeRun();
  }
  haveLast_ = true;
  composedOnBlack_ = black_;
  black_ = false;
  dirty_ = right < 0 ? PixelRect{}
                     : PixelRect{left * cellWidth_, top * cellHeight_, (right - left + 1) * cellWidth_,
                                 (bottom - top + 1) * cellHeight_};
  return !dirty_.empty();
}

}  // namespace ink
