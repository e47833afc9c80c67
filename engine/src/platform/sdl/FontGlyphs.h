#pragma once
// Glyphs from a TrueType font through SDL_ttf, at the cell size: the font found by name or
// path, and for a character it lacks, a fallback font that has it (through fontconfig).
#include <SDL_ttf.h>

#include <string>
#include <unordered_map>

#include "ink/Composer.h"

namespace ink::platform {

class FontGlyphs : public GlyphSource {
 public:
  ~FontGlyphs() override { close(); }
  // Opens the font (a path or a fontconfig name; empty: the default) with rows of rowPixels.
  bool open(const std::string& font, int rowPixels, std::string& error);
  void close();
  int cellWidth() const override { return cellWidth_; }
  int cellHeight() const override { return cellHeight_; }
  bool rasterize(char32_t ch, GlyphMask& out) override;
  bool fitCell(int maxWidth, int maxHeight) override;
  const std::string& file() const { return file_; }
  int points() const { return points_; }

 private:
  bool setRowPixels(int rowPixels);  // the largest size whose line fits the row
  TTF_Font* fontFor(char32_t ch);    // the main font, a fallback that has it, or null

  TTF_Font* font_ = nullptr;
  std::string file_;
  std::unordered_map<std::string, TTF_Font*> fallbacks_;  // by file, for characters the font lacks
  int baseRow_ = 16, points_ = 12, cellWidth_ = 8, cellHeight_ = 16;
  bool ttfStarted_ = false;
};

}  // namespace ink::platform
