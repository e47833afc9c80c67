#include "ink/Random.h"

namespace ink {
namespace {

// The portable generator of the C standard's example: the same values on every platform.
struct Lcg {
  std::uint32_t next = 1;
  int draw() {
    next = next * 1103515245u + 12345u;
    return static_cast<int>((next / 65536u) % 32768u);
  }
};

Lcg gameSequence;
Lcg cosmeticSequence;

}  // namespace

int rand() { return gameSequence.draw(); }
void srand(std::uint32_t seed) { gameSequence.next = seed; }
int cosmeticRand() { return cosmeticSequence.draw(); }
void cosmeticSrand(std::uint32_t seed) { cosmeticSequence.next = seed; }

}  // namespace ink
