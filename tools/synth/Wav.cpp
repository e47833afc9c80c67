/*
 * Converts between 16-bit samples and the bytes of a RIFF/WAVE file. The small put and get helpers
 * fix the byte order as low byte first, whatever the host uses. Encoding builds the complete file
 * in memory and writing sends that buffer out in one call. Reading also loads the whole file, then
 * walks its chunks, and needs the format chunk to come before the samples.
 */
#include "Wav.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace inksynth {

namespace {

// Low byte first: 44100 (0xAC44) is appended as 44 AC 00 00.
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void putTag(std::vector<std::uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// The caller must ensure four readable bytes at p. Each byte is widened to unsigned before
// shifting, so a top byte of 128 or more never reaches the sign bit of an int.
std::uint32_t get32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

}  // namespace

std::vector<std::uint8_t> encodeWav(const std::vector<std::int16_t>& samples, int sampleRate) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> b;
  b.reserve(44 + dataBytes);
  putTag(b, "RIFF");
  // Counts everything after the first 8 bytes: three samples give 6 data bytes, 42 here and a
  // 50-byte file.
  put32(b, 36 + dataBytes);
  putTag(b, "WAVE");
  putTag(b, "fmt ");
  put32(b, 16);
  put16(b, 1);  // PCM
  put16(b, 1);  // mono
  put32(b, static_cast<std::uint32_t>(sampleRate));
  put32(b, static_cast<std::uint32_t>(sampleRate) * 2);
  put16(b, 2);   // bytes per frame
  put16(b, 16);  // bits per sample
  putTag(b, "data");
  put32(b, dataBytes);
  for (std::int16_t s : samples) put16(b, static_cast<std::uint16_t>(s));
  return b;
}

bool writeWav(const std::string& path, const std::vector<std::int16_t>& samples, int sampleRate) {
  std::vector<std::uint8_t> bytes = encodeWav(samples, sampleRate);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// On failure `out` may already hold the channels and rate from the format chunk; on success
// `error` is left untouched.
bool readWav(const std::string& path, WavData& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open";
    return false;
  }
  std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The length test must come first: it keeps both comparisons inside the buffer and the
  // subtraction of 8 below from wrapping.
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  if (get32(b.data() + 4) != b.size() - 8) {
    error = "RIFF size does not match the file size";
    return false;
  }
  bool haveFormat = false;
  size_t pos = 12;
  while (pos + 8 <= b.size()) {
    const std::uint8_t* chunk = b.data() + pos;
    std::uint32_t size = get32(chunk + 4);
    if (pos + 8 + size > b.size()) {
      error = "chunk runs past the end of the file";
      return false;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // Offsets include the 8-byte chunk header, so a size of at least 16 covers every field read
      // here, up to byte 23.
      if (size < 16 || get16(chunk + 8) != 1 || get16(chunk + 22) != 16) {
        error = "not 16-bit PCM";
        return false;
      }
      out.channels = get16(chunk + 10);
      out.sampleRate = static_cast<int>(get32(chunk + 12));
      // Both fields are derivable, so they must agree: mono at 48000 Hz needs 2 and 96000.
      if (get16(chunk + 20) != out.channels * 2 ||
          get32(chunk + 16) != static_cast<std::uint32_t>(out.sampleRate) * out.channels * 2) {
        error = "inconsistent block align or byte rate";
        return false;
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) {
        error = "data before fmt";
        return false;
      }
      if (size % (2u * static_cast<unsigned>(out.channels)) != 0) {
        error = "data size is not a whole number of frames";
        return false;
      }
      out.samples.resize(size / 2);
      for (size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = static_cast<std::int16_t>(get16(chunk + 8 + 2 * i));
      // Chunks after the first data chunk are not examined.
      return true;
    }
    // Chunks start on even offsets, so an odd size is followed by a pad byte: size 5 advances by
    // 14.
    pos += 8 + size + (size & 1);
  }
  error = "no data chunk";
  return false;
}

}  // namespace inksynth
