#pragma once
// The SDL window: paints the cell screen from a glyph atlas, scaled by whole multiples and
// letterboxed, and turns SDL's events into the engine's raw input. Declared here, not in the
// public headers, so the platform tests can look at the pixels it paints.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "Letterbox.h"
#include "SdlGamepad.h"
#include "ink/Backend.h"

namespace ink::platform {

class SdlVideo : public VideoBackend {
 public:
  ~SdlVideo() override { close(); }
  int open(const WindowSettings& settings, int columns, int rows, std::string& error) override;
  // Appends the input since the last poll. F9 (mute), F11 (fullscreen) and F12 (screenshot)
  // belong to the window and are not handed to the game.
  void poll(std::vector<RawInput>& out) override;
  void present(const CellScreen& screen) override;
  void close() override;
  bool hasWindow() const override { return window_ != nullptr; }

  // Turns one SDL event into raw input (none for events the engine does not use).
  void translate(const SDL_Event& event, std::vector<RawInput>& out);
  // Paints the screen into the renderer's back buffer, without showing it.
  void render(const CellScreen& screen);
  // The back buffer as a surface (after render; the caller frees it); null on failure.
  SDL_Surface* capture();
  // Saves the back buffer as stinkbane-YYYYMMDD-HHMMSS[-N].png; the file name, or empty.
  std::string saveScreenshot();

  // Holds at most this many glyphs before the cache starts again (tests make it overflow).
  void limitGlyphCache(int glyphs) { slotCapacity_ = std::max(1, std::min(slotCapacity_, glyphs)); }

  int cellWidth() const { return cellWidth_; }      // pixels of a cell at scale 1
  int cellHeight() const { return cellHeight_; }
  Letterbox layout() const;                          // where the grid is painted now
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  bool openFont(const WindowSettings& settings, std::string& error);
  TTF_Font* fontFor(char32_t ch);           // the main font, a fallback that has it, or null
  bool rasterize(char32_t ch, SDL_Surface* cell);  // false when nothing is lit
  const SDL_Rect* glyph(char32_t ch);       // its place in the atlas; null for a blank glyph
  void resetAtlas();
  void ensureTarget(int columns, int rows);
  void drawQuads(std::vector<SDL_Vertex>& vertices, SDL_Texture* texture);  // and empties them
  void flushGlyphs();
  bool sameAsLast(const CellScreen& screen) const;
  // The grid into a pixel buffer (pitch in pixels), for the software renderer.
  void compose(const CellScreen& screen, Uint32* pixels, int pitch);
  std::size_t slotIndex(const SDL_Rect& slot) const {
    return static_cast<std::size_t>(slot.y / cellHeight_ * slotColumns_ + slot.x / cellWidth_);
  }
  Vector toCell(int windowX, int windowY) const;
  void toggleFullscreen();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;  // the grid at scale 1, copied scaled into the window
  SDL_Texture* atlas_ = nullptr;   // white glyphs, tinted by vertex colour
  TTF_Font* font_ = nullptr;
  std::string fontFile_;
  SDL_Surface* scratch_ = nullptr;  // one cell, where a glyph is rasterised
  std::unordered_map<std::string, TTF_Font*> fallbacks_;  // by file, for characters the font lacks
  std::unordered_map<char32_t, int> slotOf_;             // -1: blank
  std::vector<SDL_Rect> slots_;
  int atlasWidth_ = 0, atlasHeight_ = 0, slotColumns_ = 0, slotCapacity_ = 0;
  int cellWidth_ = 8, cellHeight_ = 16, fontPoints_ = 12;
  int columns_ = 0, rows_ = 0;  // of the target texture
  bool haveLast_ = false;
  CellScreen last_;             // what the target holds, to skip repainting an unchanged frame
  std::vector<SDL_Vertex> backVertices_, glyphVertices_;
  std::vector<int> indices_;
  int atlasGeneration_ = 0;     // counts restarts of the glyph cache
  bool composeOnCpu_ = false;   // software renderer: compose pixels_ here, upload once a frame
  struct LitPixel {
    Uint16 x, y;
    Uint8 alpha;
  };
  struct Ink {
    std::size_t first = 0, count = 0;  // its lit pixels in lit_
    bool solid = false;                // every pixel fully lit (a full block)
  };
  std::vector<Ink> inks_;          // per atlas slot, for composing on the CPU
  std::vector<LitPixel> lit_;
  std::vector<Uint32> band_;       // one pixel row of a row of cells
  std::vector<int> glyphs_;        // the glyphs of a row of cells (-1: none)
  bool screenshotPending_ = false;
  bool sdlStarted_ = false, ttfStarted_ = false;
  SdlGamepad gamepads_;  // their input is the window's, as the keyboard's and the mouse's
};

}  // namespace ink::platform
