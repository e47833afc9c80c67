// The sound loader's own WAV conversion: the samples it hands the mixer keep the file's sound
// (same values, same pitch, same length) and a broken file is refused, not read past its end.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "PcmConvert.h"

namespace ink::platform {
namespace {

using Samples = std::vector<std::int16_t>;

void put16(std::string& b, unsigned v) {
  b += static_cast<char>(v & 0xFF);
  b += static_cast<char>(v >> 8 & 0xFF);
}
void put32(std::string& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}
std::string chunk(const char* id, const std::string& body) {
  std::string b(id, 4);
  put32(b, static_cast<std::uint32_t>(body.size()));
  return b + body + (body.size() % 2 ? std::string(1, '\0') : "");
}
std::string fmtChunk(int rate, int channels, int format = 1, int bits = 16) {
  std::string f;
  put16(f, format);
  put16(f, channels);
  put32(f, rate);
  put32(f, rate * channels * bits / 8);
  put16(f, channels * bits / 8);
  put16(f, bits);
  return chunk("fmt ", f);
}
std::string pcm(const Samples& samples) {
  std::string d;
  for (std::int16_t s : samples) put16(d, static_cast<std::uint16_t>(s));
  return d;
}
std::string riff(const std::string& chunks) {
  std::string b = "RIFF";
  put32(b, static_cast<std::uint32_t>(4 + chunks.size()));
  return b + "WAVE" + chunks;
}
// A plain 16-bit PCM file of interleaved samples.
std::string wav(int rate, int channels, const Samples& samples) {
  return riff(fmtChunk(rate, channels) + chunk("data", pcm(samples)));
}

// Converts the file's bytes (none: no file at all) through a scratch file of this process
// alone, since ctest runs the tests side by side in one folder. Nothing when refused.
std::optional<Samples> convert(const std::optional<std::string>& bytes, int rate, int channels) {
  const std::string path = "pcm-" + std::to_string(::getpid()) + ".wav";
  if (bytes) std::ofstream(path, std::ios::binary).write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
  Uint32 size = 0;
  std::string refused;
  Uint8* raw = convertPcm16(path, rate, channels, size, refused);
  std::remove(path.c_str());
  if (!raw) return std::nullopt;
  Samples out(size / 2);
  std::copy_n(reinterpret_cast<const std::int16_t*>(raw), out.size(), out.begin());
  SDL_free(raw);
  EXPECT_EQ(size % (2 * channels), 0u) << "whole frames only";
  return out;
}

// One channel of interleaved samples.
Samples channel(const Samples& s, int channels, int ch) {
  Samples out;
  for (std::size_t i = ch; i < s.size(); i += channels) out.push_back(s[i]);
  return out;
}
int zeroCrossings(const Samples& s) {
  int n = 0;
  for (std::size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n;
}
// A tone of `frames` frames, channel c at hz[c]; loudness past 1 clips at full scale.
Samples tone(int rate, int channels, int frames, const std::vector<double>& hz, double loudness) {
  Samples s;
  for (int f = 0; f < frames; ++f)
    for (int ch = 0; ch < channels; ++ch) {
      const double v = loudness * 32768 * std::sin(2 * std::numbers::pi * hz[ch] * f / rate + 0.3);
      s.push_back(static_cast<std::int16_t>(std::clamp(std::lround(v), -32768L, 32767L)));
    }
  return s;
}

TEST(PcmConvert, SameRateKeepsTheSamplesAndReshapesTheChannels) {
  struct Case {
    const char* name;
    int fromChannels;
    Samples in;
    int toChannels;
    Samples want;
  };
  // clang-format off
  const Case cases[] = {
      {"mono as is", 1, {0, 1, -1, 32767, -32768, 1234}, 1, {0, 1, -1, 32767, -32768, 1234}},
      {"stereo as is", 2, {1, -1, 32767, -32768, 100, 200}, 2, {1, -1, 32767, -32768, 100, 200}},
      {"mono to stereo duplicates", 1, {5, -7, 32767, -32768}, 2, {5, 5, -7, -7, 32767, 32767, -32768, -32768}},
      // The mean of the two, rounded toward zero, without overflowing at full scale.
      {"stereo to mono averages", 2, {100, 300, 32767, 32767, -32768, -32768, 32767, -32768, -3, 0, 3, 0}, 1,
       {200, 32767, -32768, 0, -1, 1}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto out = convert(wav(22050, c.fromChannels, c.in), 22050, c.toChannels);
    ASSERT_TRUE(out);
    EXPECT_EQ(*out, c.want);
  }
}

TEST(PcmConvert, ResamplingKeepsPitchLengthAndChannels) {
  struct Case {
    int fromRate, fromChannels, toRate, toChannels;
  };
  // clang-format off
  const Case cases[] = {
      {22050, 1, 44100, 1}, {44100, 1, 22050, 1}, {22050, 2, 44100, 2}, {44100, 2, 22050, 2},
      {22050, 1, 48000, 2}, {48000, 2, 22050, 1}, {32000, 2, 44100, 2}, {44100, 1, 11025, 1},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fromRate) + "x" + std::to_string(c.fromChannels) + " to " + std::to_string(c.toRate) +
                 "x" + std::to_string(c.toChannels));
    // Half a second; a different tone on each side when both are stereo, to keep them apart.
    const bool apart = c.fromChannels == 2 && c.toChannels == 2;
    const std::vector<double> hz = apart ? std::vector{441.0, 660.0} : std::vector{441.0, 441.0};
    const int frames = c.fromRate / 2;
    const Samples in = tone(c.fromRate, c.fromChannels, frames, hz, 0.5);
    const auto out = convert(wav(c.fromRate, c.fromChannels, in), c.toRate, c.toChannels);
    ASSERT_TRUE(out);
    const double wantFrames = static_cast<double>(frames) * c.toRate / c.fromRate;
    EXPECT_LE(std::abs(static_cast<double>(out->size() / c.toChannels) - wantFrames), 1.0);
    for (int ch = 0; ch < c.toChannels; ++ch) {
      const Samples src = channel(in, c.fromChannels, std::min(ch, c.fromChannels - 1));
      const Samples dst = channel(*out, c.toChannels, ch);
      EXPECT_NEAR(zeroCrossings(dst), zeroCrossings(src), 1) << "channel " << ch;
      // At a whole ratio the instants both share hold the same sample: nothing slid by a frame.
      for (std::size_t i = 0; c.toRate % c.fromRate == 0 && i < src.size(); ++i)
        ASSERT_EQ(dst[i * (c.toRate / c.fromRate)], src[i]) << "channel " << ch << " frame " << i;
      for (std::size_t i = 0; c.fromRate % c.toRate == 0 && i < dst.size(); ++i)
        ASSERT_EQ(dst[i], src[i * (c.fromRate / c.toRate)]) << "channel " << ch << " frame " << i;
    }
  }
}

TEST(PcmConvert, FullScaleSwingsNeitherOverflowNorWrap) {
  const int rates[][2] = {{22050, 44100}, {22050, 48000}, {32000, 44100}, {44100, 22050}, {48000, 22050}};
  // A sine pushed past full scale, sitting at +32767 and -32768, and a square leaping straight
  // from one to the other: the widest step interpolation ever takes.
  Samples square;
  for (int f = 0; f < 2000; ++f) square.push_back(f / 16 % 2 ? -32768 : 32767);
  for (auto [from, to] : rates) {
    const Samples sine = tone(from, 1, from / 10, {100.0}, 1.05);
    for (const auto& [name, in] : {std::pair{"sine", sine}, {"square", square}}) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(from) + " to " + std::to_string(to));
      const auto out = convert(wav(from, 1, in), to, 1);
      ASSERT_TRUE(out);
      ASSERT_TRUE(std::count(in.begin(), in.end(), 32767) && std::count(in.begin(), in.end(), -32768))
          << "the wave reaches both ends";
      for (std::size_t i = 0; i < out->size(); ++i) {
        // Between the source samples around its instant (a frame of slack for rounding).
        const auto at = static_cast<std::size_t>(static_cast<double>(i) * from / to);
        const auto lo = in.begin() + static_cast<std::ptrdiff_t>(at ? at - 1 : 0);
        const auto hi = in.begin() + static_cast<std::ptrdiff_t>(std::min(at + 3, in.size()));
        const auto [mn, mx] = std::minmax_element(lo, hi);
        ASSERT_TRUE((*out)[i] >= *mn && (*out)[i] <= *mx) << "sample " << i << " is " << (*out)[i];
        // A smooth wave, or a square taken in steps shorter than its frames, never jumps
        // between the two ends at once: such a jump is a wrap.
        const bool smooth = std::string(name) == "sine" || to > from;
        if (smooth && i > 0 && std::abs((*out)[i - 1]) >= 30000 && std::abs((*out)[i]) >= 30000) {
          ASSERT_EQ((*out)[i - 1] < 0, (*out)[i] < 0) << "samples " << i - 1 << " and " << i;
        }
      }
    }
  }
}

TEST(PcmConvert, AnythingButWholeSixteenBitPcmIsLeftToTheMixer) {
  const Samples some = tone(22050, 2, 100, {441.0, 660.0}, 0.5);
  const std::string good = wav(22050, 2, some);
  struct Case {
    const char* name;
    std::optional<std::string> bytes;
    bool converts;
  };
  // clang-format off
  const Case cases[] = {
      {"no file", std::nullopt, false},
      {"empty file", "", false},
      {"not a RIFF file", "RIFX" + good.substr(4), false},
      {"cut in the header", good.substr(0, 20), false},
      {"cut in the data", good.substr(0, good.size() - 7), false},
      {"empty data chunk", riff(fmtChunk(22050, 2) + chunk("data", "")), false},
      {"data shorter than a frame", riff(fmtChunk(22050, 2) + chunk("data", pcm({1}))), false},
      {"no data chunk", riff(fmtChunk(22050, 2)), false},
      {"data before its format", riff(chunk("data", pcm(some)) + fmtChunk(22050, 2)), false},
      {"a chunk claiming 4 GB", riff(fmtChunk(22050, 2) + "data\xff\xff\xff\xff" + pcm(some)), false},
      {"8-bit", riff(fmtChunk(22050, 2, 1, 8) + chunk("data", pcm(some))), false},
      {"float", riff(fmtChunk(22050, 2, 3, 32) + chunk("data", pcm(some))), false},
      {"three channels", riff(fmtChunk(22050, 3) + chunk("data", pcm(some))), false},
      {"rate too low", wav(1000, 2, some), false},
      {"too short to last a frame at the new rate", wav(48000, 1, {1000}), false},
      // Files that are well-formed though not of the plainest shape still convert.
      {"odd-sized chunk before the format, with its pad byte",
       riff(chunk("LIST", "abc") + fmtChunk(22050, 2) + chunk("data", pcm(some))), true},
      {"odd byte at the end of the data", riff(fmtChunk(22050, 2) + chunk("data", pcm(some) + "x")), true},
      {"bytes after the data", good + "junk", true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto out = convert(c.bytes, 22050, 2);
    ASSERT_EQ(out.has_value(), c.converts);
    if (out) {
      EXPECT_EQ(*out, some);
    }
  }
}

// A file inside the loader's size limit may still grow past it once converted (the mixer plays
// 22,050 Hz stereo): bounded on what it would become, in every encoding, since SDL would
// otherwise convert what is refused here. Just under the limit still converts.
TEST(PcmConvert, RefusesASoundThatWouldGrowPastTheLimitOnceConverted) {
  const std::uint64_t limitFrames = kMaxDecodedBytes / 4;  // stereo 16-bit at 22,050 Hz
  struct Case {
    const char* name;
    int rate, channels, format, bits;
    std::uint64_t frames;
    bool refused;
  };
  // clang-format off
  const Case cases[] = {
      {"4 kHz mono, 6 MB of file", 4000, 1, 1, 16, limitFrames * 4000 / 22050 + 4000, true},
      {"8-bit 4 kHz mono", 4000, 1, 1, 8, limitFrames * 4000 / 22050 + 4000, true},
      {"float 4 kHz mono", 4000, 1, 3, 32, limitFrames * 4000 / 22050 + 4000, true},
      {"22,050 Hz stereo just under the limit", 22050, 2, 1, 16, limitFrames - 16, false},
  };
  // clang-format on
  const std::string path = "pcm-big-" + std::to_string(::getpid()) + ".wav";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::uint64_t dataBytes = c.frames * c.channels * c.bits / 8;
    std::string head = "RIFF";
    put32(head, static_cast<std::uint32_t>(36 + dataBytes));
    head += "WAVE" + fmtChunk(c.rate, c.channels, c.format, c.bits) + "data";
    put32(head, static_cast<std::uint32_t>(dataBytes));
    {
      std::ofstream out(path, std::ios::binary);
      out.write(head.data(), static_cast<std::streamsize>(head.size()));
    }
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(head.size() + dataBytes)), 0);  // silence, as a hole
    Uint32 size = 0;
    std::string refused;
    Uint8* raw = convertPcm16(path, 22050, 2, size, refused);
    if (c.refused) {
      EXPECT_EQ(raw, nullptr);
      EXPECT_NE(refused.find("MB limit for one sound"), std::string::npos) << refused;
    } else {
      EXPECT_TRUE(refused.empty()) << refused;
      EXPECT_NE(raw, nullptr);
      EXPECT_LE(size, kMaxDecodedBytes);
    }
    SDL_free(raw);
  }
  std::remove(path.c_str());
}

}  // namespace
}  // namespace ink::platform
