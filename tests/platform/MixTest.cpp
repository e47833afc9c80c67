// The game's mix rendered offline through the engine's own mixing path (the Mixer the SDL
// backend feeds the device from): each land's music and ambience with three hits at once, at
// the default volume, as the game plays them; and every stop, pause and volume change, for
// clicks.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Mixer.h"
#include "PcmConvert.h"
#include "TruePeak.h"

namespace ink::platform {
namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr float kVolume80 = 0.8f;

std::vector<std::int16_t> readSound(const std::string& name) {
  const std::string path = std::string(INK_SOUNDS_DIR) + "/" + name + ".wav";
  Uint32 bytes = 0;
  std::string error;
  Uint8* data = convertPcm16(path, kRate, 1, bytes, error);
  EXPECT_NE(data, nullptr) << path << ": " << error;
  std::vector<std::int16_t> samples(data ? bytes / 2 : 0);
  if (data) std::memcpy(samples.data(), data, samples.size() * 2);
  SDL_free(data);
  return samples;
}

std::vector<std::int16_t> inverted(std::vector<std::int16_t> s) {
  for (auto& v : s) v = static_cast<std::int16_t>(-std::max<int>(v, -32767));
  return s;
}

std::vector<float> render(Mixer& mixer, double seconds) {
  std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
  mixer.render(out.data(), out.size());
  return out;
}

double rms(const std::vector<float>& x, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(x[i]) * x[i];
  return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(to - from, 1)));
}

struct Land {
  const char* name;
  std::vector<const char*> music;
  const char* hit;
};
const Land kLands[] = {
    {"forest", {"forest-bgm"}, "skunk-hurt"},
    {"desert", {"hual-hadi", "desert-ambience"}, "skunk-hurt"},
    {"swamp", {"swamp-bgm", "swamp-ambience"}, "skunk-hurt"},
    {"perculia", {"perculia-bgm", "perculia-ambience"}, "skunk-hurt"},
    {"boss fight", {"long-fangs", "perculia-ambience"}, "skunk-king-hurt"},
};

// The land's music (upside down when told) for `seconds`, with three hits at once from `hitAt`.
std::vector<float> playLand(const Land& land, bool upsideDown, bool hits, double hitAt, double seconds) {
  Mixer mixer(kRate);
  mixer.setLevel(kVolume80);
  for (const char* track : land.music) {
    const int clip = mixer.add(upsideDown ? inverted(readSound(track)) : readSound(track), true);
    mixer.play(clip, true);
  }
  const int hit = mixer.add(readSound(land.hit), false);
  std::vector<float> out = render(mixer, hitAt);
  if (hits)
    for (int i = 0; i < 3; ++i) mixer.play(hit, false);
  const std::vector<float> rest = render(mixer, seconds - hitAt);
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

// Three hits in one frame: the output's true peak stays at or under -1 dBTP, and the music
// under them plays on at its own level. The music alone is the mix with the tracks as they are
// minus the mix with them upside down, halved: the hits, the same in both, cancel out.
TEST(Mix, ThreeHitsAtOnceNeitherClipNorPumpTheMusic) {
  constexpr double hitAt = 1.0, seconds = 2.5;
  for (const Land& land : kLands) {
    const std::vector<float> alone = playLand(land, false, false, hitAt, seconds);
    const std::vector<float> mix = playLand(land, false, true, hitAt, seconds);
    const std::vector<float> flipped = playLand(land, true, true, hitAt, seconds);
    EXPECT_LE(toDb(truePeak(mix)), -1.0f) << land.name;
    EXPECT_GT(rms(mix, kRate, kRate * 3 / 2), rms(alone, kRate, kRate * 3 / 2) * 1.2) << land.name << ": hits heard";
    std::vector<float> music(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) music[i] = (mix[i] - flipped[i]) / 2;
    float worst = 0;
    const std::size_t block = kRate / 20;  // 50 ms
    for (std::size_t at = static_cast<std::size_t>(hitAt * kRate); at + block <= mix.size(); at += block) {
      const double before = rms(alone, at, at + block);
      if (before < 1e-3) continue;  // a rest in the music: nothing to pump
      const float moved = toDb(rms(music, at, at + block) / before);
      if (std::fabs(moved) > std::fabs(worst)) worst = moved;
    }
    EXPECT_LE(std::fabs(worst), 2.0f) << land.name << ": the music moved under the hits";
    RecordProperty(std::string(land.name) + "_music_moved_db", std::to_string(worst));
  }
}

// A low sine of a track, a second long, for the clicks: its own steps are small and known.
std::vector<std::int16_t> sine(double hz, double amplitude, int samples) {
  std::vector<std::int16_t> s(samples);
  for (int i = 0; i < samples; ++i) s[i] = static_cast<std::int16_t>(std::lrint(32767 * amplitude * std::sin(2 * kPi * hz * i / kRate)));
  return s;
}

float largestStep(const std::vector<float>& x) {
  float step = 0;
  for (std::size_t i = 1; i < x.size(); ++i) step = std::max(step, std::fabs(x[i] - x[i - 1]));
  return step;
}

struct Change {
  const char* what;
  std::function<void(Mixer&, int track, int sound)> apply;
  float levelAfter;  // the track's level 100 ms after, as a share of before
};

// Every change the player hears is eased: no sample-to-sample step larger than the waves' own.
TEST(Mix, StopsPausesAndVolumeChangesDoNotClick) {
  const Change changes[] = {
      {"stopping the track", [](Mixer& m, int track, int) { m.stop(track); }, 0.0f},
      {"stopping the sound", [](Mixer& m, int, int sound) { m.stop(sound); }, 1.0f},
      {"restarting the track", [](Mixer& m, int track, int) { m.play(track, true); }, 1.0f},
      {"the pause duck", [](Mixer& m, int, int) { m.setMusicDucked(true); }, Mixer::kDuckedGain},
      {"muting", [](Mixer& m, int, int) { m.setLevel(0); }, 0.0f},
      {"closing down", [](Mixer& m, int track, int sound) { m.stop(track), m.stop(sound); }, 0.0f},
  };
  for (const Change& change : changes) {
    Mixer mixer(kRate);
    mixer.setLevel(kVolume80);
    // Pitches whose waves are far from zero 0.3 s on, where the change comes.
    const int track = mixer.add(sine(97, 0.5, kRate), true);
    const int sound = mixer.add(sine(151, 0.3, kRate * 2), false);
    mixer.play(track, true);
    mixer.play(sound, false);
    const std::vector<float> before = render(mixer, 0.3);
    const float ownStep = largestStep(before);
    change.apply(mixer, track, sound);
    std::vector<float> after = render(mixer, 0.3);
    std::vector<float> joined(before.end() - 100, before.end());
    joined.insert(joined.end(), after.begin(), after.end());
    EXPECT_LE(largestStep(joined), ownStep * 1.2f) << change.what;

    // And the change is made: the track alone, 100 ms on, at the level it was told.
    mixer.stop(sound);
    render(mixer, 0.1);
    const double level = rms(render(mixer, 0.2), 0, kRate / 5) / (kVolume80 * 0.5 / std::sqrt(2.0));
    EXPECT_NEAR(level, change.levelAfter, 0.02) << change.what;
  }
}

// The duck comes back just as gently on resume, over about 50 ms.
TEST(Mix, ThePauseDuckRampsBothWays) {
  Mixer mixer(kRate);
  const int track = mixer.add(std::vector<std::int16_t>(kRate, 16000), true);
  mixer.play(track, true);
  render(mixer, 0.1);
  for (bool ducked : {true, false}) {
    mixer.setMusicDucked(ducked);
    const std::vector<float> ramp = render(mixer, 0.1);
    const float from = ducked ? 1.0f : Mixer::kDuckedGain, to = ducked ? Mixer::kDuckedGain : 1.0f;
    const auto share = [&](int ms) { return (ramp[kRate * ms / 1000] / (16000.0f / 32768) - from) / (to - from); };
    EXPECT_LT(share(10), 0.4f) << (ducked ? "pausing" : "resuming") << ": not at once";
    EXPECT_NEAR(share(80), 1.0f, 0.01f) << (ducked ? "pausing" : "resuming") << ": done after 50 ms";
  }
}

// Floating point all the way: a quiet track through the mix loses nothing to rounding.
TEST(Mix, AQuietTrackKeepsItsPrecision) {
  Mixer mixer(kRate);
  const std::vector<std::int16_t> quiet = sine(440, 0.01, kRate);
  mixer.play(mixer.add(quiet, true), true);
  const std::vector<float> out = render(mixer, 0.5);
  double error = 0;
  for (int i = 0; i + Mixer::kLatency < kRate / 2; ++i)
    error += std::pow(out[i + Mixer::kLatency] - quiet[i] / 32768.0, 2);
  EXPECT_LT(toDb(std::sqrt(error / (kRate / 2))), -120.0f);
}

TEST(Mix, AFloodOfSoundsLeavesTheTracksPlaying) {
  Mixer mixer(kRate);
  const int bgm = mixer.add(sine(110, 0.2, kRate), true), ambience = mixer.add(sine(220, 0.1, kRate), true);
  const int hit = mixer.add(sine(880, 0.2, 2000), false);
  EXPECT_EQ(mixer.add({}, false), -1) << "an empty clip";
  mixer.play(bgm, true);
  mixer.play(ambience, true);
  for (int i = 0; i < 40; ++i) mixer.play(hit, false);
  EXPECT_EQ(mixer.voicesPlaying(), 2 + Mixer::kMaxSounds);
  EXPECT_TRUE(mixer.isPlaying(bgm) && mixer.isPlaying(ambience) && mixer.isPlaying(hit));
  mixer.stop(bgm);
  EXPECT_FALSE(mixer.isPlaying(bgm)) << "fading out is stopped";
  EXPECT_TRUE(mixer.isPlaying(ambience)) << "stopping one track leaves the other";
  render(mixer, 0.2);
  EXPECT_EQ(mixer.voicesPlaying(), 1) << "the sounds ended, the stopped track faded out";
  mixer.play(-1, false);  // bad clips are ignored
  mixer.play(99, true);
  mixer.stop(99);
}

}  // namespace
}  // namespace ink::platform
