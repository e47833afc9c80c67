#include "SdlAudio.h"

#include <SDL.h>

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

// The device's callback, on SDL's audio thread: the stream made silent, then the Mixer fills it.
// The device was opened as 16-bit; its rate and channels may be what the card asked for.
struct Feed {
  Mixer* mixer;
  int channels;
};
Feed feed{nullptr, 1};
void fillStream(void* data, Uint8* stream, int bytes) {
  const Feed& f = *static_cast<Feed*>(data);
  std::memset(stream, 0, static_cast<std::size_t>(bytes));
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
  // for a buffer) takes half as long as with 1024, so the game ends promptly. SDL's own device,
  // with no mixing library between: the Mixer does all the mixing, and a library of decoders
  // would only be loaded (some 30 shared libraries) before the first frame for nothing.
  SDL_AudioSpec want{}, have{};
  want.freq = kMixRate;
  want.format = AUDIO_S16SYS;
  want.channels = kMixChannels;
  want.samples = 512;
  want.callback = fillStream;
  want.userdata = &feed;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0) {
    error = SDL_GetError();
    audioParked = true;
    return -1;
  }
  rate_ = have.freq > 0 ? have.freq : kMixRate;
  channels_ = std::max<int>(have.channels, 1);
  mixer_ = std::make_unique<Mixer>(rate_);
  deviceLost = deviceLossLogged = false;
  SDL_AddEventWatch(watchDeviceLoss, nullptr);
  SDL_LockAudioDevice(device_);
  feed = Feed{mixer_.get(), channels_};
  SDL_UnlockAudioDevice(device_);
  open_ = true;
  applyVolume();
  mixer_->setBusLevels(musicBus_, effectsBus_);
  SDL_PauseAudioDevice(device_, 0);
  return 0;
}

int SdlAudio::load(const std::string& path, const std::string& wav, bool music, std::string& error) {
  if (!open_) {
    error = "no sound device";
    return -1;
  }
  const int rate = rate_, channels = channels_;
  // Our own reader takes 16-bit PCM straight to the mixer's mono samples at the device's rate;
  // anything else SDL reads and converts to the device's format, made mono here.
  std::vector<std::int16_t> samples;
  Uint32 bytes = 0;
  Uint8* converted = wav.empty() ? convertPcm16(path, rate, 1, bytes, error) : convertPcm16Data(wav, rate, 1, bytes, error);
  if (!error.empty()) return -1;  // too large once converted: SDL would convert it just the same
  if (converted) {
    samples.resize(bytes / sizeof(std::int16_t));
    std::memcpy(samples.data(), converted, samples.size() * sizeof(std::int16_t));
    SDL_free(converted);
  } else {
    SDL_AudioSpec header{};  // the file's own format
    Uint8* read = nullptr;
    Uint32 length = 0;
    SDL_RWops* from = wav.empty() ? SDL_RWFromFile(path.c_str(), "rb")
                                  : SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    if (!from || !SDL_LoadWAV_RW(from, 1, &header, &read, &length)) {
      error = SDL_GetError();
      return -1;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, header.format, header.channels, header.freq, AUDIO_S16SYS, static_cast<Uint8>(channels),
                          rate) < 0) {
      error = SDL_GetError();
      SDL_FreeWAV(read);
      return -1;
    }
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(buffer.data(), read, length);
    SDL_FreeWAV(read);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
      error = SDL_GetError();
      return -1;
    }
    const std::size_t out = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
    const int wide = std::max(channels, 1);
    const auto* in = reinterpret_cast<const std::int16_t*>(buffer.data());
    samples.resize(out / sizeof(std::int16_t) / wide);
    for (std::size_t i = 0; i < samples.size(); ++i) {
      int sum = 0;
      for (int c = 0; c < wide; ++c) sum += in[i * wide + c];
      samples[i] = static_cast<std::int16_t>(sum / wide);
    }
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
  SDL_CloseAudioDevice(device_);  // its thread is over: a loss it met is known by now
  device_ = 0;
  feed = Feed{nullptr, 1};
  mixer_.reset();
  logDeviceLoss();
  SDL_DelEventWatch(watchDeviceLoss, nullptr);
  open_ = false;
  quitAudio();
}

}  // namespace ink::platform

namespace ink {
std::unique_ptr<AudioBackend> createDeviceAudio() { return std::make_unique<platform::SdlAudio>(); }
}  // namespace ink
