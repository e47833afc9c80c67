#pragma once
// The game's random numbers: a portable generator with values 0 to 32767, so that the same
// seed gives the same run on every platform. Cosmetic effects draw from a separate one.
#include <cstdint>

namespace ink {

inline constexpr int RANDOM_MAX = 32767;

int rand();                      // 0..32767, for game rules
void srand(std::uint32_t seed);  // restarts the game's sequence
std::uint32_t randState();       // where the sequence stands: srand(randState()) goes on the same
int cosmeticRand();              // 0..32767, for looks only (particles, splash)
void cosmeticSrand(std::uint32_t seed);

}  // namespace ink
