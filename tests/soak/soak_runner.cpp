// The monkey from the command line, for long runs:
//   soak_runner [--seed N] [--seeds K] [--frames N] [--record DIR] [--particles off] [--devices] [--digest]
//               [--stuck-steps N]
// plays K seeds from N on (N frames each), prints one summary line per seed and exits 1 at the
// first seed whose checks fail (its input is kept in DIR when given). --devices plays through
// the SDL window and audio backends (offscreen video, dummy audio); --digest adds a digest of
// every frame's world to each line, to compare builds; --stuck-steps changes the soft-lock limit
// (5,455 steps), e.g. to try the failure path.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Monkey.h"

int main(int argc, char** argv) {
  soak::MonkeyOptions opt;
  int seeds = 1;
  for (int i = 1; i < argc; ++i) {
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "soak_runner: %s needs a value\n", argv[i]);
        std::exit(2);
      }
      return argv[++i];
    };
    if (!std::strcmp(argv[i], "--seed")) opt.seed = static_cast<std::uint32_t>(std::atol(value()));
    else if (!std::strcmp(argv[i], "--seeds")) seeds = std::atoi(value());
    else if (!std::strcmp(argv[i], "--frames")) opt.frames = std::atol(value());
    else if (!std::strcmp(argv[i], "--record")) opt.recordDir = value();
    else if (!std::strcmp(argv[i], "--particles")) opt.particles = std::strcmp(value(), "off") != 0;
    else if (!std::strcmp(argv[i], "--devices")) opt.devices = true;
    else if (!std::strcmp(argv[i], "--digest")) opt.digest = true;
    else if (!std::strcmp(argv[i], "--stuck-steps")) opt.stuckSteps = std::atoi(value());
    else {
      std::fprintf(stderr, "usage: soak_runner [--seed N] [--seeds K] [--frames N] [--record DIR] [--particles off] "
                           "[--devices] [--digest] [--stuck-steps N]\n");
      return 2;
    }
  }
  const std::uint32_t first = opt.seed;
  for (int k = 0; k < seeds; ++k) {
    opt.seed = first + static_cast<std::uint32_t>(k);
    soak::MonkeyReport r = soak::Monkey(opt).run();
    std::printf("seed %u: %s\n", opt.seed, r.summary().c_str());
    std::fflush(stdout);
    if (!r.ok()) return 1;
  }
  return 0;
}
