// 16-bit PCM WAV files, mono, at the synthesizer's sample rate.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace inksynth {

// The bytes of a complete WAV file holding `samples`.
std::vector<std::uint8_t> encodeWav(const std::vector<std::int16_t>& samples, int sampleRate);

// Writes the file; false if it cannot be written.
bool writeWav(const std::string& path, const std::vector<std::int16_t>& samples, int sampleRate);

// What readWav found in a 16-bit PCM file.
struct WavData {
  int sampleRate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;  // interleaved when there are several channels
};

// Reads a 16-bit PCM WAV file; false (and `error` set) for anything else.
bool readWav(const std::string& path, WavData& out, std::string& error);

}  // namespace inksynth
