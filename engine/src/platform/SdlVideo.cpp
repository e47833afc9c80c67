#include "SdlVideo.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "SdlAudio.h"
#include "SdlFonts.h"
#include "SdlKeys.h"
#include "SdlWindowIcon.h"
#include "ink/LogManager.h"

namespace ink::platform {
namespace {

constexpr const char* kDefaultFont = "DejaVu Sans Mono";
constexpr int kAtlasSlotColumns = 64;  // glyph slots per atlas row
constexpr int kAtlasSlotRows = 32;     // 2048 glyphs before the atlas starts again

SDL_Color sdlColor(Rgb c) { return SDL_Color{c.r, c.g, c.b, 255}; }

void addQuad(std::vector<SDL_Vertex>& v, float x0, float y0, float x1, float y1, SDL_Color c, float u0 = 0,
             float v0 = 0, float u1 = 0, float v1 = 0) {
  v.push_back(SDL_Vertex{SDL_FPoint{x0, y0}, c, SDL_FPoint{u0, v0}});
  v.push_back(SDL_Vertex{SDL_FPoint{x1, y0}, c, SDL_FPoint{u1, v0}});
  v.push_back(SDL_Vertex{SDL_FPoint{x0, y1}, c, SDL_FPoint{u0, v1}});
  v.push_back(SDL_Vertex{SDL_FPoint{x1, y1}, c, SDL_FPoint{u1, v1}});
}

bool anyPixelLit(const SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if (row[x] & 0xff000000u) return true;
  }
  return false;
}

// Block elements (U+2580..U+259F) are drawn as exact rectangles instead of taken from the
// font, whose antialiased edges leave seams where blocks should join. False for other characters.
bool drawBlock(char32_t ch, SDL_Surface* cell) {
  if (ch < 0x2580 || ch > 0x259f) return false;
  const int w = cell->w, h = cell->h;
  const Uint32 white = 0xffffffffu;
  auto fill = [&](int x0, int y0, int x1, int y1) {
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    if (r.w > 0 && r.h > 0) SDL_FillRect(cell, &r, white);
  };
  auto eighthsDown = [&](int n) { return h - (h * n + 4) / 8; };  // top of a lower n/8 block
  auto eighthsRight = [&](int n) { return (w * n + 4) / 8; };     // right of a left n/8 block
  const int mx = w / 2, my = h / 2;
  switch (ch) {
    case 0x2580: fill(0, 0, w, my); return true;                                 // upper half
    case 0x2590: fill(mx, 0, w, h); return true;                                 // right half
    case 0x2594: fill(0, 0, w, std::max(1, (h + 4) / 8)); return true;           // upper eighth
    case 0x2595: fill(w - std::max(1, (w + 4) / 8), 0, w, h); return true;       // right eighth
    case 0x2591: case 0x2592: case 0x2593: {                                     // shades, dithered
      for (int y = 0; y < h; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(cell->pixels) + y * cell->pitch);
        for (int x = 0; x < w; ++x) {
          bool odd = ((x + y) & 1) != 0;
          bool lit = ch == 0x2591 ? (odd && (y & 1) == 0) : ch == 0x2592 ? odd : (odd || (y & 1) == 0);
          if (lit) row[x] = white;
        }
      }
      return true;
    }
    default: break;
  }
  if (ch >= 0x2581 && ch <= 0x2588) {                                             // lower n/8, full
    fill(0, eighthsDown(static_cast<int>(ch - 0x2580)), w, h);
    return true;
  }
  if (ch >= 0x2589 && ch <= 0x258f) {                                             // left n/8
    fill(0, 0, eighthsRight(static_cast<int>(0x2590 - ch)), h);
    return true;
  }
  // Quadrants: bits upper-left, upper-right, lower-left, lower-right.
  static const int quadrants[] = {0b0010, 0b0001, 0b1000, 0b1011, 0b1001, 0b1110, 0b1101, 0b0100, 0b0110, 0b0111};
  int q = quadrants[ch - 0x2596];
  if (q & 0b1000) fill(0, 0, mx, my);
  if (q & 0b0100) fill(mx, 0, w, my);
  if (q & 0b0010) fill(0, my, mx, h);
  if (q & 0b0001) fill(mx, my, w, h);
  return true;
}

// Box lines (U+2500..U+257F) are drawn as exact bars too, so that frames close and lines run
// on from cell to cell. Each entry gives the weight of the arm going up, down, left and right
// (0 none, 1 light, 2 heavy, 3 double); dashed lines come from the font.
// Double lines are two light lines a light line apart. Where arms meet, each line of a double
// arm stops at the near line of the crossing arm on its side, or runs on to the far one when
// that side is open, so corners, tees and crosses close the way the characters are drawn.
template <typename Fill>
void drawDoubleLines(const char* a, int w, int h, int t, Fill fill) {
  const int up = a[0] - '0', down = a[1] - '0', left = a[2] - '0', right = a[3] - '0';
  const int cx = (w - t) / 2, cy = (h - t) / 2;
  // The first (left / top) or second line of a structure of this weight.
  auto lineX = [&](int weight, bool second) { return weight == 3 ? (second ? cx + t : cx - t) : cx; };
  auto lineY = [&](int weight, bool second) { return weight == 3 ? (second ? cy + t : cy - t) : cy; };
  // Which crossing structure a line meets, and whether it stops at its near line.
  auto meet = [](bool doubled, bool secondLine, int sideA, int sideB, bool opposite, int& weight, bool& near) {
    if (doubled) {
      const int mine = secondLine ? sideB : sideA, other = secondLine ? sideA : sideB;
      weight = mine ? mine : other;
      near = mine != 0;
    } else {
      // A single line runs through a double crossing unless that crossing goes on both ways
      // and nothing continues this line beyond it.
      weight = std::max(sideA, sideB);
      near = sideA && sideB && !opposite;
    }
  };
  for (int arm = 0; arm < 4; ++arm) {
    const int weight = a[arm] - '0';
    if (!weight) continue;
    const bool vertical = arm < 2, doubled = weight == 3;
    for (int line = 0; line < (doubled ? 2 : 1); ++line) {
      const bool second = line == 1;
      int cross = 0;
      bool near = false;
      if (vertical) {
        meet(doubled, second, left, right, arm == 0 ? down : up, cross, near);
        const int x = doubled ? lineX(3, second) : cx;
        if (arm == 0) fill(x, 0, x + t, cross ? lineY(cross, !near) + t : h / 2);
        else fill(x, cross ? lineY(cross, near) : h / 2, x + t, h);
      } else {
        meet(doubled, second, up, down, arm == 2 ? right : left, cross, near);
        const int y = doubled ? lineY(3, second) : cy;
        if (arm == 2) fill(0, y, cross ? lineX(cross, !near) + t : w / 2, y + t);
        else fill(cross ? lineX(cross, near) : w / 2, y, w, y + t);
      }
    }
  }
}

bool drawBoxLine(char32_t ch, SDL_Surface* cell) {
  static const char* const arms[128] = {
      "0011", "0022", "1100", "2200", nullptr, nullptr, nullptr, nullptr,  // U+2500
      nullptr, nullptr, nullptr, nullptr, "0101", "0102", "0201", "0202",  // U+2508
      "0110", "0120", "0210", "0220", "1001", "1002", "2001", "2002",  // U+2510
      "1010", "1020", "2010", "2020", "1101", "1102", "2101", "1201",  // U+2518
      "2201", "2102", "1202", "2202", "1110", "1120", "2110", "1210",  // U+2520
      "2210", "2120", "1220", "2220", "0111", "0121", "0112", "0122",  // U+2528
      "0211", "0221", "0212", "0222", "1011", "1021", "1012", "1022",  // U+2530
      "2011", "2021", "2012", "2022", "1111", "1121", "1112", "1122",  // U+2538
      "2111", "1211", "2211", "2121", "2112", "1221", "1212", "2122",  // U+2540
      "1222", "2221", "2212", "2222", nullptr, nullptr, nullptr, nullptr,  // U+2548
      "0033", "3300", "0103", "0301", "0303", "0130", "0310", "0330",  // U+2550
      "1003", "3001", "3003", "1030", "3010", "3030", "1103", "3301",  // U+2558
      "3303", "1130", "3310", "3330", "0133", "0311", "0333", "1033",  // U+2560
      "3011", "3033", "1133", "3311", "3333", "0101", "0110", "1010",  // U+2568
      "1001", nullptr, nullptr, nullptr, "0010", "1000", "0001", "0100",  // U+2570
      "0020", "2000", "0002", "0200", "0012", "1200", "0021", "2100",  // U+2578
  };
  if (ch < 0x2500 || ch > 0x257f || !arms[ch - 0x2500]) return false;
  const char* a = arms[ch - 0x2500];
  const int w = cell->w, h = cell->h;
  const int light = std::max(1, (w + 4) / 8), heavy = std::max(light + 1, w / 4);
  auto thickness = [&](char weight) { return weight == '2' ? heavy : weight == '1' ? light : 0; };
  auto fill = [&](int x0, int y0, int x1, int y1) {
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    if (r.w > 0 && r.h > 0) SDL_FillRect(cell, &r, 0xffffffffu);
  };
  if (std::strchr(a, '3')) {
    drawDoubleLines(a, w, h, light, fill);
    return true;
  }
  const int up = thickness(a[0]), down = thickness(a[1]), left = thickness(a[2]), right = thickness(a[3]);
  // Vertical arms reach across the horizontal ones' band, and the other way round, so joins are solid.
  const int band = std::max(left, right), column = std::max(up, down);
  auto vertical = [&](int t, int y0, int y1) { if (t) fill((w - t) / 2, y0, (w - t) / 2 + t, y1); };
  auto horizontal = [&](int t, int x0, int x1) { if (t) fill(x0, (h - t) / 2, x1, (h - t) / 2 + t); };
  vertical(up, 0, (h - band) / 2 + band);
  vertical(down, (h - band) / 2, h);
  horizontal(left, 0, (w - column) / 2 + column);
  horizontal(right, (w - column) / 2, w);
  return true;
}

}  // namespace

int SdlVideo::open(const WindowSettings& settings, int columns, int rows, std::string& error) {
  close();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // the click that focuses the window counts
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return -1;
  }
  sdlStarted_ = true;
  // Without a display SDL falls back to a driver that shows nothing; a window nobody can see
  // is a failure unless that driver was asked for (SDL_VIDEODRIVER, as the tests do).
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
    error = "no display found (is DISPLAY or WAYLAND_DISPLAY set?); SDL could only offer its invisible '" +
            driver + "' driver (SDL_VIDEODRIVER=" + driver + " runs it on purpose)";
    close();
    return -1;
  }
  if (TTF_Init() != 0) {
    error = std::string("SDL_ttf: ") + TTF_GetError();
    close();
    return -1;
  }
  ttfStarted_ = true;
  if (!openFont(settings, error)) {
    close();
    return -1;
  }

  const int gridWidth = columns * cellWidth_, gridHeight = rows * cellHeight_;
  int scale = settings.scale;
  if (scale <= 0) {
    // The largest whole multiple that fits the desktop, leaving room for the title bar.
    scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
      scale = std::max(1, std::min((usable.w - 16) / gridWidth, (usable.h - 64) / gridHeight));
  }
  // SDL refuses a window over 16384 pixels a side: a scale that would ask for one is lowered.
  if (const int largest = std::max(1, std::min(16384 / gridWidth, 16384 / gridHeight)); scale > largest) {
    logger().writeLog("window: scale %d would make a window of %dx%d pixels, over SDL's 16384; using scale %d", scale,
                      gridWidth * scale, gridHeight * scale, largest);
    scale = largest;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, gridWidth * scale,
                             gridHeight * scale, flags);
  if (!window_) {
    error = SDL_GetError();
    close();
    return -1;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) {
    error = SDL_GetError();
    close();
    return -1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  // SDL's software blits with a colour mod go through its slowest path (about 20 ms for a full
  // grid), so there the grid is composed on the CPU from the same glyph cache and uploaded once.
  composeOnCpu_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || SDL_strcmp(info.name, "software") == 0;
  resetAtlas();
  if (!atlas_) {
    error = std::string("cannot make the glyph atlas: ") + SDL_GetError();
    close();
    return -1;
  }
  ensureTarget(columns, rows);
  if (!target_) {
    error = std::string("cannot make the grid texture: ") + SDL_GetError();
    close();
    return -1;
  }
  SDL_StopTextInput();  // keys only: no input method popping up
  setWindowIcon(window_);

  logger().writeLog("window: %dx%d cells of %dx%d pixels, scale %d, %s renderer%s, font %s at %d points", columns,
                    rows, cellWidth_, cellHeight_, scale, info.name ? info.name : "?",
                    composeOnCpu_ ? " (grid composed on the CPU)" : "", fontFile_.c_str(), fontPoints_);
  return 0;
}

bool SdlVideo::openFont(const WindowSettings& settings, std::string& error) {
  std::string why;
  fontFile_ = findFontFile(settings.font.empty() ? kDefaultFont : settings.font, why);
  if (!fontFile_.empty() && !why.empty()) logger().writeLog("window: font %s: %s", fontFile_.c_str(), why.c_str());
  if (fontFile_.empty() && settings.font != kDefaultFont) {
    logger().writeLog("window: %s; using %s", why.c_str(), kDefaultFont);
    fontFile_ = findFontFile(kDefaultFont, why);
  }
  if (fontFile_.empty()) {
    error = "no font: " + why;
    return false;
  }
  const int rowPixels = std::max(4, settings.fontSize);
  font_ = TTF_OpenFont(fontFile_.c_str(), rowPixels);
  if (!font_) {
    error = "cannot open the font " + fontFile_ + ": " + TTF_GetError();
    return false;
  }
  // The largest size whose line height fits the row asked for. The cell is exactly one line
  // high, so rows touch and box lines and blocks join up without seams.
  fontPoints_ = rowPixels;
  while (fontPoints_ > 4 && TTF_FontHeight(font_) > rowPixels) TTF_SetFontSize(font_, --fontPoints_);
  cellHeight_ = std::max(1, TTF_FontHeight(font_));
  int advance = 0;
  TTF_GlyphMetrics32(font_, U'M', nullptr, nullptr, nullptr, nullptr, &advance);
  cellWidth_ = std::max(1, advance);
  int narrow = 0;
  TTF_GlyphMetrics32(font_, U'i', nullptr, nullptr, nullptr, nullptr, &narrow);
  if (narrow != advance)
    logger().writeLog("window: font %s is not monospaced ('i' is %d pixels wide, 'M' %d): the grid needs a "
                      "monospace font",
                      fontFile_.c_str(), narrow, advance);
  scratch_ = SDL_CreateRGBSurfaceWithFormat(0, cellWidth_, cellHeight_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!scratch_) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

void SdlVideo::close() {
  slotOf_.clear();
  slots_.clear();
  haveLast_ = false;
  screenshotPending_ = false;
  if (scratch_) SDL_FreeSurface(scratch_);
  scratch_ = nullptr;
  if (target_) SDL_DestroyTexture(target_);
  if (atlas_) SDL_DestroyTexture(atlas_);
  target_ = atlas_ = nullptr;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  for (auto& [file, f] : fallbacks_)
    if (f) TTF_CloseFont(f);
  fallbacks_.clear();
  if (font_) TTF_CloseFont(font_);
  font_ = nullptr;
  if (ttfStarted_) {
    TTF_Quit();
    releaseFontLookup();
  }
  ttfStarted_ = false;
  if (sdlStarted_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
  sdlStarted_ = false;
}

void SdlVideo::resetAtlas() {
  slotOf_.clear();
  slots_.clear();
  inks_.clear();
  lit_.clear();
  if (atlas_) return;  // the texture is kept; its slots are simply written again
  int maxWidth = 4096, maxHeight = 4096;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0) {
    maxWidth = info.max_texture_width;
    maxHeight = info.max_texture_height;
  }
  slotColumns_ = std::max(1, std::min(kAtlasSlotColumns, maxWidth / cellWidth_));
  int slotRows = std::max(1, std::min(kAtlasSlotRows, maxHeight / cellHeight_));
  slotCapacity_ = slotColumns_ * slotRows;
  atlasWidth_ = slotColumns_ * cellWidth_;
  atlasHeight_ = slotRows * cellHeight_;
  atlas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, atlasWidth_, atlasHeight_);
  if (!atlas_) return;
  SDL_SetTextureBlendMode(atlas_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(atlas_, SDL_ScaleModeNearest);
}

void SdlVideo::ensureTarget(int columns, int rows) {
  if (target_ && columns == columns_ && rows == rows_) return;
  if (target_) SDL_DestroyTexture(target_);
  columns_ = columns;
  rows_ = rows;
  haveLast_ = false;
  const int w = std::max(1, columns * cellWidth_), h = std::max(1, rows * cellHeight_);
  target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                              composeOnCpu_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target_) return;
  SDL_SetTextureScaleMode(target_, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);  // opaque: a plain copy, not a blend
}

TTF_Font* SdlVideo::fontFor(char32_t ch) {
  if (TTF_GlyphIsProvided32(font_, ch)) return font_;
  std::string file = findFontFileWith(ch);
  if (file.empty()) return nullptr;
  auto it = fallbacks_.find(file);
  if (it == fallbacks_.end()) {
    TTF_Font* f = TTF_OpenFont(file.c_str(), fontPoints_);
    // A fallback face is sized so that its line fits the cell too.
    int pt = fontPoints_;
    while (f && pt > 4 && TTF_FontHeight(f) > cellHeight_) TTF_SetFontSize(f, --pt);
    it = fallbacks_.emplace(file, f).first;
  }
  return it->second && TTF_GlyphIsProvided32(it->second, ch) ? it->second : nullptr;
}

bool SdlVideo::rasterize(char32_t ch, SDL_Surface* cell) {
  SDL_FillRect(cell, nullptr, 0);
  if (drawBlock(ch, cell) || drawBoxLine(ch, cell)) return true;
  TTF_Font* f = fontFor(ch);
  if (!f) {
    // Nothing has this character: show that something is there rather than nothing.
    ch = U'?';
    f = font_;
  }
  SDL_Surface* g = TTF_RenderGlyph32_Blended(f, ch, SDL_Color{255, 255, 255, 255});
  if (!g) return false;
  // The rendered surface starts at the glyph's left edge when it reaches left of the pen, and
  // above the ascent line when it rises over it; put the pen and the baseline back in place.
  int minx = 0, maxy = 0;
  TTF_GlyphMetrics32(f, ch, &minx, nullptr, nullptr, &maxy, nullptr);
  int penX = minx < 0 ? -minx : 0;
  int rise = std::max(0, maxy - TTF_FontAscent(f));
  // Fallback faces share the main font's baseline, centred in what is left of the cell.
  int baselineShift = (f == font_) ? 0 : (cellHeight_ - TTF_FontHeight(f)) / 2;
  SDL_SetSurfaceBlendMode(g, SDL_BLENDMODE_NONE);
  SDL_Rect dst{-penX, baselineShift - rise, g->w, g->h};
  SDL_BlitSurface(g, nullptr, cell, &dst);
  SDL_FreeSurface(g);
  return anyPixelLit(cell);
}

const SDL_Rect* SdlVideo::glyph(char32_t ch) {
  if (auto it = slotOf_.find(ch); it != slotOf_.end()) return it->second < 0 ? nullptr : &slots_[it->second];
  if (static_cast<int>(slots_.size()) >= slotCapacity_) {
    // The atlas is full: draw what is queued from it, then fill it again from the start.
    if (!composeOnCpu_) flushGlyphs();
    resetAtlas();
    ++atlasGeneration_;
  }
  if (!rasterize(ch, scratch_)) {
    slotOf_[ch] = -1;
    return nullptr;
  }
  int index = static_cast<int>(slots_.size());
  SDL_Rect rect{(index % slotColumns_) * cellWidth_, (index / slotColumns_) * cellHeight_, cellWidth_, cellHeight_};
  SDL_UpdateTexture(atlas_, &rect, scratch_->pixels, scratch_->pitch);
  // The CPU's copy: the lit pixels of the glyph, or just "solid" for a full cell.
  Ink ink;
  ink.first = lit_.size();
  for (int y = 0; y < cellHeight_; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(scratch_->pixels) + y * scratch_->pitch);
    for (int x = 0; x < cellWidth_; ++x)
      if (Uint8 a = static_cast<Uint8>(row[x] >> 24))
        lit_.push_back(LitPixel{static_cast<Uint16>(x), static_cast<Uint16>(y), a});
  }
  ink.count = lit_.size() - ink.first;
  ink.solid = ink.count == static_cast<std::size_t>(cellWidth_) * cellHeight_ &&
              std::all_of(lit_.begin() + static_cast<std::ptrdiff_t>(ink.first), lit_.end(),
                          [](const LitPixel& p) { return p.alpha == 255; });
  inks_.push_back(ink);
  slots_.push_back(rect);
  slotOf_[ch] = index;
  return &slots_.back();
}

void SdlVideo::drawQuads(std::vector<SDL_Vertex>& vertices, SDL_Texture* texture) {
  if (vertices.empty()) return;
  const std::size_t quads = vertices.size() / 4;
  // One index list serves every batch: two triangles per quad.
  for (std::size_t q = indices_.size() / 6; q < quads; ++q) {
    const int b = static_cast<int>(q * 4);
    indices_.insert(indices_.end(), {b, b + 1, b + 2, b + 2, b + 1, b + 3});
  }
  SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices_.data(),
                     static_cast<int>(quads * 6));
  vertices.clear();
}

void SdlVideo::flushGlyphs() { drawQuads(glyphVertices_, atlas_); }

bool SdlVideo::sameAsLast(const CellScreen& screen) const {
  if (!haveLast_ || last_.columns() != screen.columns() || last_.rows() != screen.rows()) return false;
  for (int r = 0; r < screen.rows(); ++r)
    for (int c = 0; c < screen.columns(); ++c)
      if (!(last_.at(c, r) == screen.at(c, r))) return false;
  return true;
}

void SdlVideo::compose(const CellScreen& screen, Uint32* pixels, int pitch) {
  const int cw = cellWidth_, ch = cellHeight_, width = screen.columns() * cw;
  auto pack = [](Rgb c) { return 0xff000000u | (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b; };
  band_.resize(static_cast<std::size_t>(width));
  glyphs_.resize(static_cast<std::size_t>(screen.columns()));
  for (int r = 0; r < screen.rows(); ++r) {
    // One pixel row of backgrounds (and full blocks) for the whole row of cells, copied down
    // the row's height; then only the glyphs' lit pixels are visited. Should the glyph cache
    // start again on this row, the row's glyphs are looked up again.
    for (int generation = -1; generation != atlasGeneration_;) {
    generation = atlasGeneration_;
    for (int c = 0; c < screen.columns(); ++c) {
      const Cell& cell = screen.at(c, r);
      const SDL_Rect* src = cell.ch == U' ' ? nullptr : glyph(cell.ch);
      // Indices, not pointers: caching a new glyph may grow inks_.
      const int ink = src ? static_cast<int>(slotIndex(*src)) : -1;
      glyphs_[static_cast<std::size_t>(c)] = ink;
      const Uint32 fill = ink >= 0 && inks_[ink].solid ? pack(cell.fg) : cell.hasBg ? pack(cell.bg) : 0xff000000u;
      std::fill_n(&band_[static_cast<std::size_t>(c) * cw], cw, fill);
    }
    }
    Uint32* top = pixels + static_cast<std::size_t>(r) * ch * pitch;
    for (int y = 0; y < ch; ++y) std::copy(band_.begin(), band_.end(), top + static_cast<std::size_t>(y) * pitch);
    for (int c = 0; c < screen.columns(); ++c) {
      if (glyphs_[c] < 0 || inks_[glyphs_[c]].solid) continue;
      const Ink* ink = &inks_[glyphs_[c]];
      const Cell& cell = screen.at(c, r);
      const Uint32 fg = pack(cell.fg), bg = cell.hasBg ? pack(cell.bg) : 0xff000000u;
      const Uint32 fgRB = fg & 0xff00ffu, fgG = fg & 0x00ff00u, bgRB = bg & 0xff00ffu, bgG = bg & 0x00ff00u;
      Uint32* origin = top + c * cw;
      for (std::size_t i = ink->first, end = ink->first + ink->count; i < end; ++i) {
        const LitPixel& p = lit_[i];
        Uint32& px = origin[p.y * pitch + p.x];
        const Uint32 a = p.alpha;
        if (a == 255) {
          px = fg;
        } else {
          // Antialiased edges mix the colour into the background, red and blue side by side.
          const Uint32 rb = ((fgRB * a + bgRB * (256 - a)) >> 8) & 0xff00ffu;
          const Uint32 g = ((fgG * a + bgG * (256 - a)) >> 8) & 0x00ff00u;
          px = 0xff000000u | rb | g;
        }
      }
    }
  }
}

void SdlVideo::render(const CellScreen& screen) {
  if (!renderer_) return;
  ensureTarget(screen.columns(), screen.rows());
  if (!target_) return;
  if (sameAsLast(screen)) {
    // The grid texture already holds this picture.
  } else if (composeOnCpu_) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(target_, nullptr, &pixels, &pitch) == 0) {
      compose(screen, static_cast<Uint32*>(pixels), pitch / 4);
      SDL_UnlockTexture(target_);
      last_ = screen;
      haveLast_ = true;
    }
  } else {
    SDL_SetRenderTarget(renderer_, target_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const float cw = static_cast<float>(cellWidth_), ch = static_cast<float>(cellHeight_);
    // Backgrounds first, a run of equal cells in a row as one rectangle, all in one call.
    for (int r = 0; r < screen.rows(); ++r)
      for (int c = 0; c < screen.columns();) {
        const Cell& cell = screen.at(c, r);
        if (!cell.hasBg) {
          ++c;
          continue;
        }
        int end = c + 1;
        while (end < screen.columns() && screen.at(end, r).hasBg && screen.at(end, r).bg == cell.bg) ++end;
        addQuad(backVertices_, c * cw, r * ch, end * cw, (r + 1) * ch, sdlColor(cell.bg));
        c = end;
      }
    drawQuads(backVertices_, nullptr);
    // Then the glyphs from the atlas, white there and tinted by their vertices' colour: one
    // call for the whole grid (a colour mod per copy would cost a draw call per cell).
    const float aw = static_cast<float>(atlasWidth_), ah = static_cast<float>(atlasHeight_);
    for (int r = 0; r < screen.rows(); ++r)
      for (int c = 0; c < screen.columns(); ++c) {
        const Cell& cell = screen.at(c, r);
        if (cell.ch == U' ') continue;
        if (const SDL_Rect* src = glyph(cell.ch))
          addQuad(glyphVertices_, c * cw, r * ch, (c + 1) * cw, (r + 1) * ch, sdlColor(cell.fg), src->x / aw,
                  src->y / ah, (src->x + src->w) / aw, (src->y + src->h) / ah);
      }
    flushGlyphs();
    last_ = screen;
    haveLast_ = true;
  }
  // The grid, scaled into the window between black gutters.
  SDL_SetRenderTarget(renderer_, nullptr);
  Letterbox box = layout();
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  if (box.x > 0 || box.y > 0 || box.width < outW || box.height < outH) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);  // the gutters
  }
  // Only a window smaller than the grid shrinks it, and then smoothing keeps it legible.
  SDL_SetTextureScaleMode(target_, box.scale >= 1 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_Rect dst{box.x, box.y, box.width, box.height};
  SDL_RenderCopy(renderer_, target_, nullptr, &dst);
}

void SdlVideo::present(const CellScreen& screen) {
  if (!renderer_) return;
  render(screen);
  if (screenshotPending_) {
    screenshotPending_ = false;
    saveScreenshot();
  }
  SDL_RenderPresent(renderer_);
}

Letterbox SdlVideo::layout() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return fitGrid(w, h, columns_ * cellWidth_, rows_ * cellHeight_);
}

Vector SdlVideo::toCell(int windowX, int windowY) const {
  int ow = 0, oh = 0, ww = 0, wh = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  if (window_) SDL_GetWindowSize(window_, &ww, &wh);
  float ratioX = ww > 0 ? static_cast<float>(ow) / ww : 1.0f, ratioY = wh > 0 ? static_cast<float>(oh) / wh : 1.0f;
  return windowToCell(windowX, windowY, ratioX, ratioY, layout(), cellWidth_, cellHeight_);
}

void SdlVideo::poll(std::vector<RawInput>& out) {
  SDL_Event event;
  while (SDL_PollEvent(&event))
    if (!gamepads_.handle(event, out)) translate(event, out);
  gamepads_.endOfPoll(columns_, rows_, out);
}

void SdlVideo::translate(const SDL_Event& event, std::vector<RawInput>& out) {
  RawInput in;
  switch (event.type) {
    case SDL_QUIT:
      in.kind = RawInput::QUIT;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
      in.kind = RawInput::FOCUS_LOST;
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      haveLast_ = false;  // the grid texture lost its picture: paint it again
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat != 0) return;  // auto-repeat is not a press
      const SDL_Scancode sc = event.key.keysym.scancode;
      if (sc == SDL_SCANCODE_F9 || sc == SDL_SCANCODE_F11 || sc == SDL_SCANCODE_F12) {
        // The window's own keys, not the game's.
        if (event.type == SDL_KEYUP) return;
        if (sc == SDL_SCANCODE_F9) {
          bool muted = false;
          if (toggleOpenAudioMute(muted)) logger().writeLog("sound %s (F9)", muted ? "muted" : "on");
          else logger().writeLog("F9: there is no sound device to mute");
        } else if (sc == SDL_SCANCODE_F11) {
          toggleFullscreen();
        } else {
          screenshotPending_ = true;  // taken when the next frame is painted
        }
        return;
      }
      in.key = keyFromScancode(sc);
      if (in.key == Keyboard::UNDEFINED_KEY) return;
      in.kind = event.type == SDL_KEYDOWN ? RawInput::KEY_DOWN : RawInput::KEY_UP;
      break;
    }
    case SDL_MOUSEMOTION:
      in.kind = RawInput::MOUSE_MOVE;
      in.position = toCell(event.motion.x, event.motion.y);
      // Only where the pointer ended up matters for a frame: one move per poll.
      if (!out.empty() && out.back().kind == RawInput::MOUSE_MOVE) {
        out.back().position = in.position;
        return;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      switch (event.button.button) {
        case SDL_BUTTON_LEFT: in.button = Mouse::LEFT; break;
        case SDL_BUTTON_RIGHT: in.button = Mouse::RIGHT; break;
        case SDL_BUTTON_MIDDLE: in.button = Mouse::MIDDLE; break;
        default: return;
      }
      in.kind = event.type == SDL_MOUSEBUTTONDOWN ? RawInput::BUTTON_DOWN : RawInput::BUTTON_UP;
      in.position = toCell(event.button.x, event.button.y);
      break;
    default:
      return;
  }
  out.push_back(in);
}

void SdlVideo::toggleFullscreen() {
  if (!window_) return;
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    logger().writeLog("F11: cannot change fullscreen: %s", SDL_GetError());
  else
    logger().writeLog("window: %s (F11)", full ? "windowed" : "fullscreen");
}

SDL_Surface* SdlVideo::capture() {
  if (!renderer_) return nullptr;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (!shot) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) != 0) {
    SDL_FreeSurface(shot);
    return nullptr;
  }
  return shot;
}

std::string SdlVideo::saveScreenshot() {
  SDL_Surface* shot = capture();
  if (!shot) {
    logger().writeLog("screenshot: cannot read the window: %s", SDL_GetError());
    return {};
  }
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::error_code ec;
  std::string name = std::string("stinkbane-") + stamp + ".png";
  for (int n = 1; std::filesystem::exists(name, ec); ++n) name = std::string("stinkbane-") + stamp + "-" + std::to_string(n) + ".png";
  int saved = IMG_SavePNG(shot, name.c_str());
  SDL_FreeSurface(shot);
  if (saved != 0) {
    logger().writeLog("screenshot: cannot write %s: %s", name.c_str(), IMG_GetError());
    return {};
  }
  logger().writeLog("screenshot: %s", std::filesystem::absolute(name, ec).string().c_str());
  return name;
}

}  // namespace ink::platform

namespace ink {
std::unique_ptr<VideoBackend> createWindowVideo() { return std::make_unique<platform::SdlVideo>(); }
}  // namespace ink
