#include "FontGlyphs.h"

#include <algorithm>
#include <filesystem>

#include "SdlFonts.h"
#include "ink/Backend.h"
#include "ink/EchoText.h"
#include "ink/LogManager.h"

namespace ink::platform {
namespace {

constexpr const char* kDefaultFont = "DejaVu Sans Mono";
// Where distributions put the default font's file. Found there, it is opened as it is: asking
// fontconfig first costs several milliseconds of its own start before the first frame.
constexpr const char* kDefaultFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",  // Debian, Ubuntu
    "/usr/share/fonts/dejavu-sans-mono-fonts/DejaVuSansMono.ttf",  // Fedora
    "/usr/share/fonts/TTF/DejaVuSansMono.ttf",              // Arch
    "/usr/share/fonts/dejavu/DejaVuSansMono.ttf",
};

std::string defaultFontFile() {
  std::error_code ec;
  for (const char* file : kDefaultFontFiles)
    if (std::filesystem::is_regular_file(file, ec)) return file;
  return {};
}
constexpr int kLargestRow = 160;  // a 7680-pixel-high screen's rows: beyond it, whole multiples

}  // namespace

bool FontGlyphs::open(const std::string& font, int rowPixels, std::string& error) {
  close();
  if (TTF_Init() != 0) {
    error = std::string("SDL_ttf: ") + TTF_GetError();
    return false;
  }
  ttfStarted_ = true;
  std::string why;
  if (font.empty() || font == kDefaultFont) file_ = defaultFontFile();
  if (file_.empty()) file_ = findFontFile(font.empty() ? kDefaultFont : font, why);
  if (!file_.empty() && !why.empty()) logger().writeLog("window: font %s: %s", printableText(file_).c_str(), why.c_str());
  if (file_.empty() && font != kDefaultFont) {
    logger().writeLog("window: %s; using %s", why.c_str(), kDefaultFont);
    file_ = findFontFile(kDefaultFont, why);
  }
  if (file_.empty()) {
    error = "no font: " + why;
    close();
    return false;
  }
  baseRow_ = std::max(4, rowPixels);
  font_ = TTF_OpenFont(file_.c_str(), baseRow_);
  if (!font_) {
    error = "cannot open the font " + quoteText(file_) + ": " + TTF_GetError();
    close();
    return false;
  }
  setRowPixels(baseRow_);
  int narrow = 0;
  TTF_GlyphMetrics32(font_, U'i', nullptr, nullptr, nullptr, nullptr, &narrow);
  if (narrow != cellWidth_)
    logger().writeLog("window: font %s is not monospaced ('i' is %d pixels wide, 'M' %d): the grid needs a "
                      "monospace font",
                      printableText(file_).c_str(), narrow, cellWidth_);
  return true;
}

bool FontGlyphs::setRowPixels(int rowPixels) {
  // The largest size whose line height fits the row. The cell is exactly one line high, so
  // rows touch and nothing of a glyph is cut off.
  int points = rowPixels;
  TTF_SetFontSize(font_, points);
  while (points > 4 && TTF_FontHeight(font_) > rowPixels) TTF_SetFontSize(font_, --points);
  points_ = points;
  cellHeight_ = std::max(1, TTF_FontHeight(font_));
  int advance = 0;
  TTF_GlyphMetrics32(font_, U'M', nullptr, nullptr, nullptr, nullptr, &advance);
  cellWidth_ = std::max(1, advance);
  // Fallback faces are sized again when next needed.
  for (auto& [file, f] : fallbacks_)
    if (f) TTF_CloseFont(f);
  fallbacks_.clear();
  return true;
}

bool FontGlyphs::fitCell(int maxWidth, int maxHeight) {
  if (!font_) return false;
  // From the tallest row allowed down, the first size whose cell fits both ways: a larger
  // screen gets the font drawn larger, not the small picture blown up.
  for (int row = std::clamp(maxHeight, 4, kLargestRow); row >= 4; --row) {
    setRowPixels(row);
    if (cellWidth_ <= maxWidth && cellHeight_ <= maxHeight) return true;
  }
  return true;  // the smallest there is
}

void FontGlyphs::close() {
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
}

TTF_Font* FontGlyphs::fontFor(char32_t ch) {
  if (TTF_GlyphIsProvided32(font_, ch)) return font_;
  std::string file = findFontFileWith(ch);
  if (file.empty()) return nullptr;
  auto it = fallbacks_.find(file);
  if (it == fallbacks_.end()) {
    TTF_Font* f = TTF_OpenFont(file.c_str(), points_);
    // A fallback face is sized so that its line fits the cell too.
    int pt = points_;
    while (f && pt > 4 && TTF_FontHeight(f) > cellHeight_) TTF_SetFontSize(f, --pt);
    it = fallbacks_.emplace(file, f).first;
  }
  return it->second && TTF_GlyphIsProvided32(it->second, ch) ? it->second : nullptr;
}

bool FontGlyphs::rasterize(char32_t ch, GlyphMask& out) {
  if (!font_) return false;
  TTF_Font* f = fontFor(ch);
  if (!f) {
    // Nothing has this character: show that something is there rather than nothing.
    ch = U'?';
    f = font_;
  }
  SDL_Surface* g = TTF_RenderGlyph32_Blended(f, ch, SDL_Color{255, 255, 255, 255});
  if (!g) return false;
  SDL_Surface* argb =
      g->format->format == SDL_PIXELFORMAT_ARGB8888 ? g : SDL_ConvertSurfaceFormat(g, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) {
    SDL_FreeSurface(g);
    return false;
  }
  // The rendered surface starts at the glyph's left edge when it reaches left of the pen, and
  // above the ascent line when it rises over it; put the pen and the baseline back in place.
  int minx = 0, maxy = 0;
  TTF_GlyphMetrics32(f, ch, &minx, nullptr, nullptr, &maxy, nullptr);
  const int penX = minx < 0 ? -minx : 0;
  const int rise = std::max(0, maxy - TTF_FontAscent(f));
  // Fallback faces share the main font's baseline, centred in what is left of the cell.
  const int baselineShift = (f == font_) ? 0 : (cellHeight_ - TTF_FontHeight(f)) / 2;
  const int dx = -penX, dy = baselineShift - rise;
  bool lit = false;
  if (SDL_LockSurface(argb) == 0) {
    for (int y = 0; y < out.height; ++y) {
      const int sy = y - dy;
      if (sy < 0 || sy >= argb->h) continue;
      const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + sy * argb->pitch);
      for (int x = 0; x < out.width; ++x) {
        const int sx = x - dx;
        if (sx < 0 || sx >= argb->w) continue;
        const auto a = static_cast<std::uint8_t>(row[sx] >> 24);
        out.alpha[static_cast<std::size_t>(y) * out.width + x] = a;
        lit = lit || a != 0;
      }
    }
    SDL_UnlockSurface(argb);
  }
  if (argb != g) SDL_FreeSurface(argb);
  SDL_FreeSurface(g);
  return lit;
}

}  // namespace ink::platform

namespace ink {
std::unique_ptr<GlyphSource> createFontGlyphs(const std::string& font, int rowPixels, std::string& error) {
  auto glyphs = std::make_unique<platform::FontGlyphs>();
  if (!glyphs->open(font, rowPixels, error)) return nullptr;
  return glyphs;
}
}  // namespace ink
