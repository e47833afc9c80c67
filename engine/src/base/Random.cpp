/*
 * Keeps two generator states apart, so cosmetic draws leave the game's sequence unchanged; passing
 * a saved randState() to srand() resumes the game's draws.
 */
#include "ink/Random.h"

#include "RandomSequence.h"

namespace ink {
namespace {

RandomSequence gameSequence;
RandomSequence cosmeticSequence;

}  // namespace

int rand() { return gameSequence.draw(); }
void srand(std::uint32_t seed) { gameSequence.next = seed; }
std::uint32_t randState() { return static_cast<std::uint32_t>(gameSequence.next); }
int cosmeticRand() { return cosmeticSequence.draw(); }
void cosmeticSrand(std::uint32_t seed) { cosmeticSequence.next = seed; }

}  // namespace ink
