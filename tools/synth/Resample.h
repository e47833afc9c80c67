// A change of sample rate that keeps the whole band: a long windowed sinc, so a file made at
// 22050 Hz keeps everything up to 11 kHz at 48 kHz. The browser's Opus copies are encoded from
// it, since the encoder's own resampler cuts the top kilohertz.
#pragma once

#include <vector>

namespace inksynth {

// `x` at `from` Hz, at `to` Hz. With `cyclic` the signal wraps round (a looping track), so the
// loop stays seamless; otherwise there is silence beyond both ends.
std::vector<double> resample(const std::vector<double>& x, int from, int to, bool cyclic);

}  // namespace inksynth
