// Loudness as a listener hears it (EBU R128 / ITU-R BS.1770): K-weighted, gated, in LUFS; and
// the true peak, the highest point of the waveform between samples too.
#pragma once

#include <vector>

namespace inksynth {

// Integrated loudness of a mono signal at `rate` Hz, in LUFS, as heard from one speaker;
// played on two speakers at once it measures 3.01 LU more. The 400 ms blocks are gated at
// -70 LUFS and 10 LU under their mean; a sound shorter than a block is measured over its whole
// length. -inf for silence.
double integratedLufs(const std::vector<double>& x, int rate);
// The same over the samples [from, to) only, ungated: the loudness of one stretch of a mix.
double stretchLufs(const std::vector<double>& x, int rate, std::size_t from, std::size_t to);
// The K-weighted signal (the two filters of the standard, designed for `rate`).
std::vector<double> kWeighted(const std::vector<double>& x, int rate);
// The true peak in dBTP: the signal four times oversampled, its loudest point.
double truePeakDb(const std::vector<double>& x);

}  // namespace inksynth
