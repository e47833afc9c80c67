// The game played with a pad: SDL's virtual joystick plugged into the offscreen window picks
// the Wizard, walks him right and fires at the aim the right stick moved; the recording of that
// run, played back headless with the same seed, gives the same snapshots line for line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "GamepadVirtual.h"
#include "ink/Bindings.h"
#include "ink/Config.h"
#include "ink/GameManager.h"
#include "ink/Pause.h"
#include "ink/WorldManager.h"
#include "options/Controls.h"
#include "quest/QuestStart.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 66;
const char* const kDumpAt = "8,64";  // the Wizard just chosen; his fireball on its way

class GamepadGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("gamepad_game-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (ink::game().isStarted()) ink::game().shutDown();
    ink::bindings().declare({});
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Starts the game as main() does, with these settings on top of a fixed seed and no pacing.
  void start(const std::map<std::string, std::string>& settings) {
    ink::Config& cfg = ink::config();
    cfg.clear();
    for (const auto& [k, v] : std::map<std::string, std::string>{
             {"audio", "off"}, {"frame_ms", "0"}, {"splash", "0"}, {"seed", "11"}, {"dump_at", kDumpAt}})
      cfg.set(k, v);
    for (const auto& [k, v] : settings) cfg.set(k, v);
    stinkbane::declareControls();  // the game's own pad table, as main() declares it
    ASSERT_EQ(ink::game().startUp(), 0) << ink::game().lastError();
    loadResources();
    ink::world().setBoundary(ink::Box(ink::Vector(0, 0), 320, 96));
    ink::world().setView(ink::Box(ink::Vector(0, 0), 160, 48));
    new QuestStart;
    new ink::Pause(ink::Keyboard::F10);
  }
  std::string path(const char* name) const { return (dir_ / name).string(); }
  static std::vector<std::string> lines(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  // The first object of this type in a snapshot line: its x and y, or nothing.
  static bool find(const std::string& snapshot, const std::string& type, float& x, float& y) {
    const std::string head = "\"type\": \"" + type + "\", \"x\": ";
    const std::size_t at = snapshot.find(head);
    if (at == std::string::npos) return false;
    const char* from = snapshot.c_str() + at + head.size();
    char* end = nullptr;
    x = std::strtof(from, &end);
    if (end == from || std::strncmp(end, ", \"y\": ", 7) != 0) return false;
    from = end + 7;
    y = std::strtof(from, &end);
    return end != from;
  }

  fs::path dir_;
};

TEST_F(GamepadGameTest, PadWalksAndAttacksAndItsRecordingReplaysHeadless) {
  start({{"video", "window"}, {"log", path("live.log")}, {"record", path("pad.txt")}, {"dump", path("live.jsonl")}});
  GamepadVirtual pad;
  // What the player does with the pad, frame by frame (it takes effect in the next frame's poll).
  const std::map<int, std::function<void()>> play = {
      {0, [&] { ASSERT_TRUE(pad.plugIn()) << SDL_GetError(); }},
      {2, [&] { pad.button(SDL_CONTROLLER_BUTTON_X, true); }},  // the Wizard
      {3, [&] { pad.button(SDL_CONTROLLER_BUTTON_X, false); }},
      {10, [&] { pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767); }},
      {40, [&] { pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0); }},
      {41, [&] { pad.axis(SDL_CONTROLLER_AXIS_RIGHTY, -32768); }},  // aim up and to the right
      {42, [&] { pad.axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767); }},
      {50, [&] { pad.axis(SDL_CONTROLLER_AXIS_RIGHTX, 0), pad.axis(SDL_CONTROLLER_AXIS_RIGHTY, 0); }},
      {58, [&] { pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767); }},
      {60, [&] { pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768); }},  // let go
  };
  for (int f = 0; f < kFrames; ++f) {
    if (auto it = play.find(f); it != play.end()) it->second();
    ink::game().runFrames(1);
  }
  pad.unplug();
  ink::game().shutDown();

  std::vector<std::string> live = lines(path("live.jsonl"));
  ASSERT_EQ(live.size(), 2u);
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0, fx = 0, fy = 0;
  ASSERT_TRUE(find(live[0], "Wizard", x0, y0)) << "the X button did not pick the Wizard";
  ASSERT_TRUE(find(live[1], "Wizard", x1, y1));
  EXPECT_GT(x1, x0 + 5) << "the left stick did not walk him right";
  EXPECT_EQ(y1, y0);
  ASSERT_TRUE(find(live[1], "Fireball", fx, fy)) << "the right trigger did not fire";
  EXPECT_GT(fx, x1);
  EXPECT_LT(fy, y1) << "the fireball does not fly towards the aim, up and to the right";

  // The pad's input went into the recording as keys and mouse input.
  std::string recorded;
  for (const std::string& line : lines(path("pad.txt"))) recorded += line + "\n";
  for (const char* word :
       {"key press 1", "key press D", "key release D", "mouse move", "mouse press left", "mouse release left"})
    EXPECT_NE(recorded.find(word), std::string::npos) << "no '" << word << "' in the recording:\n" << recorded;

  // Headless, from the recording alone.
  start({{"video", "none"}, {"log", path("replay.log")}, {"input", path("pad.txt")}, {"dump", path("replay.jsonl")}});
  ink::game().runFrames(kFrames);
  ink::game().shutDown();
  EXPECT_EQ(lines(path("replay.jsonl")), live);
}

}  // namespace
