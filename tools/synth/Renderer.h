// Turns a parsed score into samples.
#pragma once

#include <cstdint>
#include <vector>

#include "Score.h"

namespace inksynth {

// Draws one note into `out` (added to what is there), starting at `at`. Samples past
// the end of `out` are dropped. `seed` feeds the noise wave.
void renderNote(const Score& score, const NoteEvent& note, std::uint32_t seed, std::vector<double>& out,
                std::int64_t at);

// All voices mixed, with echoes, before levelling. A looping score comes back exactly
// one loop long, with the tails that ring past its end wrapped onto its start; any
// other score is as long as its last sound.
std::vector<double> renderMix(const Score& score);

// The finished render: the mix brought to the score's loudness, peaks held at or
// below -1.5 dBFS, as 16-bit samples.
std::vector<std::int16_t> render(const Score& score);

}  // namespace inksynth
