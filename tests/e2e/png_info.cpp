// For the window test: `png_info file.png` prints a PNG's width, height and number of pixels
// that are not black; `png_info inside big.png small.png x y` exits 0 when small.png is exactly
// the part of big.png whose top-left corner is (x, y), and says where they differ otherwise;
// `png_info rows file.png` prints the first and the last pixel row with anything lit.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

SDL_Surface* load(const char* path) {
  SDL_Surface* image = IMG_Load(path);
  if (!image) {
    std::fprintf(stderr, "png_info: %s: %s\n", path, IMG_GetError());
    return nullptr;
  }
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(image);
  return rgb;
}

const Uint8* pixel(const SDL_Surface* s, int x, int y) {
  return static_cast<const Uint8*>(s->pixels) + y * s->pitch + 3 * x;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 6 && std::strcmp(argv[1], "inside") == 0) {
    SDL_Surface* big = load(argv[2]);
    SDL_Surface* small = load(argv[3]);
    if (!big || !small) return 1;
    const int x0 = std::atoi(argv[4]), y0 = std::atoi(argv[5]);
    int status = 0;
    if (x0 < 0 || y0 < 0 || x0 + small->w > big->w || y0 + small->h > big->h) {
      std::fprintf(stderr, "png_info: %dx%d at (%d,%d) is not inside %dx%d\n", small->w, small->h, x0, y0, big->w,
                   big->h);
      status = 1;
    }
    for (int y = 0; y < small->h && status == 0; ++y)
      if (std::memcmp(pixel(small, 0, y), pixel(big, x0, y0 + y), 3 * small->w) != 0) {
        std::fprintf(stderr, "png_info: pixel row %d differs\n", y);
        status = 1;
      }
    SDL_FreeSurface(big);
    SDL_FreeSurface(small);
    return status;
  }
  if (argc == 3 && std::strcmp(argv[1], "rows") == 0) {
    SDL_Surface* rgb = load(argv[2]);
    if (!rgb) return 1;
    int first = -1, last = -1;
    for (int y = 0; y < rgb->h; ++y)
      for (int x = 0; x < rgb->w; ++x) {
        const Uint8* p = pixel(rgb, x, y);
        if (!(p[0] || p[1] || p[2])) continue;
        if (first < 0) first = y;
        last = y;
        break;
      }
    std::printf("%d %d\n", first, last);
    SDL_FreeSurface(rgb);
    return first < 0 ? 1 : 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: png_info file.png | png_info inside big.png small.png x y | png_info rows file.png\n");
    return 2;
  }
  SDL_Surface* rgb = load(argv[1]);
  if (!rgb) return 1;
  long lit = 0;
  for (int y = 0; y < rgb->h; ++y)
    for (int x = 0; x < rgb->w; ++x) {
      const Uint8* p = pixel(rgb, x, y);
      if (p[0] || p[1] || p[2]) ++lit;
    }
  std::printf("%d %d %ld\n", rgb->w, rgb->h, lit);
  SDL_FreeSurface(rgb);
  return 0;
}
