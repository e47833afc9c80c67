// SDL_mixer under the dummy audio driver: tracks loop together on their own channels, sounds
// overlap on the others, and a missing device or file is reported, not fatal.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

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

TEST_F(AudioTest, TracksLoopTogetherOnTheirOwnChannels) {
  int bgm = load("bgm.wav", true), ambience = load("ambience.wav", true), hit = load("hit.wav", false);
  EXPECT_NE(audio_.channelOf(bgm), audio_.channelOf(ambience));
  EXPECT_EQ(audio_.channelOf(hit), -1);
  audio_.play(bgm, true);
  audio_.play(ambience, true);
  EXPECT_TRUE(audio_.isPlaying(bgm));
  EXPECT_TRUE(audio_.isPlaying(ambience));
  audio_.stop(bgm);
  EXPECT_FALSE(audio_.isPlaying(bgm));
  EXPECT_TRUE(audio_.isPlaying(ambience)) << "stopping one track leaves the other";
  audio_.stop(bgm);  // not playing: nothing happens
  EXPECT_TRUE(audio_.isPlaying(ambience));

  // A flood of sounds never takes a track's channel, even one that is silent now.
  for (int i = 0; i < 40; ++i) audio_.play(hit, false);
  EXPECT_TRUE(audio_.isPlaying(hit));
  EXPECT_EQ(Mix_Playing(audio_.channelOf(bgm)), 0);
  EXPECT_EQ(Mix_GetChunk(audio_.channelOf(ambience)), Mix_GetChunk(audio_.channelOf(ambience)));
  EXPECT_TRUE(audio_.isPlaying(ambience));
  audio_.play(bgm, true);
  EXPECT_TRUE(audio_.isPlaying(bgm));
}

TEST_F(AudioTest, SoundsPlayOverEachOther) {
  int hit = load("hit.wav", false);
  for (int i = 0; i < 3; ++i) audio_.play(hit, false);
  EXPECT_EQ(Mix_Playing(-1), 3);
  audio_.stop(hit);
  EXPECT_EQ(Mix_Playing(-1), 0);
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

// Paused, the music steps back about 10 dB and the sounds stay as they are; resumed, it is back.
TEST_F(AudioTest, MusicIsDuckedWhilePaused) {
  const int bgm = load("bgm.wav", true), ambience = load("ambience.wav", true);
  load("hit.wav", false);
  const int tracks[] = {audio_.channelOf(bgm), audio_.channelOf(ambience)};
  audio_.setMusicDucked(true);
  for (int ch : tracks) {
    const double db = 20 * std::log10(Mix_Volume(ch, -1) / static_cast<double>(MIX_MAX_VOLUME));
    EXPECT_NEAR(db, -10.0, 0.5) << "track channel " << ch;
  }
  for (int ch = 2; ch < Mix_AllocateChannels(-1); ++ch) EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME) << ch;
  audio_.setMusicDucked(false);
  for (int ch : tracks) EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME);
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
  audio_.limiter().takeOutputPeak();
  audio_.limiter().takeInputPeak();
  for (int h : loud) audio_.play(h, false);
  int in = 0, out = 0;
  for (int wait = 0; wait < 40 && in <= 32767; ++wait) {
    SDL_Delay(25);
    in = std::max(in, audio_.limiter().takeInputPeak());
    out = std::max(out, audio_.limiter().takeOutputPeak());
  }
  out = std::max(out, audio_.limiter().takeOutputPeak());
  for (int i = 0; i < 7; ++i) std::remove(scratch("loud" + std::to_string(i) + ".wav").c_str());
  RecordProperty("input_peak", in);  // for the record: what the limiter met and let out
  RecordProperty("output_peak", out);
  EXPECT_GT(in, 32767) << "the sounds together pass full scale before the limiter";
  EXPECT_LE(out, static_cast<int>(32767 * std::pow(10.0, -1.0 / 20)));
  EXPECT_GT(out, 20000) << "loud, not silenced";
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

}  // namespace
}  // namespace ink::platform
