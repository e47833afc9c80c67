/*
 * Turns the bytes of a WAV file into interleaved 16-bit samples at a requested rate and channel
 * count. The path version reads the whole file and hands its bytes to the other one, which walks
 * the RIFF chunks from front to back: "fmt " records the rate, channels and frame size, and the
 * first "data" chunk uses them to return a result or null. The limit is tested on the input size
 * first and on the converted size before any sample buffer is allocated. bytesOut is set only on
 * success.
 */
#include "PcmConvert.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "base/LittleEndian.h"

namespace ink::platform {

Uint8* convertPcm16(const std::string& path, int rate, int channels, Uint32& bytesOut, std::string& refused) {
  refused.clear();
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in || rate <= 0) return nullptr;
  // The stream was opened at its end, so tellg is the size; its failure value of -1 becomes 0, and
  // an empty input is then turned down by the RIFF check.
  const std::streamoff fileBytes = std::max<std::streamoff>(0, in.tellg());
  if (static_cast<std::uint64_t>(fileBytes) > kMaxDecodedBytes) {
    refused = "file too large (" + std::to_string(fileBytes) + " bytes)";
    return nullptr;
  }
  std::string b(static_cast<std::size_t>(fileBytes), '\0');
  in.seekg(0);
  if (!in.read(b.data(), static_cast<std::streamsize>(b.size()))) return nullptr;
  return convertPcm16Data(b, rate, channels, bytesOut, refused);
}

Uint8* convertPcm16Data(const std::string& b, int rate, int channels, Uint32& bytesOut, std::string& refused) {
  refused.clear();
  if (rate <= 0) return nullptr;
  if (b.size() > kMaxDecodedBytes) {
    refused = "file too large (" + std::to_string(b.size()) + " bytes)";
    return nullptr;
  }
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return nullptr;
  int srcRate = 0, srcChannels = 0, frameBytes = 0;
  bool ours = false;  // 16-bit PCM of one or two channels: converted here
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::uint32_t size = le32(b, at + 4);
    const std::size_t body = at + 8;
    // The loop condition keeps body within the string, so this subtraction cannot wrap; a chunk
    // that claims more bytes than are left ends the attempt.
    if (size > b.size() - body) return nullptr;
    if (b.compare(at, 4, "fmt ") == 0) {
      if (size < 16) return nullptr;
      srcChannels = le16(b, body + 2);
      srcRate = static_cast<int>(std::min<std::uint32_t>(le32(b, body + 4), 1u << 30));
      ours = le16(b, body) == 1 && le16(b, body + 14) == 16 && srcChannels >= 1 && srcChannels <= 2 && srcRate >= 4000;
      // One sample of every channel; for other encodings the block the file declares.
      frameBytes = ours ? 2 * srcChannels : le16(b, body + 12);
    } else if (b.compare(at, 4, "data") == 0) {
      // Zero here means that no usable "fmt " chunk came before the samples.
      if (srcRate <= 0 || frameBytes <= 0) return nullptr;
      const std::uint64_t frames = size / static_cast<std::uint64_t>(frameBytes);
      // 64 bits hold the product. Going from 44100 Hz to 22050, 1000 frames become 500.
      const std::uint64_t outFrames = frames * static_cast<std::uint64_t>(rate) / static_cast<std::uint64_t>(srcRate);
      // Any encoding ends up as the mixer's 16-bit samples, here or in SDL: bound that first.
      const std::uint64_t outBytes = outFrames * static_cast<std::uint64_t>(channels) * sizeof(std::int16_t);
      if (outBytes > kMaxDecodedBytes) {
        refused = "the sound would take " + std::to_string(outBytes >> 20) + " MB once converted to " +
                  std::to_string(rate) + " Hz, over the " + std::to_string(kMaxDecodedBytes >> 20) +
                  " MB limit for one sound";
        return nullptr;
      }
      // Comes after the limit check, so that an oversized sound in another encoding is refused too
      // and not passed on to SDL.
      if (!ours || frames == 0 || outFrames == 0) return nullptr;
      if (srcRate == rate && srcChannels == channels) {
        // Already the device's format (every file in sounds/ is): the samples as they are.
        const std::size_t outSize = static_cast<std::size_t>(frames) * 2u * static_cast<std::size_t>(channels);
        auto* same = static_cast<Uint8*>(SDL_malloc(outSize));
        if (!same) return nullptr;
        std::memcpy(same, b.data() + body, outSize);
        bytesOut = static_cast<Uint32>(outSize);
        return same;
      }
      // The source as stereo (or mono) 16-bit values, one more frame at the end to interpolate to.
      std::vector<std::int16_t> src((frames + 1) * channels);
      for (std::size_t f = 0; f <= frames; ++f) {
        // The extra frame repeats the last one: with 3 frames, f = 3 reads frame 2 again.
        const std::size_t g = std::min(f, frames - 1);
        const char* p = b.data() + body + 2 * g * srcChannels;
        auto read = [&](int ch) {
          std::int16_t v;
          std::memcpy(&v, p + 2 * ch, 2);
          return v;
        };
        if (channels == srcChannels) {
          for (int ch = 0; ch < channels; ++ch) src[f * channels + ch] = read(ch);
        } else if (channels == 2) {
          src[f * 2] = src[f * 2 + 1] = read(0);
        } else {
          src[f] = static_cast<std::int16_t>((read(0) + read(1)) / 2);
        }
      }
      auto* out = static_cast<std::int16_t*>(SDL_malloc(outFrames * channels * sizeof(std::int16_t)));
      if (!out) return nullptr;
      // Fixed-point steps through the source: 16 bits of fraction.
      const std::uint64_t step = (static_cast<std::uint64_t>(srcRate) << 16) / static_cast<std::uint64_t>(rate);
      // A source at 11025 Hz converted to 22050 has a step of 32768, half a source frame per
      // output frame.
      std::uint64_t pos = 0;
      for (std::size_t i = 0; i < outFrames; ++i, pos += step) {
        const std::size_t f = std::min<std::size_t>(pos >> 16, frames - 1);
        const int t = static_cast<int>(pos & 0xFFFF);
        for (int ch = 0; ch < channels; ++ch) {
          const std::int64_t v = src[f * channels + ch], w = src[(f + 1) * channels + ch];
          // With v = 100, w = 200 and t = 32768 the result is 150. The product needs 64 bits,
          // because a difference of 65535 times the fraction can overflow 32.
          out[i * channels + ch] = static_cast<std::int16_t>(v + (((w - v) * t) >> 16));
        }
      }
      bytesOut = static_cast<Uint32>(outFrames * channels * sizeof(std::int16_t));
      return reinterpret_cast<Uint8*>(out);
    }
    // RIFF pads odd chunks to an even length: a size of 5 moves on by 6.
    at = body + size + (size & 1);
  }
  return nullptr;
}

}  // namespace ink::platform
