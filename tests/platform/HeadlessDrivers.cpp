// Every platform test runs without a display or a sound card: SDL's offscreen video with the
// software renderer, and its dummy audio. Set before main so that running the program by hand
// behaves as under CTest; a value already in the environment wins.
#include <cstdlib>

namespace {

struct HeadlessDrivers {
  HeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
} headlessDrivers;

}  // namespace
