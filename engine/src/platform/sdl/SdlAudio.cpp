#include "SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "PcmConvert.h"
#include "ink/LogManager.h"

namespace ink::platform {
namespace {

constexpr int kMixRate = 22050;  // the rate of every file in sounds/
constexpr int kMixChannels = 1;  // and their channels

// SDL_mixer's hook for a music player of one's own: the stream comes silent, the Mixer fills it.
// The device was opened as 16-bit; its channels may be what the card asked for.
struct Feed {
  Mixer* mixer;
  int channels;
};
Feed feed{nullptr, 1};
void fillStream(void* data, Uint8* stream, int bytes) {
  const Feed& f = *static_cast<Feed*>(data);
  const int frameBytes = f.channels * static_cast<int>(sizeof(std::int16_t));
  if (f.mixer) f.mixer->render(reinterpret_cast<std::int16_t*>(stream), bytes / frameBytes, f.channels);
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

// A failed open leaves SDL's audio up, parked: taking it down there would hold up the first
// frame, since SDL's ALSA driver then waits for its hot-plug thread to end a sleep of up to
// 100 ms (on a machine without a sound card, every start). It comes down at the next open,
// so that one starts afresh; otherwise it ends with the process.
bool audioParked = false;
void quitAudio() {
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace

int SdlAudio::open(std::string& error) {
  close();
  if (audioParked) {
    audioParked = false;
    quitAudio();
  }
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
    audioParked = true;
    return -1;
  }
  int rate = kMixRate, channels = kMixChannels;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  channels_ = std::max(channels, 1);
  mixer_ = std::make_unique<Mixer>(rate);
  deviceLost = deviceLossLogged = false;
  SDL_AddEventWatch(watchDeviceLoss, nullptr);
  Mix_AllocateChannels(0);  // SDL_mixer's own channels stay unused: the Mixer mixes everything
  feed = Feed{mixer_.get(), channels_};
  Mix_HookMusic(fillStream, &feed);
  open_ = true;
  applyVolume();
  mixer_->setBusLevels(musicBus_, effectsBus_);
  return 0;
}

int SdlAudio::load(const std::string& path, const std::string& wav, bool music, std::string& error) {
  if (!open_) {
    error = "no sound device";
    return -1;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  // Our own reader takes 16-bit PCM straight to the mixer's mono samples at the device's rate;
  // anything else SDL_mixer converts to the device's format, made mono here.
  std::vector<std::int16_t> samples;
  Uint32 bytes = 0;
  Uint8* converted = wav.empty() ? convertPcm16(path, rate, 1, bytes, error) : convertPcm16Data(wav, rate, 1, bytes, error);
  if (!error.empty()) return -1;  // too large once converted: SDL_mixer would convert it just the same
  if (converted) {
    samples.resize(bytes / sizeof(std::int16_t));
    std::memcpy(samples.data(), converted, samples.size() * sizeof(std::int16_t));
    SDL_free(converted);
  } else {
    Mix_Chunk* chunk = wav.empty() ? Mix_LoadWAV(path.c_str())
                                   : Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) {
      error = Mix_GetError();
      return -1;
    }
    const int wide = std::max(channels, 1);
    const auto* in = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    samples.resize(chunk->alen / sizeof(std::int16_t) / wide);
    for (std::size_t i = 0; i < samples.size(); ++i) {
      int sum = 0;
      for (int c = 0; c < wide; ++c) sum += in[i * wide + c];
      samples[i] = static_cast<std::int16_t>(sum / wide);
    }
    Mix_FreeChunk(chunk);
  }
  const int handle = mixer_->add(std::move(samples), music);
  if (handle < 0) error = "the sound holds no samples";
  return handle;
}

void SdlAudio::play(int handle, bool loop) {
  if (!open_) return;
  logDeviceLoss();
  mixer_->play(handle, loop);
}

void SdlAudio::stop(int handle) {
  if (open_) mixer_->stop(handle);
}

bool SdlAudio::isPlaying(int handle) const { return open_ && mixer_->isPlaying(handle); }

void SdlAudio::setVolume(int percent) {
  volume_ = std::clamp(percent, 0, 100);
  applyVolume();
}

void SdlAudio::setBusVolumes(int musicPercent, int effectsPercent) {
  musicBus_ = std::clamp(musicPercent, 0, 100) / 100.0f;
  effectsBus_ = std::clamp(effectsPercent, 0, 100) / 100.0f;
  if (open_) mixer_->setBusLevels(musicBus_, effectsBus_);
}

void SdlAudio::setMuted(bool muted) {
  muted_ = muted;
  applyVolume();
}

float SdlAudio::outputLevel() const { return muted_ ? 0.0f : volume_ / 100.0f; }

void SdlAudio::setMusicDucked(bool ducked) {
  if (open_) mixer_->setMusicDucked(ducked);
}

void SdlAudio::applyVolume() {
  if (open_) mixer_->setLevel(outputLevel());
}

void SdlAudio::close() {
  if (!open_) return;
  mixer_->stopAll();
  Mix_HookMusic(nullptr, nullptr);
  Mix_CloseAudio();  // its thread is over: a loss it met is known by now
  feed = Feed{nullptr, 1};
  mixer_.reset();
  logDeviceLoss();
  SDL_DelEventWatch(watchDeviceLoss, nullptr);
  Mix_Quit();
  open_ = false;
  quitAudio();
}

}  // namespace ink::platform

namespace ink {
std::unique_ptr<AudioBackend> createDeviceAudio() { return std::make_unique<platform::SdlAudio>(); }
}  // namespace ink
