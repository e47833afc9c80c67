// With the splash on, the sound device is opened once the splash's first frame is on the
// screen: the game still has its sound (or its silence, said once) before anything is loaded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "Mixer.h"
#include "SdlAudio.h"
#include "SdlVideo.h"
#include "ink/GameManager.h"
#include "ink/ResourceManager.h"

namespace ink {
namespace {

namespace fs = std::filesystem;

// Drives the real game and resource managers through start-up and the splash, and checks at which
// point game().audio() stops being null and what the resource manager does with sounds before and
// after that. Each test sets its environment variables first and then calls startUp. The fixture
// makes a scratch folder the working directory, so the log, named without a path, lands where
// log() reads it. This helper counts non-overlapping matches in that text, letting a test demand
// that a message appears exactly once or not at all.
std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

class AudioAfterSplash : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder and log.
    dir_ = fs::temp_directory_path() / ("ink-audio-splash-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    previous_ = fs::current_path();
    fs::current_path(dir_);
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    driver_ = driver ? driver : "";
    for (const auto& [k, v] : std::initializer_list<std::pair<const char*, const char*>>{
             {"INK_VIDEO", "window"}, {"INK_AUDIO", "on"}, {"INK_FRAME_MS", "0"}, {"INK_LOG", "ink.log"}})
      setenv(k, v, 1);
  }
  void TearDown() override {
    // Comes first, while the scratch folder and the variables are still in place. Tests that have
    // already shut the game down reach this as a second call.
    game().shutDown();
    for (const char* k : {"INK_VIDEO", "INK_AUDIO", "INK_SPLASH", "INK_FRAME_MS", "INK_LOG", "INK_MUTE"}) unsetenv(k);
    setenv("SDL_AUDIODRIVER", driver_.c_str(), 1);
    // Leave the scratch folder before deleting it, so the process is not left in a directory that
    // is gone.
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }
  // Reads the file afresh on each call; a log that cannot be opened gives an empty string.
  std::string log() const {
    std::ifstream in(dir_ / "ink.log");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_, previous_;
  std::string driver_;
};

TEST_F(AudioAfterSplash, TheDeviceOpensOnceTheFirstFrameIsShownAndPlaysTheSoundsLoadedAfter) {
  setenv("INK_SPLASH", "1", 1);
  setenv("INK_MUTE", "1", 1);
  ASSERT_EQ(game().startUp(), 0) << game().lastError();
  EXPECT_EQ(game().audio(), nullptr) << "nothing opened before the first frame";
  // Loaded while there is no device, yet it must succeed; playing "early" further down shows that
  // the device received it later.
  ASSERT_EQ(resources().loadSound(std::string(INK_SOUNDS_DIR) + "/skunk-hurt.wav", "early"), 0);
  ASSERT_TRUE(game().splashFrame(0));
  const auto* window = dynamic_cast<const platform::SdlVideo*>(game().video());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->presents(), 1);
  EXPECT_EQ(game().audio(), nullptr) << "the first frame waits for no sound device";
  ASSERT_TRUE(game().splashFrame(1));
  auto* device = dynamic_cast<platform::SdlAudio*>(game().audio());
  ASSERT_NE(device, nullptr) << "open from the second frame on";
  EXPECT_EQ(resources().audio(), device) << "sounds loaded from now on go to the device";
  EXPECT_TRUE(device->muted()) << "a muted start stays muted";

  ASSERT_EQ(resources().loadSound(std::string(INK_SOUNDS_DIR) + "/skunk-hurt.wav", "hurt"), 0);
  ASSERT_NE(device->mixer(), nullptr);
  // The zero baseline makes the next counts exact: "hurt" brings it to 1, and "early" to 2 while
  // "hurt" is still sounding.
  EXPECT_EQ(device->mixer()->voicesPlaying(), 0);
  resources().playSound("hurt");
  EXPECT_EQ(device->mixer()->voicesPlaying(), 1) << "the first sound plays";
  resources().playSound("early");
  EXPECT_EQ(device->mixer()->voicesPlaying(), 2) << "a sound loaded before the device came is in it too";
  EXPECT_EQ(count(log(), "no audio device"), 0u) << log();
}

TEST_F(AudioAfterSplash, ASkippedSplashOrNoneStillOpensTheDeviceBeforeAnythingLoads) {
  // A key skips the splash before its first frame; the splash off opens it at the start.
  for (const char* splash : {"1", "0"}) {
    SCOPED_TRACE(std::string("INK_SPLASH=") + splash);
    setenv("INK_SPLASH", splash, 1);
    ASSERT_EQ(game().startUp(), 0) << game().lastError();
    if (std::string(splash) == "1") {
      EXPECT_EQ(game().audio(), nullptr);
      SDL_Event key{};
      key.type = SDL_KEYDOWN;
      key.key.state = SDL_PRESSED;
      key.key.keysym.scancode = SDL_SCANCODE_SPACE;
      // Queued before splash() runs, so the key press is already waiting when the splash starts.
      SDL_PushEvent(&key);
      EXPECT_EQ(game().splash(), 0);
    }
    ASSERT_NE(game().audio(), nullptr);
    EXPECT_EQ(resources().audio(), game().audio());
    // Ends this round so that the next startUp begins afresh with the other INK_SPLASH value.
    game().shutDown();
  }
}

TEST_F(AudioAfterSplash, AMissingDeviceIsSaidOnceAndTheGameRunsSilent) {
  setenv("INK_SPLASH", "1", 1);
  // SDL has no driver of this name, so opening the device fails, while startUp and the splash must
  // still return 0.
  setenv("SDL_AUDIODRIVER", "nonexistent", 1);
  ASSERT_EQ(game().startUp(), 0) << game().lastError();
  EXPECT_EQ(game().splash(), 0);
  EXPECT_EQ(game().audio(), nullptr);
  EXPECT_EQ(resources().audio(), nullptr);
  EXPECT_EQ(resources().loadSound(std::string(INK_SOUNDS_DIR) + "/skunk-hurt.wav", "hurt"), 0);
  resources().playSound("hurt");  // silence, not a crash
  game().runFrames(3);
  game().shutDown();
  // Exactly one: a second report from a later frame, load or play would make the count 2.
  EXPECT_EQ(count(log(), "ink: no audio device"), 1u) << log();
  EXPECT_EQ(count(log(), "running silent"), 1u) << log();
}

}  // namespace
}  // namespace ink
