#include "SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace ink::platform {
namespace {

constexpr int kSoundChannels = 16;  // sounds at once, besides the tracks
constexpr int kMixRate = 22050;     // the rate of every file in sounds/
SdlAudio* openDevice = nullptr;     // for the window's mute key

std::uint32_t le32(const std::string& b, std::size_t at) {
  return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8 |
         static_cast<std::uint8_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}
std::uint16_t le16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8);
}

// 16-bit PCM (any rate, one or two channels) converted to the device's 16-bit format, by
// linear interpolation when the rates differ: SDL's own resampler took some 60 ms per music
// track, most of a second of start-up. Null for anything else, which SDL_mixer converts itself.
Uint8* convertPcm16(const std::string& path, int rate, int channels, Uint32& bytesOut) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return nullptr;
  std::string b(static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg())), '\0');
  in.seekg(0);
  if (!in.read(b.data(), static_cast<std::streamsize>(b.size()))) return nullptr;
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return nullptr;
  int srcRate = 0, srcChannels = 0;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::uint32_t size = le32(b, at + 4);
    const std::size_t body = at + 8;
    if (size > b.size() - body) return nullptr;
    if (b.compare(at, 4, "fmt ") == 0) {
      if (size < 16 || le16(b, body) != 1 || le16(b, body + 14) != 16) return nullptr;
      srcChannels = le16(b, body + 2);
      srcRate = static_cast<int>(le32(b, body + 4));
      if (srcChannels < 1 || srcChannels > 2 || srcRate < 4000) return nullptr;
    } else if (b.compare(at, 4, "data") == 0) {
      if (!srcRate) return nullptr;
      const std::size_t frames = size / (2u * srcChannels);
      const std::size_t outFrames = frames * static_cast<std::uint64_t>(rate) / srcRate;
      if (frames == 0 || outFrames == 0) return nullptr;
      // The source as stereo (or mono) 16-bit values, one more frame at the end to interpolate to.
      std::vector<std::int16_t> src((frames + 1) * channels);
      for (std::size_t f = 0; f <= frames; ++f) {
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
      std::uint64_t pos = 0;
      for (std::size_t i = 0; i < outFrames; ++i, pos += step) {
        const std::size_t f = std::min<std::size_t>(pos >> 16, frames - 1);
        const int t = static_cast<int>(pos & 0xFFFF);
        for (int ch = 0; ch < channels; ++ch) {
          const std::int64_t v = src[f * channels + ch], w = src[(f + 1) * channels + ch];
          out[i * channels + ch] = static_cast<std::int16_t>(v + (((w - v) * t) >> 16));
        }
      }
      bytesOut = static_cast<Uint32>(outFrames * channels * sizeof(std::int16_t));
      return reinterpret_cast<Uint8*>(out);
    }
    at = body + size + (size & 1);
  }
  return nullptr;
}

}  // namespace

int SdlAudio::open(std::string& error) {
  close();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return -1;
  }
  // The game's sounds are all rendered at 22050 Hz: mixing at their rate plays them as they
  // are and needs no resampling at start-up (the sound server converts for the card).
  if (Mix_OpenAudio(kMixRate, AUDIO_S16SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    return -1;
  }
  Mix_AllocateChannels(kSoundChannels);
  Mix_ReserveChannels(0);
  open_ = true;
  openDevice = this;
  applyVolume();
  return 0;
}

int SdlAudio::load(const std::string& path, bool music, std::string& error) {
  if (!open_) {
    error = "no sound device";
    return -1;
  }
  Clip clip;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Uint32 bytes = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) && format == AUDIO_S16SYS && SDL_BYTEORDER == SDL_LIL_ENDIAN &&
      (channels == 1 || channels == 2))
    clip.samples = convertPcm16(path, rate, channels, bytes);
  Mix_Chunk* chunk = clip.samples ? Mix_QuickLoad_RAW(clip.samples, bytes) : Mix_LoadWAV(path.c_str());
  if (!chunk) {
    error = Mix_GetError();
    SDL_free(clip.samples);
    return -1;
  }
  clip.chunk = chunk;
  if (music) {
    // Channels 0..tracks-1 are the tracks'; sounds take the free ones after them.
    clip.channel = tracks_++;
    Mix_AllocateChannels(tracks_ + kSoundChannels);
    Mix_ReserveChannels(tracks_);
  }
  clips_.push_back(clip);
  return static_cast<int>(clips_.size()) - 1;
}

void SdlAudio::play(int handle, bool loop) {
  if (!open_ || handle < 0 || handle >= static_cast<int>(clips_.size())) return;
  const Clip& clip = clips_[handle];
  // A sound finding every channel busy is simply not heard.
  Mix_PlayChannel(clip.channel, clip.chunk, loop ? -1 : 0);
}

void SdlAudio::stop(int handle) {
  if (!open_ || handle < 0 || handle >= static_cast<int>(clips_.size())) return;
  const Clip& clip = clips_[handle];
  if (clip.channel >= 0) {
    if (Mix_Playing(clip.channel) && Mix_GetChunk(clip.channel) == clip.chunk) Mix_HaltChannel(clip.channel);
    return;
  }
  for (int ch = tracks_; ch < Mix_AllocateChannels(-1); ++ch)
    if (Mix_Playing(ch) && Mix_GetChunk(ch) == clip.chunk) Mix_HaltChannel(ch);
}

bool SdlAudio::isPlaying(int handle) const {
  if (!open_ || handle < 0 || handle >= static_cast<int>(clips_.size())) return false;
  for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
    if (Mix_Playing(ch) && Mix_GetChunk(ch) == clips_[handle].chunk) return true;
  return false;
}

int SdlAudio::channelOf(int handle) const {
  return handle >= 0 && handle < static_cast<int>(clips_.size()) ? clips_[handle].channel : -1;
}

void SdlAudio::setVolume(int percent) {
  volume_ = std::clamp(percent, 0, 100);
  applyVolume();
}

void SdlAudio::setMuted(bool muted) {
  muted_ = muted;
  applyVolume();
}

void SdlAudio::applyVolume() {
  if (open_) Mix_MasterVolume(muted_ ? 0 : volume_ * MIX_MAX_VOLUME / 100);
}

void SdlAudio::close() {
  if (openDevice == this) openDevice = nullptr;
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (Clip& clip : clips_) {
    Mix_FreeChunk(clip.chunk);
    SDL_free(clip.samples);
  }
  clips_.clear();
  tracks_ = 0;
  Mix_CloseAudio();
  Mix_Quit();
  open_ = false;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool toggleOpenAudioMute(bool& nowMuted) {
  if (!openDevice) return false;
  openDevice->setMuted(!openDevice->muted());
  nowMuted = openDevice->muted();
  return true;
}

}  // namespace ink::platform

namespace ink {
std::unique_ptr<AudioBackend> createDeviceAudio() { return std::make_unique<platform::SdlAudio>(); }
}  // namespace ink
