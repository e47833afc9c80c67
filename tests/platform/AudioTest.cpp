// The SDL audio device under the dummy driver: tracks loop together and stop apart, sounds
// play over each other, and a missing device or file is reported, not fatal.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "SdlAudio.h"

namespace ink::platform {
namespace {

// Scratch files of this test process alone: ctest runs the tests side by side in one folder.
std::string scratch(const std::string& name) { return "audio-" + std::to_string(::getpid()) + "-" + name; }

// A second of a 16-bit mono square tone (quiet unless told), as a WAV file.
void writeTone(const std::string& path, int hz, int amplitude = 2000) {
  const int rate = 22050, samples = rate;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + samples * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(samples * 2);
  for (int i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>(((i * hz / rate) % 2 ? 1 : -1) * amplitude));
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto [name, hz] : {std::pair{"bgm.wav", 220}, {"ambience.wav", 330}, {"hit.wav", 880}})
      writeTone(scratch(name), hz);
    std::string error;
    ASSERT_EQ(audio_.open(error), 0) << error;
  }
  void TearDown() override {
    audio_.close();
    for (const char* name : {"bgm.wav", "ambience.wav", "hit.wav"}) std::remove(scratch(name).c_str());
  }
  int load(const char* name, bool music) {
    std::string error;
    int h = audio_.load(scratch(name), "", music, error);
    EXPECT_GE(h, 0) << error;
    return h;
  }
  SdlAudio audio_;
};

TEST_F(AudioTest, TracksLoopTogetherAndStopApart) {
  int bgm = load("bgm.wav", true), ambience = load("ambience.wav", true), hit = load("hit.wav", false);
  audio_.play(bgm, true);
  audio_.play(ambience, true);
  EXPECT_TRUE(audio_.isPlaying(bgm));
  EXPECT_TRUE(audio_.isPlaying(ambience));
  audio_.stop(bgm);
  EXPECT_FALSE(audio_.isPlaying(bgm));
  EXPECT_TRUE(audio_.isPlaying(ambience)) << "stopping one track leaves the other";
  audio_.stop(bgm);  // not playing: nothing happens
  EXPECT_TRUE(audio_.isPlaying(ambience));

  // A flood of sounds never takes a track's place.
  for (int i = 0; i < 40; ++i) audio_.play(hit, false);
  EXPECT_TRUE(audio_.isPlaying(hit));
  EXPECT_TRUE(audio_.isPlaying(ambience));
  audio_.play(bgm, true);
  EXPECT_TRUE(audio_.isPlaying(bgm));
}

TEST_F(AudioTest, SoundsPlayOverEachOther) {
  int hit = load("hit.wav", false);
  for (int i = 0; i < 3; ++i) audio_.play(hit, false);
  EXPECT_EQ(audio_.mixer()->voicesPlaying(), 3);
  audio_.stop(hit);
  EXPECT_FALSE(audio_.isPlaying(hit));
}

TEST_F(AudioTest, AMissingFileIsAnErrorWithItsReason) {
  std::string error;
  EXPECT_EQ(audio_.load("no such file.wav", "", false, error), -1);
  EXPECT_FALSE(error.empty());
  audio_.play(-1, false);  // a bad handle is ignored
  audio_.play(99, true);
  audio_.stop(99);
}

TEST_F(AudioTest, VolumeAndMute) {
  audio_.setVolume(50);
  EXPECT_FLOAT_EQ(audio_.outputLevel(), 0.5f);
  audio_.setMuted(true);
  EXPECT_FLOAT_EQ(audio_.outputLevel(), 0.0f);
  audio_.setMuted(false);
  EXPECT_FLOAT_EQ(audio_.outputLevel(), 0.5f);
}

// Seven full-scale sounds at once through the device (SDL's dummy driver mixes as a card
// would): the sum would pass full scale, what comes out stays at or under -1 dBFS.
TEST_F(AudioTest, SevenFullScaleSoundsTogetherStayUnderMinusOneDb) {
  std::vector<int> loud;
  for (int i = 0; i < 7; ++i) {
    const std::string name = "loud" + std::to_string(i) + ".wav";
    writeTone(scratch(name), 110 * (i + 1), 32767);
    loud.push_back(load(name.c_str(), false));
  }
  audio_.mixer()->takeOutputPeak();
  for (int h : loud) audio_.play(h, false);
  float out = 0;
  for (int wait = 0; wait < 20; ++wait) {
    SDL_Delay(25);
    out = std::max(out, audio_.mixer()->takeOutputPeak());
  }
  for (int i = 0; i < 7; ++i) std::remove(scratch("loud" + std::to_string(i) + ".wav").c_str());
  RecordProperty("output_peak", std::to_string(out));  // for the record: what the device heard
  EXPECT_LE(out, std::pow(10.0, -1.0 / 20));
  EXPECT_GT(out, 0.6f) << "loud, not silenced";
}

TEST(AudioDevice, NoDeviceIsAReasonNotACrash) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudio audio;
  std::string error;
  EXPECT_NE(audio.open(error), 0);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(audio.load("hit.wav", "", false, error), -1);
  audio.play(0, false);
  audio.close();
  if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
}

// WAVs in encodings the game's own reader leaves to SDL (8-bit, float, stereo at another rate)
// are read and converted to the device's format all the same, and play; one in an encoding SDL
// does not know either (MPEG in a WAV) is refused with SDL's reason.
TEST_F(AudioTest, OtherEncodingsAreConvertedAndPlay) {
  struct Case {
    const char* name;
    std::uint16_t format, channels, bits;
    std::uint32_t rate;
    bool known;
  };
  for (const Case& c : {Case{"8-bit", 1, 1, 8, 11025, true}, Case{"float", 3, 1, 32, 22050, true},
                        Case{"stereo-8-bit", 1, 2, 8, 44100, true}, Case{"mpeg", 0x55, 1, 16, 22050, false}}) {
    SCOPED_TRACE(c.name);
    const std::uint32_t frames = c.rate / 4, block = c.channels * c.bits / 8, bytes = frames * block;
    std::string wav = "RIFF";
    auto u32 = [&](std::uint32_t v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
    u32(36 + bytes);
    wav += "WAVEfmt ";
    u32(16);
    u16(c.format);
    u16(c.channels);
    u32(c.rate);
    u32(c.rate * block);
    u16(static_cast<std::uint16_t>(block));
    u16(c.bits);
    wav += "data";
    u32(bytes);
    for (std::uint32_t i = 0; i < frames * c.channels; ++i) {
      const bool high = (i / c.channels) * 440 / c.rate % 2 != 0;
      if (c.bits == 8) {
        wav += static_cast<char>(high ? 160 : 96);
      } else if (c.bits == 16) {
        wav.append(2, high ? '\x10' : '\xf0');
      } else {
        const float v = high ? 0.25f : -0.25f;
        wav.append(reinterpret_cast<const char*>(&v), 4);
      }
    }
    std::string error;
    const int h = audio_.load(c.name, wav, false, error);
    if (!c.known) {
      EXPECT_LT(h, 0);
      EXPECT_FALSE(error.empty());
      continue;
    }
    ASSERT_GE(h, 0) << error;
    audio_.play(h, false);
    EXPECT_TRUE(audio_.isPlaying(h));
    audio_.stop(h);
  }
}

}  // namespace
}  // namespace ink::platform
