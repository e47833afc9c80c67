/*
 * Copies the composed picture into a window-sized RGB buffer, and encodes such a buffer as a PNG
 * file. The encoder works through an SDL_RWops whose size, seek and write callbacks act on one
 * Growing object, a byte vector with a position, which lives on writePng's stack while the encoder
 * runs. The output file is opened only once the PNG is complete in memory, so a failed encoding
 * creates no file.
 */
#include "Screenshot.h"

#include <SDL.h>
#include <unistd.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "ink/OutputFile.h"

namespace ink::platform {

std::vector<std::uint8_t> windowPicture(const Composer& picture, int outputWidth, int outputHeight,
                                        const Letterbox& box) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(std::max(0, outputWidth)) * std::max(0, outputHeight) * 3, 0);
  if (picture.width() <= 0 || picture.height() <= 0 || box.width <= 0 || box.height <= 0) return rgb;
  const bool rgba = picture.order() == Composer::Order::RGBA;
  // The box may reach past the output on any side; only the overlap is drawn, and the rest stays
  // black from the zero fill.
  const int x0 = std::max(0, box.x), y0 = std::max(0, box.y);
  const int x1 = std::min(outputWidth, box.x + box.width), y1 = std::min(outputHeight, box.y + box.height);
  for (int y = y0; y < y1; ++y) {
    // Nearest pixel of the picture, as the window's scaling takes it.
    const int sy = std::min(picture.height() - 1, (y - box.y) * picture.height() / box.height);
    const std::uint8_t* row = picture.pixels() + static_cast<std::size_t>(sy) * picture.pitch();
    std::uint8_t* out = &rgb[(static_cast<std::size_t>(y) * outputWidth + x0) * 3];
    for (int x = x0; x < x1; ++x, out += 3) {
      // For a picture 100 pixels wide in a box of 250, column 249 of the box takes source column
      // 99.
      const int sx = std::min(picture.width() - 1, (x - box.x) * picture.width() / box.width);
      const std::uint8_t* p = row + sx * 4;
      out[0] = rgba ? p[0] : p[2];
      out[1] = p[1];
      out[2] = rgba ? p[2] : p[0];
    }
  }
  return rgb;
}

namespace {

// The PNG is made in memory, so that the file is opened as every output is and each of its
// writes (and the close) is checked: SDL_image's own file writing reports a full disk as success.
struct Growing {
  std::vector<std::uint8_t> bytes;
  std::size_t at = 0;
};

Growing& growing(SDL_RWops* rw) { return *static_cast<Growing*>(rw->hidden.unknown.data1); }

Sint64 growingSize(SDL_RWops* rw) { return static_cast<Sint64>(growing(rw).bytes.size()); }

Sint64 growingSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  Growing& g = growing(rw);
  const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(g.at)
                                                                         : static_cast<Sint64>(g.bytes.size());
  // A target before the start fails and leaves the position alone; one past the end is accepted,
  // and the next write fills the gap with zeros.
  if (base + offset < 0) return -1;
  g.at = static_cast<std::size_t>(base + offset);
  return static_cast<Sint64>(g.at);
}

std::size_t growingRead(SDL_RWops*, void*, std::size_t, std::size_t) { return 0; }

std::size_t growingWrite(SDL_RWops* rw, const void* data, std::size_t size, std::size_t count) {
  Growing& g = growing(rw);
  const std::size_t n = size * count;
  // Grows only as far as this write needs, so writing again after a seek back never shortens the
  // buffer.
  if (g.bytes.size() < g.at + n) g.bytes.resize(g.at + n);
  std::memcpy(g.bytes.data() + g.at, data, n);
  g.at += n;
  return count;
}

int growingClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

std::string writePng(const std::string& path, const std::vector<std::uint8_t>& rgb, int width, int height) {
  if (width <= 0 || height <= 0 || rgb.size() < static_cast<std::size_t>(width) * height * 3)
    return "there is no picture yet";
  // The surface borrows the pixels without copying them, so rgb must stay alive until it is freed.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgb.data()), width, height, 24,
                                                            width * 3, SDL_PIXELFORMAT_RGB24);
  if (!surface) return SDL_GetError();
  Growing png;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    SDL_FreeSurface(surface);
    return SDL_GetError();
  }
  rw->size = growingSize;
  rw->seek = growingSeek;
  rw->read = growingRead;
  rw->write = growingWrite;
  rw->close = growingClose;
  rw->hidden.unknown.data1 = &png;
  // The 1 hands the closing of the stream to SDL_image, which ends in growingClose, so rw must not
  // be used or freed afterwards.
  const int encoded = IMG_SavePNG_RW(surface, rw, 1);
  SDL_FreeSurface(surface);
  if (encoded != 0 || png.bytes.empty()) return std::string("cannot make the PNG: ") + IMG_GetError();

  std::string why;
  const int fd = openOutputFile(path, OutputMode::CREATE_NEW, why);
  // Leaves before the unlink below, which must run only for a file this call opened.
  if (fd < 0) return why;
  std::size_t done = 0;
  while (done < png.bytes.size() && why.empty()) {
    // write may take only part of the data, so done moves by what was taken. An interrupted call
    // is repeated, and a write of 0 bytes is reported as a full disk, which ends the loop.
    const ssize_t n = ::write(fd, png.bytes.data() + done, png.bytes.size() - done);
    if (n > 0) done += static_cast<std::size_t>(n);
    else if (n < 0 && errno == EINTR) continue;
    else why = n < 0 ? std::strerror(errno) : std::strerror(ENOSPC);
  }
  if (::close(fd) != 0 && why.empty() && errno != EINTR) why = std::strerror(errno);
  if (!why.empty()) ::unlink(path.c_str());  // no empty or cut-off picture left behind
  return why;
}

}  // namespace ink::platform
