// Painting the whole 160 x 48 grid with every cell changing each frame: the composer alone
// (the CPU picture every display uses), and through the window backend's present(), in SDL's
// software renderer under the offscreen driver (no display and no GPU needed; set
// SDL_RENDER_DRIVER=opengl to compare OpenGL). The frame budget is 33 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "ink/Backend.h"
#include "ink/Composer.h"

namespace {

// Characters the game draws: letters, box lines, blocks, shades, dots.
const char32_t kGlyphs[] = U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789#@*+=-|/\\"
                           U"─│┌┐└┘├┤┬┴┼█▀▄▌▐░▒▓●•·○◆♦♥♠~^";
constexpr int kGlyphCount = sizeof kGlyphs / sizeof kGlyphs[0] - 1;

void fill(ink::CellScreen& s, int frame) {
  for (int r = 0; r < s.rows(); ++r)
    for (int c = 0; c < s.columns(); ++c) {
      int k = c * 7 + r * 13 + frame;
      auto v = static_cast<std::uint8_t>(k * 37);
      s.put(c, r, kGlyphs[k % kGlyphCount],
            ink::Rgb{v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(k * 11)});
      // Every other cell also has a background, in runs of varying length.
      if ((c / (1 + r % 3) + frame) % 2 == 0) s.putBackground(c, r, ink::Rgb{static_cast<std::uint8_t>(k), 20, 40});
    }
}

void BM_ComposeFullGrid(benchmark::State& state) {
  std::string error;
  auto glyphs = ink::createFontGlyphs("", 16, error);
  if (!glyphs) {
    state.SkipWithError(("no font: " + error).c_str());
    return;
  }
  ink::Composer composer(*glyphs);
  ink::CellScreen screens[2];
  for (int i = 0; i < 2; ++i) {
    screens[i].resize(160, 48);
    fill(screens[i], i);
  }
  composer.compose(screens[1]);  // fills the glyph cache
  // Arg 1: every cell changes every frame; 0: the same picture again (nothing is composed).
  const bool changing = state.range(0) != 0;
  int frame = 0;
  for (auto _ : state) {
    composer.compose(screens[changing ? (frame++ & 1) : 1]);
    benchmark::DoNotOptimize(composer.pixels());
  }
}

void BM_PaintFullGrid(benchmark::State& state) {
  auto video = ink::createWindowVideo();
  std::string error;
  ink::WindowSettings settings;
  settings.scale = static_cast<int>(state.range(0));
  if (!video || video->open(settings, 160, 48, error) != 0) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  ink::CellScreen screens[2];
  for (int i = 0; i < 2; ++i) {
    screens[i].resize(160, 48);
    fill(screens[i], i);
  }
  video->present(screens[1]);  // fills the glyph atlas
  // Arg 1: every cell changes every frame; 0: the same picture again (only the copy into the
  // window and the present remain, as while paused).
  const bool changing = state.range(1) != 0;
  int frame = 0;
  for (auto _ : state) video->present(screens[changing ? (frame++ & 1) : 1]);
  video->close();
}

}  // namespace

BENCHMARK(BM_ComposeFullGrid)->ArgName("changing")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintFullGrid)
    ->ArgNames({"scale", "changing"})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({2, 1})
    ->Args({2, 0})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Headless unless told otherwise.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
