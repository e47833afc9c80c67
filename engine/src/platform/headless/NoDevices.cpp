// Built without SDL: there is no window and no sound device to open.
#include "ink/Backend.h"

namespace ink {

std::unique_ptr<VideoBackend> createWindowVideo() { return nullptr; }
std::unique_ptr<AudioBackend> createDeviceAudio() { return nullptr; }
std::unique_ptr<GlyphSource> createFontGlyphs(const std::string&, int, std::string& error) {
  error = "this build has no fonts";
  return nullptr;
}

}  // namespace ink
