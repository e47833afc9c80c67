// The pixels the desktop would show for a run: plays the game headless (INK_SEED, INK_INPUT, ...
// from the environment) for the given number of frames, then composes the last frame's cell
// screen from the glyph pack at the given cell size and prints the picture's size and hash.
// The browser test compares this with the hash of its canvas.
//   native_pixels GLYPH_PACK FRAMES CELL_WIDTH CELL_HEIGHT
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Catalogue.h"
#include "GlyphPack.h"
#include "ink/Composer.h"
#include "ink/DisplayManager.h"
#include "ink/GameManager.h"
#include "ink/Pause.h"
#include "ink/WorldManager.h"
#include "quest/QuestStart.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s GLYPH_PACK FRAMES CELL_WIDTH CELL_HEIGHT\n", argv[0]);
    return 2;
  }
  ink::PackGlyphSource glyphs;
  std::string why;
  if (!glyphs.loadFile(argv[1], why)) {
    std::fprintf(stderr, "native_pixels: %s\n", why.c_str());
    return 1;
  }
  ink::GameManager& game = ink::game();
  if (game.startUp() != 0) return 1;
  loadResources();
  if (const std::string advice = missingDataAdvice(); !advice.empty()) {
    std::fprintf(stderr, "native_pixels: %s\n", advice.c_str());  // a picture without sprites proves nothing
    game.shutDown();
    return 1;
  }
  ink::world().setBoundary(ink::Box(ink::Vector(0, 0), 320, 96));
  ink::world().setView(ink::Box(ink::Vector(0, 0), 160, 48));
  new QuestStart;
  new ink::Pause(ink::Keyboard::F10);
  game.runFrames(std::atoi(argv[2]));

  ink::Composer composer(glyphs);
  composer.fitCell(std::atoi(argv[3]), std::atoi(argv[4]));
  composer.compose(ink::display().screen());
  // FNV-1a over the RGBA bytes, as the test computes it over the canvas.
  std::uint32_t hash = 2166136261u;
  const std::uint8_t* p = composer.pixels();
  for (std::size_t i = 0, n = static_cast<std::size_t>(composer.pitch()) * composer.height(); i < n; ++i)
    hash = (hash ^ p[i]) * 16777619u;
  std::printf("%d %d %u\n", composer.width(), composer.height(), hash);
  game.shutDown();
  return 0;
}
