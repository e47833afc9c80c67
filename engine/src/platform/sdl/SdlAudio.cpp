#include "SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>

#include "Limiter.h"
#include "PcmConvert.h"
#include "ink/LogManager.h"

namespace ink::platform {
namespace {

constexpr int kSoundChannels = 16;  // sounds at once, besides the tracks
constexpr int kMixRate = 22050;     // the rate of every file in sounds/
constexpr int kMixChannels = 1;     // and their channels
// Every channel is mixed 18 dB down, so eight full-scale sounds at once still sum without
// clipping; the limiter brings the sum back up and keeps it at or under -1 dBFS.
constexpr int kHeadroom = 8;
constexpr int kDuckedVolume = MIX_MAX_VOLUME * 10 / 32;  // music while paused: about -10 dB

void limitMix(void* limiter, Uint8* stream, int bytes) {
  constexpr int frameBytes = kMixChannels * static_cast<int>(sizeof(std::int16_t));
  static_cast<Limiter*>(limiter)->process(reinterpret_cast<std::int16_t*>(stream), bytes / frameBytes, kMixChannels);
}

// A device that stops taking sound (unplugged, its server gone) is told from SDL's audio
// thread; the game plays on silent, and the log says so once, from the game's own thread.
std::atomic<bool> deviceLost{false};
bool deviceLossLogged = false;
int watchDeviceLoss(void*, SDL_Event* e) {
  if (e->type == SDL_AUDIODEVICEREMOVED && !e->adevice.iscapture) deviceLost = true;
  return 0;
}
void logDeviceLoss() {
  if (!deviceLost || deviceLossLogged) return;
  deviceLossLogged = true;
  logger().writeLog("ink: the audio device stopped taking sound; playing on silent");
}

}  // namespace

int SdlAudio::open(std::string& error) {
  close();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return -1;
  }
  // The game's sounds are all rendered mono at 22050 Hz: mixing in their format plays them as
  // they are, with no resampling at start-up and no second copy of every track made stereo
  // (13 tracks took 38.6 MB that way); the sound server converts for the card. A buffer of 512
  // samples is 23 ms: a hit is heard within a frame or so, and closing the device (which waits
  // for a buffer) takes half as long as with 1024, so the game ends promptly.
  if (Mix_OpenAudio(kMixRate, AUDIO_S16SYS, kMixChannels, 512) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    return -1;
  }
  deviceLost = deviceLossLogged = false;
  SDL_AddEventWatch(watchDeviceLoss, nullptr);
  Mix_AllocateChannels(kSoundChannels);
  Mix_ReserveChannels(0);
  Mix_SetPostMix(limitMix, &limiter_);  // the device was opened as 16-bit, kMixChannels wide
  open_ = true;
  applyVolume();
  return 0;
}

int SdlAudio::load(const std::string& path, const std::string& wav, bool music, std::string& error) {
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
    clip.samples = wav.empty() ? convertPcm16(path, rate, channels, bytes, error)
                               : convertPcm16Data(wav, rate, channels, bytes, error);
  if (!error.empty()) return -1;  // too large once converted: SDL_mixer would convert it just the same
  Mix_Chunk* chunk = nullptr;
  if (clip.samples) chunk = Mix_QuickLoad_RAW(clip.samples, bytes);
  else if (wav.empty()) chunk = Mix_LoadWAV(path.c_str());
  else chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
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
  logDeviceLoss();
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

float SdlAudio::outputLevel() const { return limiter_.makeUp() / kHeadroom; }

void SdlAudio::setMusicDucked(bool ducked) {
  if (!open_) return;
  for (int ch = 0; ch < tracks_; ++ch) Mix_Volume(ch, ducked ? kDuckedVolume : MIX_MAX_VOLUME);
}

void SdlAudio::applyVolume() {
  if (!open_) return;
  Mix_MasterVolume(MIX_MAX_VOLUME / kHeadroom);
  limiter_.setMakeUp(muted_ ? 0.0f : volume_ * static_cast<float>(kHeadroom) / 100.0f);
}

void SdlAudio::close() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (Clip& clip : clips_) {
    Mix_FreeChunk(clip.chunk);
    SDL_free(clip.samples);
  }
  clips_.clear();
  tracks_ = 0;
  Mix_SetPostMix(nullptr, nullptr);
  Mix_CloseAudio();  // its thread is over: a loss it met is known by now
  logDeviceLoss();
  SDL_DelEventWatch(watchDeviceLoss, nullptr);
  Mix_Quit();
  open_ = false;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace ink::platform

namespace ink {
std::unique_ptr<AudioBackend> createDeviceAudio() { return std::make_unique<platform::SdlAudio>(); }
}  // namespace ink
