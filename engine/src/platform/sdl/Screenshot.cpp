#include "Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace ink::platform {

std::vector<std::uint8_t> windowPicture(const Composer& picture, int outputWidth, int outputHeight,
                                        const Letterbox& box) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(std::max(0, outputWidth)) * std::max(0, outputHeight) * 3, 0);
  if (picture.width() <= 0 || picture.height() <= 0 || box.width <= 0 || box.height <= 0) return rgb;
  const bool rgba = picture.order() == Composer::Order::RGBA;
  const int x0 = std::max(0, box.x), y0 = std::max(0, box.y);
  const int x1 = std::min(outputWidth, box.x + box.width), y1 = std::min(outputHeight, box.y + box.height);
  for (int y = y0; y < y1; ++y) {
    // Nearest pixel of the picture, as the window's scaling takes it.
    const int sy = std::min(picture.height() - 1, (y - box.y) * picture.height() / box.height);
    const std::uint8_t* row = picture.pixels() + static_cast<std::size_t>(sy) * picture.pitch();
    std::uint8_t* out = &rgb[(static_cast<std::size_t>(y) * outputWidth + x0) * 3];
    for (int x = x0; x < x1; ++x, out += 3) {
      const int sx = std::min(picture.width() - 1, (x - box.x) * picture.width() / box.width);
      const std::uint8_t* p = row + sx * 4;
      out[0] = rgba ? p[0] : p[2];
      out[1] = p[1];
      out[2] = rgba ? p[2] : p[0];
    }
  }
  return rgb;
}

std::string writePng(const std::string& path, const std::vector<std::uint8_t>& rgb, int width, int height) {
  if (width <= 0 || height <= 0 || rgb.size() < static_cast<std::size_t>(width) * height * 3)
    return "there is no picture yet";
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgb.data()), width, height, 24,
                                                            width * 3, SDL_PIXELFORMAT_RGB24);
  if (!surface) return SDL_GetError();
  const int saved = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (saved != 0) return std::string("cannot write ") + path + ": " + IMG_GetError();
  return {};
}

}  // namespace ink::platform
