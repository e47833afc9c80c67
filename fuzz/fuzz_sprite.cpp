// Any bytes as a sprite file: the reader never crashes, and what it accepts is consistent.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ink/Sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ink::SpriteParse p = ink::parseSprite(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!p.sprite) {
    if (p.error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const ink::Sprite& s = *p.sprite;
  if (s.width < 1 || s.width > 200 || s.height < 1 || s.height > 100) std::abort();
  if (s.getFrameCount() < 1 || s.getFrameCount() > 64 || s.slowdown < 0 || s.slowdown > 1000) std::abort();
  for (const ink::Frame& f : s.frames)
    if (f.width != s.width || f.height != s.height || f.cells.size() != static_cast<std::size_t>(f.width) * f.height)
      std::abort();
  return 0;
}
