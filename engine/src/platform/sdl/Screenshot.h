#pragma once
// A screenshot is the composed picture as the window shows it: scaled into the window's size
// between black gutters, and written as a PNG.
#include <cstdint>
#include <string>
#include <vector>

#include "ink/Composer.h"
#include "ink/Fit.h"

namespace ink::platform {

// The picture laid out in an output of outputWidth x outputHeight pixels, as R,G,B bytes.
std::vector<std::uint8_t> windowPicture(const Composer& picture, int outputWidth, int outputHeight,
                                        const Letterbox& box);

// Writes R,G,B bytes as a PNG into a new file (never over one, never through a link); empty only
// when the whole file is written and closed, otherwise why not, with no file left behind.
std::string writePng(const std::string& path, const std::vector<std::uint8_t>& rgb, int width, int height);

}  // namespace ink::platform
