// F9, F11 and F12 belong to the window: the game manager mutes, toggles fullscreen and saves a
// screenshot, and neither the game nor the recording sees those keys.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "SdlAudio.h"
#include "ink/GameManager.h"
#include "ink/InputManager.h"

namespace ink {
namespace {

namespace fs = std::filesystem;

// Queues a press and its release back to back, so the next runFrames(1) finds a whole tap waiting.
// Nothing reacts until a frame runs, and keys pushed before the same frame keep their order. Only
// the scancode is filled in; the keycode stays zero.
void pushKey(SDL_Scancode sc) {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = sc;
    SDL_PushEvent(&e);
  }
}

// Each test starts the whole game in a folder of its own. The working directory, the environment
// and game() belong to the process, so whatever SetUp changes there would reach later tests if
// TearDown did not undo it.
class WindowKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("ink-window-keys-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    previous_ = fs::current_path();
    // The record and log names set below are relative, so the move into the folder has to come
    // before startUp for them to land there.
    fs::current_path(dir_);
    for (const auto& [k, v] : std::initializer_list<std::pair<const char*, const char*>>{{"INK_VIDEO", "window"},
                                                                                         {"INK_AUDIO", "on"},
                                                                                         {"INK_SPLASH", "0"},
                                                                                         {"INK_FRAME_MS", "0"},
                                                                                         {"INK_RECORD", "record.txt"},
                                                                                         {"INK_LOG", "ink.log"},
                                                                                         {"INK_SCALE", "1"}})
      setenv(k, v, 1);
    game().setScreenshotPrefix("keys");
    ASSERT_EQ(game().startUp(), 0) << game().lastError();
  }
  // Runs even when startUp failed in SetUp, and after a test that has already shut the game down,
  // so shutDown must bear both. The working directory is put back before the folder is removed.
  void TearDown() override {
    game().shutDown();
    for (const char* k : {"INK_VIDEO", "INK_AUDIO", "INK_SPLASH", "INK_FRAME_MS", "INK_RECORD", "INK_LOG", "INK_SCALE"})
      unsetenv(k);
    game().setScreenshotPrefix("ink");
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }
  // Picks files by the "keys-" prefix and the .png extension, which leaves out record.txt and
  // ink.log. The directory is listed in no particular order, so the last entry need not be the
  // latest shot.
  std::vector<fs::path> shots() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().rfind("keys-", 0) == 0 && entry.path().extension() == ".png")
        found.push_back(entry.path());
    return found;
  }
  fs::path dir_, previous_;
};

TEST_F(WindowKeysTest, MuteFullscreenAndScreenshotStayOutOfTheGame) {
  ASSERT_NE(game().audio(), nullptr) << "the dummy sound driver gives a device";
  game().runFrames(2);
  // The mix's level is the limiter's, after the mixer (the mixer's own volume stays put).
  const auto* device = dynamic_cast<const platform::SdlAudio*>(game().audio());
  ASSERT_NE(device, nullptr);
  // The level to come back to. It must be above zero, or the check for silence after F9 would pass
  // without any muting.
  const float level = device->outputLevel();
  ASSERT_GT(level, 0);

  pushKey(SDL_SCANCODE_F9);
  game().runFrames(1);
  EXPECT_FLOAT_EQ(device->outputLevel(), 0) << "F9 mutes";
  EXPECT_EQ(game().shownNotice(), "sound off") << "and says so over the picture";
  EXPECT_FALSE(input().isKeyDown(Keyboard::F9));
  pushKey(SDL_SCANCODE_F9);
  game().runFrames(1);
  EXPECT_FLOAT_EQ(device->outputLevel(), level) << "F9 again brings the sound back";
  EXPECT_EQ(game().shownNotice(), "sound on");

  // Two shots within a second get names of their own; each is the window's size.
  pushKey(SDL_SCANCODE_F12);
  game().runFrames(1);
  pushKey(SDL_SCANCODE_F12);
  // A shares the frame with the second F12 and serves as the control: finding it in the record
  // shows that recording worked, so the absence of the F keys means something.
  pushKey(SDL_SCANCODE_A);
  game().runFrames(1);
  ASSERT_EQ(shots().size(), 2u);
  for (const fs::path& p : shots()) {
    SDL_Surface* png = IMG_Load(p.string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_GT(png->w, 0);
    SDL_FreeSurface(png);
  }

  pushKey(SDL_SCANCODE_F11);
  game().runFrames(1);
  pushKey(SDL_SCANCODE_F11);
  game().runFrames(1);
  // The game is stopped before its record and log are read back, so both are finished by then.
  game().shutDown();

  std::ifstream in(dir_ / "record.txt");
  std::stringstream text;
  text << in.rdbuf();
  for (const char* key : {"F9", "F11", "F12"})
    EXPECT_EQ(text.str().find(key), std::string::npos) << key << " was recorded";
  EXPECT_NE(text.str().find("key press A"), std::string::npos) << "other keys are the game's";
  std::ifstream log(dir_ / "ink.log");
  std::stringstream logText;
  logText << log.rdbuf();
  EXPECT_NE(logText.str().find("sound muted (F9)"), std::string::npos);
  EXPECT_NE(logText.str().find("(F11)"), std::string::npos);
}

// F12 pressed with F11 shows the picture as it is laid out for the window it lands in, not the
// frame before: a slow frame must not let a screenshot catch the old layout.
TEST_F(WindowKeysTest, AScreenshotIsTakenOfTheFrameLaidOutAfterTheKeys) {
  game().runFrames(2);
  // A failed load gives 0 by 0 and a failed expectation. ASSERT_NE cannot be used here, since it
  // returns no value from a lambda that must return a size. SDL_FreeSurface accepts null.
  auto sizeOf = [](const fs::path& p) {
    SDL_Surface* png = IMG_Load(p.string().c_str());
    EXPECT_NE(png, nullptr) << IMG_GetError();
    const std::pair<int, int> size = png ? std::pair{png->w, png->h} : std::pair{0, 0};
    SDL_FreeSurface(png);
    return size;
  };
  std::vector<fs::path> seen;
  // Compares the folder with the shots seen so far, so it must be called once after each F12
  // frame; with two new files it would return just one of them.
  auto newestShot = [&] {  // the one shot that was not there before
    fs::path fresh;
    for (const fs::path& p : shots())
      if (std::find(seen.begin(), seen.end(), p) == seen.end()) fresh = p;
    seen = shots();
    EXPECT_FALSE(fresh.empty()) << "F12 saved nothing";
    return fresh;
  };
  pushKey(SDL_SCANCODE_F12);
  game().runFrames(1);
  const auto windowed = sizeOf(newestShot());
  // Both keys are handled in one frame, F11 first. A shot of the old layout would have the
  // windowed size and differ from the one taken a frame later.
  pushKey(SDL_SCANCODE_F11);
  pushKey(SDL_SCANCODE_F12);
  game().runFrames(1);
  const auto sameFrame = sizeOf(newestShot());
  pushKey(SDL_SCANCODE_F12);
  game().runFrames(1);
  const auto frameAfter = sizeOf(newestShot());
  EXPECT_EQ(sameFrame, frameAfter) << "the screenshot with F11 is of the fullscreen layout";
  // Without this check, an F11 that did nothing would pass too, as all three sizes would be equal.
  EXPECT_NE(sameFrame, windowed) << "fullscreen is the display's size here, not the window's";
}

}  // namespace
}  // namespace ink
