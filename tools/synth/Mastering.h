// Level and peak control applied to a finished mix.
#pragma once

#include <cstdint>
#include <vector>

namespace inksynth {

// The limiter's ceiling: 0.5 dB of room under the -1 dBFS the game's files promise.
inline constexpr double kCeilingDb = -1.5;

double rmsOf(const std::vector<double>& x);
double peakOf(const std::vector<double>& x);
double toDb(double amplitude);  // -inf for 0
double fromDb(double db);

// Holds every sample at or below `ceiling` by turning the gain down shortly before a
// peak (2 ms) and letting it recover over about 60 ms. With `cyclic` the gain runs
// round the end back into the start, so a loop stays seamless.
void limit(std::vector<double>& x, double ceiling, bool cyclic);

// Scales to an RMS of `targetDb` dBFS (with `lufs`, to an integrated loudness of `targetDb`
// LUFS), then limits; the gain is refined so the limited result lands on the target.
void master(std::vector<double>& x, double targetDb, bool cyclic, bool lufs = false);

// Rounds to 16-bit samples.
std::vector<std::int16_t> quantize(const std::vector<double>& x);

}  // namespace inksynth
