#pragma once
// The portable generator of the C standard's example: the same values on every platform. The
// game's and the cosmetic sequences are two of these; a part that must disturb neither keeps
// a third of its own.
#include <cstdint>

namespace ink {

struct RandomSequence {
  std::uint32_t next = 1;
  int draw() {  // 0..32767
    next = next * 1103515245u + 12345u;
    return static_cast<int>((next / 65536u) % 32768u);
  }
};

}  // namespace ink
