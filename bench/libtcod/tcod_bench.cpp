// The composer beside libtcod 1.18 (Debian's libtcod-dev), a benchmark only: the same 160 x 48
// grid with every cell changing every frame (letters, box lines, blocks, shades, dots; every
// other cell with a background), in the same font at the same 8 x 16 cell, painted into an
// SDL software renderer under the offscreen driver. Each side draws the grid into a texture
// its own way and copies it into the window; `present` adds showing the frame.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <libtcod.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ink/Backend.h"
#include "ink/Composer.h"

namespace {

constexpr int kCols = 160, kRows = 48;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
const char32_t kGlyphs[] = U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789#@*+=-|/\\"
                           U"─│┌┐└┘├┤┬┴┼█▀▄▌▐░▒▓●•·○◆♦♥♠~^";
constexpr int kGlyphCount = sizeof kGlyphs / sizeof kGlyphs[0] - 1;

// The picture of frame `frame`, as a cell: character, foreground, background or none.
struct Pattern {
  char32_t ch;
  ink::Rgb fg, bg;
  bool hasBg;
};
Pattern patternAt(int c, int r, int frame) {
  const int k = c * 7 + r * 13 + frame;
  const auto v = static_cast<std::uint8_t>(k * 37);
  return Pattern{kGlyphs[k % kGlyphCount],
                 ink::Rgb{v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(k * 11)},
                 ink::Rgb{static_cast<std::uint8_t>(k), 20, 40}, (c / (1 + r % 3) + frame) % 2 == 0};
}

// The share of cells that change from one frame to the next: in a scattered tenth of the
// cells (one in ten, spread by a fixed hash) the two frames differ; or all of them.
bool changes(int c, int r, int percent) { return percent >= 100 || (c * 7919 + r * 104729) % 100 < percent; }
Pattern patternOf(int c, int r, int frame, int percent) { return patternAt(c, r, changes(c, r, percent) ? frame : 0); }

// A window and a software renderer of the grid's size.
struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool open(int w, int h) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    window = SDL_CreateWindow("bench", 0, 0, w, h, 0);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    return renderer != nullptr;
  }
  ~Window() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

void BM_Composer(benchmark::State& state) {
  std::string error;
  auto glyphs = ink::createFontGlyphs(kFont, 16, error);
  if (!glyphs || glyphs->cellWidth() != 8) {
    state.SkipWithError(("no 8 x 16 font: " + error).c_str());
    return;
  }
  ink::Composer composer(*glyphs, ink::Composer::Order::BGRA);
  ink::CellScreen screens[2];
  for (int i = 0; i < 2; ++i) {
    screens[i].resize(kCols, kRows);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) {
        const Pattern p = patternAt(c, r, i);
        screens[i].put(c, r, p.ch, p.fg);
        if (p.hasBg) screens[i].putBackground(c, r, p.bg);
      }
  }
  Window w;
  if (!w.open(kCols * 8, kRows * 16)) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_Texture* texture =
      SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STREAMING, kCols * 8, kRows * 16);
  const bool present = state.range(0) != 0;
  int frame = 0;
  for (auto _ : state) {
    composer.compose(screens[frame++ & 1]);
    SDL_UpdateTexture(texture, nullptr, composer.pixels(), composer.pitch());
    SDL_RenderCopy(w.renderer, texture, nullptr, nullptr);
    if (present) SDL_RenderPresent(w.renderer);
    else SDL_RenderFlush(w.renderer);
  }
  SDL_DestroyTexture(texture);
}

// libtcod draws through its cache of the last console, so it too redraws only changed tiles.
void BM_Libtcod(benchmark::State& state) {
  const bool present = state.range(0) != 0;
  const int percent = static_cast<int>(state.range(1));
  if (!std::filesystem::exists(kFont)) {
    state.SkipWithError("no DejaVu Sans Mono");
    return;
  }
  TCOD_Tileset* tileset = TCOD_load_truetype_font_(kFont, 8, 16);
  Window w;
  if (!tileset || !w.open(kCols * 8, kRows * 16)) {
    state.SkipWithError(tileset ? SDL_GetError() : TCOD_get_error());
    if (tileset) TCOD_tileset_delete(tileset);
    return;
  }
  TCOD_TilesetAtlasSDL2* atlas = TCOD_sdl2_atlas_new(w.renderer, tileset);
  TCOD_Console* consoles[2] = {TCOD_console_new(kCols, kRows), TCOD_console_new(kCols, kRows)};
  for (int i = 0; i < 2; ++i)
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) {
        const Pattern p = patternOf(c, r, i, percent);
        TCOD_ConsoleTile& t = consoles[i]->tiles[r * kCols + c];
        t.ch = static_cast<int>(p.ch);
        t.fg = TCOD_ColorRGBA{p.fg.r, p.fg.g, p.fg.b, 255};
        t.bg = p.hasBg ? TCOD_ColorRGBA{p.bg.r, p.bg.g, p.bg.b, 255} : TCOD_ColorRGBA{0, 0, 0, 255};
      }
  TCOD_Console* cache = nullptr;
  SDL_Texture* target = nullptr;
  if (!atlas || TCOD_sdl2_render_texture_setup(atlas, consoles[0], &cache, &target) < 0) {
    state.SkipWithError(TCOD_get_error());
  } else {
    TCOD_sdl2_render_texture(atlas, consoles[1], cache, target);
    int frame = 0;
    for (auto _ : state) {
      TCOD_sdl2_render_texture(atlas, consoles[frame++ & 1], cache, target);
      SDL_SetRenderTarget(w.renderer, nullptr);
      SDL_RenderCopy(w.renderer, target, nullptr, nullptr);
      if (present) SDL_RenderPresent(w.renderer);
      else SDL_RenderFlush(w.renderer);
    }
  }
  if (target) SDL_DestroyTexture(target);
  if (cache) TCOD_console_delete(cache);
  for (TCOD_Console* c : consoles) TCOD_console_delete(c);
  if (atlas) TCOD_sdl2_atlas_delete(atlas);
  TCOD_tileset_delete(tileset);
}

// The game's own window (the window backend, as the game presents a frame), to set beside
// BM_Libtcod at the same share of changing cells. Meant for a real X display (Xvfb): there the window keeps its picture
// and gets only the changed cells, where the offscreen driver shrinks the grid to fit.
void BM_WindowChanging(benchmark::State& state) {
  const int percent = static_cast<int>(state.range(0));
  auto video = ink::createWindowVideo();
  std::string error;
  ink::WindowSettings settings;
  settings.scale = 1;
  settings.font = kFont;
  settings.fontSize = 16;
  if (!video || video->open(settings, kCols, kRows, error) != 0) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  ink::CellScreen screens[2];
  for (int i = 0; i < 2; ++i) {
    screens[i].resize(kCols, kRows);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) {
        const Pattern p = patternOf(c, r, i, percent);
        screens[i].put(c, r, p.ch, p.fg);
        if (p.hasBg) screens[i].putBackground(c, r, p.bg);
      }
  }
  video->present(screens[1]);  // the glyphs are cached, the window shows a first picture
  int frame = 0;
  for (auto _ : state) video->present(screens[frame++ & 1]);
  video->close();
}

}  // namespace

BENCHMARK(BM_Composer)->ArgName("present")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libtcod)
    ->ArgNames({"present", "changing_pct"})
    ->Args({0, 100})
    ->Args({1, 100})
    ->Args({1, 10})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowChanging)->ArgName("changing_pct")->Arg(100)->Arg(10)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
