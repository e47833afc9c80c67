// The sprite sheet: every sprite composed cell by cell by the engine's composer in DejaVu Sans
// Mono, the font the game draws in, on black, so the art can be judged as the player sees it.
#include "Sheet.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Check.h"
#include "SpriteRules.h"
#include "ink/Backend.h"
#include "ink/CellScreen.h"
#include "ink/Composer.h"
#include "ink/Utf8.h"

namespace art {
namespace {

// Resolves the font name to a file path through fontconfig. The config and default substitutions
// must run before FcFontMatch. The result is empty when the configuration cannot be loaded or the
// match yields no file, and Session turns that into a failure.
std::string findMonoFont() {
  std::string path;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return path;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans Mono"));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  if (FcPattern* font = FcFontMatch(config, pattern, &result)) {
    FcChar8* file = nullptr;
    // The string belongs to the font pattern, so it is copied into path before FcPatternDestroy
    // frees it.
    if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<const char*>(file);
    FcPatternDestroy(font);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return path;
}

// One cell size of the game's font: cells are composed by the engine's own composer, so the
// sheet shows exactly the pixels the game's window shows (blocks and box lines included).
class Face {
 public:
  // A failure leaves composer_ null, which is what ok() tests. The size getters and compose()
  // dereference composer_, so callers must check ok() first.
  Face(const std::string& path, int rowPixels) {
    std::string error;
    glyphs_ = ink::createFontGlyphs(path, rowPixels, error);
    if (!glyphs_) {
      std::fprintf(stderr, "spritesheet: %s\n", error.c_str());
      return;
    }
    // Canvas::paste reads the first three bytes of each pixel as red, green and blue, so this
    // order and that code must change together.
    composer_ = std::make_unique<ink::Composer>(*glyphs_, ink::Composer::Order::RGBA);
    font_ = TTF_OpenFont(path.c_str(), rowPixels);  // only to list characters the font lacks
  }
  ~Face() {
    // The composer was built on *glyphs_, so it goes first; glyphs_ is released after this body,
    // when the members are destroyed.
    composer_.reset();
    if (font_) TTF_CloseFont(font_);
  }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  bool ok() const { return composer_ != nullptr; }
  int cellW() const { return composer_->cellWidth(); }
  int cellH() const { return composer_->cellHeight(); }
  const std::set<char32_t>& missing() const { return missing_; }

  // The cells composed as the game composes them.
  const ink::Composer& compose(const ink::CellScreen& cells) {
    for (int r = 0; r < cells.rows(); ++r)
      for (int c = 0; c < cells.columns(); ++c) {
        const char32_t ch = cells.at(c, r).ch;
        const bool drawnByComposer = ch >= 0x2500 && ch <= 0x259f;
        // Characters above U+FFFF count as missing without a lookup, and without font_ nothing is
        // recorded. The set keeps growing from call to call, so one report after drawing covers
        // everything this Face composed.
        if (ch != U' ' && !drawnByComposer && font_ && (ch > 0xFFFF || !TTF_GlyphIsProvided32(font_, ch)))
          missing_.insert(ch);
      }
    composer_->compose(cells);
    // This is the Face's single composer, so the next compose() replaces the picture; paste it
    // before composing again.
    return *composer_;
  }

 private:
  std::unique_ptr<ink::GlyphSource> glyphs_;
  std::unique_ptr<ink::Composer> composer_;
  TTF_Font* font_ = nullptr;
  std::set<char32_t> missing_;
};

// Owns the output surface. text() and frame() both fill a CellScreen, have a Face compose it and
// paste the resulting pixels. Drawing dereferences the surface, so ok() must be checked after
// construction.
class Canvas {
 public:
  Canvas(int w, int h) : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
    if (surface_) SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
  }
  ~Canvas() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  bool ok() const { return surface_ != nullptr; }

  void fill(int x, int y, int w, int h, ink::Rgb c) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(surface_, &r, SDL_MapRGB(surface_->format, c.r, c.g, c.b));
  }
  void outline(int x, int y, int w, int h, ink::Rgb c) {
    fill(x, y, w, 1, c);
    fill(x, y + h - 1, w, 1, c);
    fill(x, y, 1, h, c);
    fill(x + w - 1, y, 1, h, c);
  }
  // The composed cells at (x, y); cells without a background stay black, as in the game.
  void paste(const ink::Composer& picture, int x, int y) {
    for (int row = 0; row < picture.height(); ++row) {
      // Pixels are written straight into the surface without SDL's clipping, so rows and columns
      // off the canvas are skipped here.
      if (y + row < 0 || y + row >= surface_->h) continue;
      const std::uint8_t* src = picture.pixels() + static_cast<std::size_t>(row) * picture.pitch();
      // The pitch counts bytes, so the row is found with a byte pointer and only then indexed as
      // 32-bit pixels.
      Uint8* dst = static_cast<Uint8*>(surface_->pixels) + (y + row) * surface_->pitch;
      for (int col = 0; col < picture.width(); ++col) {
        if (x + col < 0 || x + col >= surface_->w) continue;
        const std::uint8_t* p = src + col * 4;
        reinterpret_cast<Uint32*>(dst)[x + col] = SDL_MapRGB(surface_->format, p[0], p[1], p[2]);
      }
    }
  }
  void text(Face& face, int x, int y, const std::string& s, ink::Rgb fg) {
    // Decoding first gives one cell per character; counting UTF-8 bytes would make the line too
    // wide.
    const std::u32string chars = ink::decodeUtf8(s);
    ink::CellScreen line;
    line.resize(static_cast<int>(chars.size()), 1);
    for (int i = 0; i < static_cast<int>(chars.size()); ++i) line.put(i, 0, chars[i], fg);
    paste(face.compose(line), x, y);
  }
  void frame(Face& face, int x, int y, const ink::Frame& f) {
    ink::CellScreen cells;
    cells.resize(f.width, f.height);
    for (int row = 0; row < f.height; ++row)
      for (int col = 0; col < f.width; ++col) {
        const ink::SpriteCell& c = f.at(col, row);
        cells.put(col, row, c.ch, c.fg);
        if (c.hasBg) cells.putBackground(col, row, c.bg);
      }
    paste(face.compose(cells), x, y);
  }
  bool save(const std::filesystem::path& out) {
    if (IMG_SavePNG(surface_, out.string().c_str()) != 0) {
      std::fprintf(stderr, "spritesheet: cannot write %s: %s\n", out.string().c_str(), IMG_GetError());
      return false;
    }
    return true;
  }

 private:
  SDL_Surface* surface_;
};

constexpr ink::Rgb kLabel{170, 170, 180};
constexpr ink::Rgb kNote{110, 110, 120};
constexpr ink::Rgb kBox{45, 45, 60};
constexpr ink::Rgb kTitle{255, 200, 40};

// Sets up the libraries for one rendering and tears them down again.
struct Session {
  bool ok = false;
  std::string font;
  Session() {
    if (TTF_Init() != 0) {
      std::fprintf(stderr, "spritesheet: TTF_Init: %s\n", TTF_GetError());
      return;
    }
    IMG_Init(IMG_INIT_PNG);
    font = findMonoFont();
    if (font.empty()) {
      std::fprintf(stderr, "spritesheet: DejaVu Sans Mono not found through fontconfig\n");
      return;
    }
    ok = true;
  }
  // Also runs after an early return in the constructor, because returning still completes the
  // object.
  ~Session() {
    IMG_Quit();
    TTF_Quit();
  }
};

// missing() fills up only while a Face composes, so call this after drawing. Each character is
// printed once per Face, in code point order, and does not make the rendering fail.
void reportMissing(const std::string& what, const Face& face) {
  for (char32_t ch : face.missing()) {
    std::string s;
    ink::appendUtf8(s, ch);
    std::fprintf(stderr, "%s: '%s' (U+%04X) is not in the font\n", what.c_str(), s.c_str(), static_cast<unsigned>(ch));
  }
}

// A sprite of 40x15 is 600 cells and still flows with the small ones; 40x16 is 640 and counts as a
// screen. The castle's largest allowed size, 34x16, gives 544 and stays below the limit.
bool isScreen(const ink::Sprite& s) { return s.width >= 20 && s.height >= 5 && s.width * s.height > 600; }

// Gives "tree  9x7" for a still and "flame  2x1  3 frames x 4" for an animated sprite, the last
// number being the slowdown. The layout measures this same text before it is drawn.
std::string describe(const SpriteRule& rule, const ink::Sprite& s) {
  std::string d = std::string(rule.label) + "  " + std::to_string(s.width) + "x" + std::to_string(s.height);
  if (s.getFrameCount() > 1) d += "  " + std::to_string(s.getFrameCount()) + " frames x " + std::to_string(s.slowdown);
  return d;
}

}  // namespace

bool renderSheet(const std::filesystem::path& spritesDir, const std::filesystem::path& out) {
  // Declared first so that it is destroyed last: the faces close their fonts before TTF_Quit runs.
  Session session;
  if (!session.ok) return false;
  Face big(session.font, 32), small(session.font, 16);  // twice the game's cell, and the game's
  if (!big.ok() || !small.ok()) {
    std::fprintf(stderr, "spritesheet: cannot open %s: %s\n", session.font.c_str(), TTF_GetError());
    return false;
  }
  struct Item {
    // Points into the static list behind catalogue(), which outlives the items.
    const SpriteRule* rule;
    std::unique_ptr<ink::Sprite> sprite;
    int x = 0, y = 0, w = 0, h = 0;
    bool screen = false;
    bool big = false;  // small sprites are drawn large, wide ones at the game's own size
  };
  std::vector<Item> items;
  for (const SpriteRule& rule : catalogue()) {
    Loaded l = loadSprite(spritesDir / rule.file);
    for (const auto& p : l.problems) std::fprintf(stderr, "%s\n", p.text().c_str());
    // A sprite that could not be loaded is left out, and the sheet is still made from the others.
    if (l.sprite) items.push_back({&rule, std::move(l.sprite)});
  }

  // Layout in pixels: small sprites flow in rows at the big size, screens follow one per row.
  const int margin = 24, gap = 36, pageW = 150 * small.cellW() + 2 * margin;
  const int labelH = small.cellH() + 6;
  int x = margin, y = margin + 2 * small.cellH(), rowH = 0;
  for (Item& it : items) {
    const ink::Sprite& s = *it.sprite;
    it.screen = isScreen(s);
    if (it.screen) continue;
    it.big = s.width <= 16;
    Face& face = it.big ? big : small;
    int frames = s.getFrameCount();
    // A long animation is shown by its first four pictures.
    int shown = std::min(frames, 4);
    // Frames stand two cells apart, so four frames of 7 cells take 4 * 7 + 3 * 2 = 34 cells. The
    // drawing loop steps by width + 2 cells and must agree with this.
    int artW = shown * s.width * face.cellW() + (shown - 1) * face.cellW() * 2;
    int textW = static_cast<int>(ink::decodeUtf8(describe(*it.rule, s)).size()) * small.cellW();
    it.w = std::max(artW, textW);
    it.h = labelH + s.height * face.cellH();
    // The second condition keeps an item wider than the page at the start of its row; without it
    // such an item would first add a needless gap above itself.
    if (x + it.w > pageW - margin && x > margin) {
      x = margin;
      y += rowH + gap;
      rowH = 0;
    }
    it.x = x;
    it.y = y;
    x += it.w + gap;
    rowH = std::max(rowH, it.h);
  }
  y += rowH + gap * 2;
  for (Item& it : items) {
    if (!it.screen) continue;
    it.x = margin;
    it.y = y;
    it.h = labelH + it.sprite->height * small.cellH();
    y += it.h + gap * 2;
  }
  // By now y has passed the last item and is the page height, which is why the positions are all
  // fixed before the canvas exists.
  Canvas canvas(pageW, y);
  if (!canvas.ok()) return false;
  canvas.text(small, margin, margin,
              "STINKBANE sprites: first frame of each, animated sprites frame by frame; boxes show the collision box",
              kTitle);
  for (Item& it : items) {
    const ink::Sprite& s = *it.sprite;
    canvas.text(small, it.x, it.y, describe(*it.rule, s), kLabel);
    Face& face = it.big ? big : small;
    // Must match the frame count the layout reserved room for, or the art would run into its
    // neighbour.
    int shown = it.screen ? 1 : std::min(s.getFrameCount(), 4);
    for (int f = 0; f < shown; ++f) {
      int fx = it.x + f * (s.width + 2) * face.cellW(), fy = it.y + labelH;
      // The box starts two pixels out and is one pixel thick, which leaves one blank pixel between
      // line and art on each side.
      canvas.outline(fx - 2, fy - 2, s.width * face.cellW() + 4, s.height * face.cellH() + 4, kBox);
      canvas.frame(face, fx, fy, s.getFrame(f));
    }
  }
  reportMissing("sheet", big);
  reportMissing("sheet", small);
  return canvas.save(out);
}

bool renderSprite(const std::filesystem::path& file, const std::filesystem::path& out) {
  Session session;
  if (!session.ok) return false;
  Loaded l = loadSprite(file);
  for (const auto& p : l.problems) std::fprintf(stderr, "%s\n", p.text().c_str());
  if (!l.sprite) return false;
  const ink::Sprite& s = *l.sprite;
  // Big enough to read any one cell, small enough that a full screen stays a sane picture.
  Face face(session.font, s.width > 40 ? 16 : 32);
  if (!face.ok()) return false;
  const int margin = 16, gap = 16;
  const int frameH = s.height * face.cellH();
  // Each frame adds a gap, and the one after the last is taken off again: two frames of 96 pixels
  // give 2 * 112 - 16 + 32 = 240.
  Canvas canvas(s.width * face.cellW() + 2 * margin, s.getFrameCount() * (frameH + gap) - gap + 2 * margin);
  if (!canvas.ok()) return false;
  for (int f = 0; f < s.getFrameCount(); ++f) {
    int fy = margin + f * (frameH + gap);
    canvas.outline(margin - 2, fy - 2, s.width * face.cellW() + 4, frameH + 4, kBox);
    canvas.frame(face, margin, fy, s.getFrame(f));
  }
  reportMissing(file.filename().string(), face);
  (void)kNote;
  return canvas.save(out);
}

}  // namespace art
