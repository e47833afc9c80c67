/*
 * Each output sample is built by summing the busy voices into a music and an effects bus, ramping
 * the bus gains, delaying both buses while the effects' gain is worked out, and passing the sum
 * through the limiter. Calls such as play and setLevel only mark voices or set targets; render
 * then moves towards them sample by sample. One mutex guards this shared state between the two
 * sides. Clips are only ever appended, so an id from add stays a valid index for as long as the
 * mixer lives.
 */
#include "Mixer.h"

#include <algorithm>
#include <cmath>

namespace ink::platform {
namespace {

constexpr std::size_t kVoices = 64;  // sounds, tracks and the copies still fading out
constexpr float kEffectsReleaseMs = 80.0f;

// Change per sample that covers 0 to 1 in `ms`: 20 ms at 48000 Hz is 960 samples, so 1/960. The
// floor of one sample keeps the step at 1 or less.
float stepFor(float ms, int rate) { return 1.0f / std::max(1.0f, ms * 0.001f * static_cast<float>(rate)); }
float fromDb(float db) { return std::pow(10.0f, db / 20.0f); }

}  // namespace

// The steps are computed from rate_, which must stay declared before them in the class. duckStep_
// is scaled by the distance the duck covers, so that shorter ramp still takes the whole kDuckMs.
Mixer::Mixer(int sampleRate)
    : rate_(std::max(sampleRate, 1)),
      voices_(kVoices),
      stopStep_(stepFor(kStopMs, rate_)),
      duckStep_(stepFor(kDuckMs, rate_) * (1.0f - kDuckedGain)),
      levelStep_(stepFor(kLevelMs, rate_)),
      effectsCeiling_(fromDb(kEffectsCeilingDb)),
      effectsRelease_(1.0f - std::exp(-stepFor(kEffectsReleaseMs, rate_))),
      musicDelay_(kLookahead, 0.0f),
      effectsDelay_(kLookahead, 0.0f),
      allowedRing_(kLookahead + 1, 1.0f),
      heldRing_(kLookahead, 1.0f),
      limiter_(kCeilingDb, 80.0f, rate_) {}

int Mixer::add(std::vector<std::int16_t> samples, bool music) {
  // next() reads a sample before it checks the length, so an empty clip must never get an id.
  if (samples.empty()) return -1;
  std::lock_guard<std::mutex> lock(mutex_);
  clips_.push_back(Clip{std::move(samples), music});
  return static_cast<int>(clips_.size()) - 1;
}

void Mixer::play(int clip, bool loop) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (clip < 0 || clip >= static_cast<int>(clips_.size())) return;
  const bool music = clips_[clip].music;
  int sounds = 0;
  for (Voice& v : voices_) {
    if (v.clip < 0) continue;
    if (music && v.clip == clip) v.stopping = true;  // a restart: the old copy fades under the new
    // Fading sounds count towards kMaxSounds too, until their voice is freed.
    if (!clips_[v.clip].music) ++sounds;
  }
  if (!music && sounds >= kMaxSounds) return;  // a sound finding every voice busy is not heard
  const auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip < 0; });
  if (free == voices_.end()) return;
  *free = Voice{clip, 0, loop, 1.0f, false};
}

void Mixer::stop(int clip) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (Voice& v : voices_)
    if (v.clip == clip && clip >= 0) v.stopping = true;
}

void Mixer::stopAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (Voice& v : voices_) v.clip = -1;
}

void Mixer::setLevel(float level) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Clamping alone would let a NaN through, so non-finite levels become silence.
  levelTarget_ = std::clamp(std::isfinite(level) ? level : 0.0f, 0.0f, 1.0f);
}

void Mixer::setBusLevels(float music, float effects) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto level = [](float v) { return std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f); };
  musicBusTarget_ = level(music);
  effectsBusTarget_ = level(effects);
}

void Mixer::setMusicDucked(bool ducked) {
  std::lock_guard<std::mutex> lock(mutex_);
  duckTarget_ = ducked ? kDuckedGain : 1.0f;
}

bool Mixer::isPlaying(int clip) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return clip >= 0 &&
         std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.clip == clip && !v.stopping; });
}

int Mixer::voicesPlaying() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip >= 0; }));
}

float Mixer::ramp(float value, float target, float step) {
  return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

// The voice must be busy. A looping clip wraps to its start, but a finished fade frees the voice
// whether it loops or not.
float Mixer::next(Voice& v) {
  const std::vector<std::int16_t>& samples = clips_[v.clip].samples;
  const float s = samples[v.at] * (1.0f / 32768.0f) * v.fade;
  if (++v.at >= samples.size()) {
    v.at = 0;
    if (!v.loop) v.clip = -1;
  }
  if (v.stopping && (v.fade -= stopStep_) <= 0.0f) v.clip = -1;
  return s;
}

// With a ceiling of 1, music at 0.75 leaves room for 0.25, so effects at 0.5 get a gain of 0.5.
// Music at or over the ceiling leaves them 0.
float Mixer::effectsAllowed(float music, float effects) const {
  const float room = effectsCeiling_ - std::fabs(music);
  const float need = std::fabs(effects);
  if (need <= room) return 1.0f;
  return room > 0.0f ? room / need : 0.0f;
}

void Mixer::render(float* out, std::size_t frames) {
  std::lock_guard<std::mutex> lock(mutex_);
  float peak = 0;
  for (std::size_t f = 0; f < frames; ++f) {
    float music = 0, effects = 0;
    for (Voice& v : voices_) {
      if (v.clip < 0) continue;
      float& bus = clips_[v.clip].music ? music : effects;  // before next(), which may free the voice
      bus += next(v);
    }
    duck_ = ramp(duck_, duckTarget_, duckStep_);
    level_ = ramp(level_, levelTarget_, levelStep_);
    musicBus_ = ramp(musicBus_, musicBusTarget_, levelStep_);
    effectsBus_ = ramp(effectsBus_, effectsBusTarget_, levelStep_);
    music *= duck_ * level_ * musicBus_;
    effects *= level_ * effectsBus_;

    // The effects' gain for the sample kLookahead back: the least any sample since allows,
    // held and released slowly, then averaged over the look-ahead so it eases down in time.
    allowedRing_[ringAt_ % allowedRing_.size()] = effectsAllowed(music, effects);
    const float lowest = *std::min_element(allowedRing_.begin(), allowedRing_.end());
    // The held gain drops at once but rises only by a share of the gap, so it never exceeds the
    // lowest allowed.
    effectsHeld_ = lowest < effectsHeld_ ? lowest : effectsHeld_ + (lowest - effectsHeld_) * effectsRelease_;
    heldRing_[ringAt_ % heldRing_.size()] = effectsHeld_;
    float sum = 0;
    for (float g : heldRing_) sum += g;
    // Every value averaged here already took the outgoing sample into account, as allowedRing_ is
    // one longer than the delay; the mean therefore stays within what that sample allows.
    effectsGain_ = sum / static_cast<float>(heldRing_.size());

    const std::size_t slot = static_cast<std::size_t>(ringAt_) % musicDelay_.size();
    // Read before the slot is overwritten: it still holds the sample from kLookahead steps ago.
    const float mix = musicDelay_[slot] + effectsDelay_[slot] * effectsGain_;
    musicDelay_[slot] = music;
    effectsDelay_[slot] = effects;
    // Wrapping at the product of both ring lengths, 32 * 33 = 1056, keeps each modulo above in
    // step across the wrap.
    ringAt_ = (ringAt_ + 1) % (kLookahead * (kLookahead + 1));
    out[f] = limiter_.process(mix);
    peak = std::max(peak, std::fabs(out[f]));
  }
  if (peak > outputPeak_.load()) outputPeak_.store(peak);
}

// Takes no lock itself, since the mutex is not recursive and the float form locks it for each
// block. 600 frames go as 256, 256 and 88.
void Mixer::render(std::int16_t* out, std::size_t frames, int channels) {
  float block[256];
  channels = std::max(channels, 1);
  for (std::size_t done = 0; done < frames;) {
    const std::size_t n = std::min<std::size_t>(frames - done, 256);
    render(block, n);
    for (std::size_t i = 0; i < n; ++i) {
      const auto s = static_cast<std::int16_t>(std::lrint(std::clamp(block[i] * 32767.0f, -32767.0f, 32767.0f)));
      for (int c = 0; c < channels; ++c) out[(done + i) * channels + c] = s;
    }
    done += n;
  }
}

}  // namespace ink::platform
