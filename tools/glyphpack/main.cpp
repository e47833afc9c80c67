// inkglyphpack: renders the desktop font's glyphs, at every cell size the window may draw them
// at, into a glyph pack for the browser build. The characters are every one that appears in the
// given files (sprites, the sources' text) and printable ASCII.
//   inkglyphpack OUT.pack [--font NAME] [--size PIXELS] FILE...
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "GlyphPack.h"
#include "ink/Backend.h"
#include "ink/Utf8.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT.pack [--font NAME] [--size PIXELS] FILE...\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  std::string font;
  int size = 16;
  std::set<char32_t> characters;
  for (char32_t c = 0x20; c < 0x7F; ++c) characters.insert(c);
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--font" || arg == "--size") && i + 1 < argc) {
      if (arg == "--font") font = argv[++i];
      else size = std::atoi(argv[++i]);
      continue;
    }
    std::ifstream in(arg, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "inkglyphpack: cannot read %s\n", arg.c_str());
      return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    for (char32_t c : ink::decodeUtf8(text.str()))
      if (c >= 0xA0 && c != 0xFFFD && !(c >= 0xD800 && c < 0xE000)) characters.insert(c);
  }
  std::string why;
  auto glyphs = ink::createFontGlyphs(font, size, why);
  if (!glyphs) {
    std::fprintf(stderr, "inkglyphpack: no font: %s\n", why.c_str());
    return 1;
  }
  const std::string pack = ink::buildGlyphPack(*glyphs, std::u32string(characters.begin(), characters.end()));
  std::ofstream file(out, std::ios::binary);
  file << pack;
  if (!file.flush()) {
    std::fprintf(stderr, "inkglyphpack: cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("inkglyphpack: %zu characters, %zu bytes, cell %dx%d and smaller\n", characters.size(), pack.size(),
              glyphs->cellWidth(), glyphs->cellHeight());
  return 0;
}
