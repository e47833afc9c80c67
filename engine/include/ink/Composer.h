#pragma once
// The cell screen as pixels: one RGBA picture composed on the CPU from a glyph cache, for
// every display (the window, screenshots, the sprite sheet, a browser canvas). Only the cells
// that changed since the last frame are composed again. Block elements (U+2580..U+259F) and
// box-drawing lines are drawn here as exact rectangles, so they join without seams whatever
// the font, and every consumer gets the same pixels. Plain C++: glyphs come from a GlyphSource.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "ink/CellScreen.h"

namespace ink {

// One glyph's coverage at the cell size, row by row: 0 (not lit) .. 255 (fully lit).
struct GlyphMask {
  int width = 0, height = 0;
  std::vector<std::uint8_t> alpha;
};

// Where glyphs come from: a font rendered now, or glyphs rendered earlier into a data file.
class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  virtual int cellWidth() const = 0;  // pixels
  virtual int cellHeight() const = 0;
  // Draws a character into a mask of the cell size (cleared by the caller); false: nothing lit.
  virtual bool rasterize(char32_t ch, GlyphMask& out) = 0;
  // Takes the largest cell it can draw not bigger than maxWidth x maxHeight, larger than the
  // size it was made for where it can (a font can, a pack of sizes only up to its largest);
  // false when the source has only one size. The cell may stay larger when no size is small
  // enough.
  virtual bool fitCell(int maxWidth, int maxHeight) {
    (void)maxWidth;
    (void)maxHeight;
    return false;
  }
};

// A rectangle of the picture, in pixels; empty when width or height is 0.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

class Composer {
 public:
  // The byte order of a pixel in memory. RGBA is what a canvas wants; BGRA what most windows use.
  // BGRX is BGRA for a window that reads no alpha: its fourth byte stays 0, so that a picture
  // just made is black without a write (its pages are not touched until something is drawn).
  enum class Order { RGBA, BGRA, BGRX };

  explicit Composer(GlyphSource& glyphs, Order order = Order::RGBA);

  // Brings the picture up to date with the screen; true when any pixel changed. A screen of
  // another size is composed whole.
  bool compose(const CellScreen& screen);
  // Asks the glyph source for the largest cell within maxWidth x maxHeight; true when the cell
  // size changed (the picture is then composed whole at the next compose).
  bool fitCell(int maxWidth, int maxHeight);
  // Composes every cell again at the next compose (the consumer lost its copy).
  void invalidate() { haveLast_ = false; }
  // At most this many glyphs are kept before the cache starts again (tests make it overflow).
  void limitGlyphCache(int glyphs) { cacheCapacity_ = glyphs < 1 ? 1 : glyphs; }

  const std::uint8_t* pixels() const { return reinterpret_cast<const std::uint8_t*>(pixels_.get()); }
  int width() const { return columns_ * cellWidth_; }  // pixels
  int height() const { return rows_ * cellHeight_; }
  int pitch() const { return width() * 4; }  // bytes per pixel row
  Order order() const { return order_; }
  int cellWidth() const { return cellWidth_; }
  int cellHeight() const { return cellHeight_; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  // What the last compose changed (empty when nothing did): its bounding rectangle, and the
  // runs of changed cells along each row of cells (for consumers that copy only those).
  const PixelRect& dirty() const { return dirty_; }
  // On a picture just made black (composedOnBlack()) a blank cell is not drawn, and not in a
  // run: everything outside the runs is black.
  const std::vector<PixelRect>& dirtyRuns() const { return runs_; }
  bool composedOnBlack() const { return composedOnBlack_; }
  // Cells composed since this composer was made (an unchanged frame adds none).
  std::uint64_t composedCells() const { return composedCells_; }

 private:
  struct Ink {
    std::size_t first = 0, count = 0;  // its lit pixels in lit_: the fully lit ones first
    std::size_t full = 0;              // how many are fully lit (no blend, no branch)
    bool solid = false;                // every pixel fully lit
  };
  struct LitPixel {
    std::uint8_t x, y, alpha;
  };
  const Ink* glyph(char32_t ch);  // null for a glyph with nothing lit
  void drawCell(int column, int row, const Cell& cell);
  std::uint32_t pack(Rgb c) const;
  void resize(int columns, int rows);

  GlyphSource& glyphs_;
  Order order_;
  int columns_ = 0, rows_ = 0, cellWidth_ = 0, cellHeight_ = 0;
  struct Free {
    void operator()(std::uint32_t* p) const;
  };
  std::unique_ptr<std::uint32_t[], Free> pixels_;  // calloc'd: zero pages cost nothing until drawn on
  std::vector<Cell> last_;  // what the picture shows now
  bool haveLast_ = false;
  bool black_ = false;      // every pixel black, as a resize leaves them
  bool composedOnBlack_ = false;
  std::uint32_t opaque_ = 0;  // the alpha bits of every pixel (none for BGRX)
  PixelRect dirty_;
  std::vector<PixelRect> runs_;
  std::uint64_t composedCells_ = 0;
  std::unordered_map<char32_t, int> inkOf_;  // -1: nothing lit
  std::vector<Ink> inks_;
  std::vector<LitPixel> lit_;
  std::vector<LitPixel> edges_;  // scratch: a new glyph's partly lit pixels
  GlyphMask mask_;
  int cacheCapacity_ = 2048;
};

}  // namespace ink
