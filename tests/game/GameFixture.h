#pragma once
// The game's test fixture: a headless engine with a fixed seed, the game's world and
// view, every resource loaded; input fed frame by frame; helpers to find
// objects, read readouts, the log and the cell screen. The engine is shut down after each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>
#include "Catalogue.h"
#include "Stinkbane.h"
#include "ink/Backend.h"
#include "ink/Config.h"
#include "ink/DisplayManager.h"
#include "ink/GameManager.h"
#include "ink/InputManager.h"
#include "ink/InputScript.h"

#include "ink/LogManager.h"
#include "ink/ResourceManager.h"
#include "ink/ViewObject.h"
#include "ink/WorldManager.h"
#include "records/Records.h"
#include "records/RunStats.h"

class GameFixture : public ::testing::Test {
 protected:
  // One log per test process: ctest runs the tests side by side in one folder.
  static const std::string& logPath() {
    static const std::string path = "game_tests-" + std::to_string(::getpid()) + ".log";
    return path;
  }

  // The records of this test process only, started empty by every test.
  static const std::string& dataHome() {
    static const std::string path = std::filesystem::absolute("game_tests-data-" + std::to_string(::getpid())).string();
    return path;
  }

  void SetUp() override {
    std::filesystem::remove_all(dataHome());
    ::setenv("XDG_DATA_HOME", dataHome().c_str(), 1);
    start(1);
  }
  void TearDown() override {
    ink::game().shutDown();
    std::remove(logPath().c_str());
    std::filesystem::remove_all(dataHome());
  }

  // (Re)starts the engine with this seed; loadResources() unless told not to.
  void start(int seed, bool load = true) {
    if (ink::game().isStarted()) ink::game().shutDown();
    ink::config().clearForHeadless(seed, logPath());
    ASSERT_EQ(ink::game().startUp(), 0) << ink::game().lastError();
    ink::logger().setFlush(true);
    stinkbane::sizeWorld();
    runstats::forget();
    records().load();
    if (load) loadResources();
  }

  // --- Input, applied at the start of the next frame ---
  static void keyDown(ink::Keyboard::Key key) { feed({ink::RawInput::KEY_DOWN, key, {}, {}}); }
  static void keyUp(ink::Keyboard::Key key) { feed({ink::RawInput::KEY_UP, key, {}, {}}); }
  static void mouseMove(float col, float row) {
    feed({ink::RawInput::MOUSE_MOVE, ink::Keyboard::UNDEFINED_KEY, ink::Mouse::UNDEFINED_MOUSE_BUTTON,
          ink::Vector(col, row)});
  }
  static void buttonDown(ink::Mouse::Button b, float col, float row) {
    feed({ink::RawInput::BUTTON_DOWN, ink::Keyboard::UNDEFINED_KEY, b, ink::Vector(col, row)});
  }
  static void buttonUp(ink::Mouse::Button b, float col, float row) {
    feed({ink::RawInput::BUTTON_UP, ink::Keyboard::UNDEFINED_KEY, b, ink::Vector(col, row)});
  }
  // A press and a release within the next frame (KEY_PRESSED then KEY_RELEASED), then n frames.
  static void tap(ink::Keyboard::Key key, int n = 1) {
    keyDown(key);
    keyUp(key);
    frames(n);
  }
  // A click at a view cell in the next frame, then n frames.
  static void click(ink::Mouse::Button b, float col, float row, int n = 1) {
    buttonDown(b, col, row);
    buttonUp(b, col, row);
    frames(n);
  }
  // Replays an input script from the next frame on (its frame numbers count from 0 = now).
  static void script(std::string_view text) {
    ink::InputScript s = ink::parseInputScript(text);
    ASSERT_TRUE(s.ok()) << "line " << s.errorLine << ": " << s.error;
    for (ink::InputAction& a : s.actions) a.frame += ink::game().getFrameCount();
    ink::input().setScript(std::move(s.actions));
  }
  static void frames(int n) { ink::game().runFrames(n); }
  static void feed(const ink::RawInput& raw) { ink::input().feed(raw); }

  // --- The world ---
  static ink::ObjectList all(std::string_view type) { return ink::world().objectsOfType(type); }
  static int count(std::string_view type) { return static_cast<int>(all(type).size()); }
  template <class T = ink::Object>
  static T* first(std::string_view type) {
    ink::ObjectList list = all(type);
    return list.empty() ? nullptr : dynamic_cast<T*>(list.front());
  }
  static bool alive(const ink::Object* o, ink::Handle h) { return o && ink::world().find(h) == o; }

  // The readout with this label, or null.
  static ink::ViewObject* readout(std::string_view label) {
    for (ink::Object* o : ink::world().getAllObjects(true))
      if (auto* v = dynamic_cast<ink::ViewObject*>(o); v && v->getViewString() == label) return v;
    return nullptr;
  }
  static int readoutValue(std::string_view label) {
    ink::ViewObject* v = readout(label);
    EXPECT_NE(v, nullptr) << "no readout " << label;
    return v ? v->getValue() : -999999;
  }

  // --- What the player sees, and the log ---
  static std::vector<std::string> screenRows() { return ink::display().screen().text(); }
  static std::string screenText() {
    std::string all;
    for (const std::string& row : screenRows()) all += row + "\n";
    return all;
  }
  static std::string logText() {
    std::ifstream in(logPath(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static int logCount(std::string_view needle) {
    std::string log = logText();
    int n = 0;
    for (std::size_t at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1)) ++n;
    return n;
  }

  // Box size of a loaded sprite (1 x 1 when it is missing), for tests that depend on the art.
  static ink::Vector spriteSize(std::string_view label) {
    const ink::Sprite* s = ink::resources().getSprite(label);
    if (!s) return ink::Vector(1, 1);
    return ink::Vector(static_cast<float>(s->getWidth()), static_cast<float>(s->getHeight()));
  }
};
