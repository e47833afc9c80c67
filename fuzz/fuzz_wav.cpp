// Any bytes as a sound file: the loader's WAV check and the converter never crash or read past
// the end, what the check refuses it says why, and what the converter hands the mixer is whole
// frames within the decoded limit.
#include <sys/mman.h>
#include <unistd.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "PcmConvert.h"
#include "ink/ResourceManager.h"

namespace {

// The converter reads a path: one file in memory, rewritten for each input.
struct MemoryFile {
  int fd = memfd_create("fuzz-wav", 0);
  std::string path = "/proc/self/fd/" + std::to_string(fd);
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string why = ink::checkWav(bytes);
  if (!why.empty()) return 0;  // refused, with a reason
  static const MemoryFile file;
  if (file.fd < 0 || ftruncate(file.fd, 0) != 0 || pwrite(file.fd, data, size, 0) != static_cast<ssize_t>(size))
    std::abort();
  // The mixer's own shape, and the other ones a device may ask for.
  static const int shapes[][2] = {{22050, 2}, {44100, 1}, {8000, 2}};
  for (const auto& shape : shapes) {
    Uint32 out = 0;
    std::string refused;
    Uint8* samples = ink::platform::convertPcm16(file.path, shape[0], shape[1], out, refused);
    if (samples) {
      if (!refused.empty() || out == 0 || out % (2 * shape[1]) != 0 || out > ink::platform::kMaxDecodedBytes)
        std::abort();
      // Every sample handed over is readable (the sanitizer checks the whole block).
      volatile std::uint8_t sum = 0;
      for (Uint32 i = 0; i < out; ++i) sum += samples[i];
      SDL_free(samples);
    }
  }
  return 0;
}
