// Prints a PNG's width, height and number of pixels that are not black, for the window test.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: png_info file.png\n");
    return 2;
  }
  SDL_Surface* image = IMG_Load(argv[1]);
  if (!image) {
    std::fprintf(stderr, "png_info: %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGB24, 0);
  long lit = 0;
  for (int y = 0; y < rgb->h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch;
    for (int x = 0; x < rgb->w; ++x)
      if (row[3 * x] || row[3 * x + 1] || row[3 * x + 2]) ++lit;
  }
  std::printf("%d %d %ld\n", rgb->w, rgb->h, lit);
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(image);
  return 0;
}
