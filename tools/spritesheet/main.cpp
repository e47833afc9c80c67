// spritesheet: checks the game's sprite files and renders them to a PNG sheet.
//   spritesheet --check <sprites-dir>
//   spritesheet --sheet <sprites-dir> <out.png>
//   spritesheet --sprite <file> <out.png>    every frame of one sprite, for drawing sessions
#include <cstdio>
#include <cstring>

#include "Check.h"
#include "SpriteRules.h"
#ifdef SPRITESHEET_RENDER
#include "Sheet.h"
#endif

namespace {

int usage() {
  std::fprintf(stderr, "usage: spritesheet --check <sprites-dir>\n"
                       "       spritesheet --sheet <sprites-dir> <out.png>\n"
                       "       spritesheet --sprite <sprite-file> <out.png>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--check") == 0) {
    auto problems = art::checkSprites(argv[2]);
    for (const auto& p : problems) std::printf("%s\n", p.text().c_str());
    if (problems.empty()) std::printf("sprites: all %zu files good\n", art::catalogue().size());
    return problems.empty() ? 0 : 1;
  }
  if (argc == 4 && (std::strcmp(argv[1], "--sheet") == 0 || std::strcmp(argv[1], "--sprite") == 0)) {
#ifdef SPRITESHEET_RENDER
    bool ok =
        std::strcmp(argv[1], "--sheet") == 0 ? art::renderSheet(argv[2], argv[3]) : art::renderSprite(argv[2], argv[3]);
    return ok ? 0 : 1;
#else
    std::fprintf(stderr, "spritesheet: built without SDL2_ttf/SDL2_image, rendering is not available\n");
    return 1;
#endif
  }
  return usage();
}
