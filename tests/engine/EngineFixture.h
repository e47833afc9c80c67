#pragma once
// Shared helpers of the engine tests: a headless engine per test, a probe object that writes
// down what it hears, and sprite files written on the spot.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ink/Config.h"
#include "ink/EventCollision.h"
#include "ink/EventKeyboard.h"
#include "ink/EventMouse.h"
#include "ink/EventStep.h"
#include "ink/GameManager.h"
#include "ink/Keyboard.h"
#include "ink/Object.h"
#include "ink/ResourceManager.h"
#include "ink/WorldManager.h"

namespace inktest {

// The settings every test runs with; a test adds its own with config().set before startUp.
inline void headlessConfig() { ink::config().clearForHeadless(1, "engine_tests.log"); }

// One started engine per test, shut down after it.
class Engine : public ::testing::Test {
 protected:
  virtual void configure() {}  // settings of the test's own, before start-up
  void SetUp() override {
    headlessConfig();
    configure();
    ASSERT_EQ(ink::game().startUp(), 0) << ink::game().lastError();
  }
  void TearDown() override {
    ink::game().shutDown();
    ink::config().clear();
  }
  // What the test's probes heard; it outlives them, since the world is shut down first.
  std::vector<std::string> j;
};

inline std::string describe(const ink::Event& e) {
  std::ostringstream s;
  s << e.getType();
  if (auto* c = dynamic_cast<const ink::EventCollision*>(&e))
    s << " " << c->getObject1()->getType() << " " << c->getObject2()->getType();
  if (auto* k = dynamic_cast<const ink::EventKeyboard*>(&e)) {
    static const char* const actions[] = {"pressed", "released", "down"};
    s << " " << ink::Keyboard::keyName(k->getKey()) << " " << actions[k->getKeyboardAction()];
  }
  if (auto* m = dynamic_cast<const ink::EventMouse*>(&e)) {
    static const char* const actions[] = {"clicked", "pressed", "moved"};
    s << " " << actions[m->getMouseAction()] << " " << m->getMouseButton() << " " << m->getMousePosition().getX() << ","
      << m->getMousePosition().getY();
  }
  if (auto* st = dynamic_cast<const ink::EventStep*>(&e)) s << " " << st->getStepCount();
  return s.str();
}

// An object that writes what happens to it into a journal shared by the test ("name event").
// Its type is its name, so collisions read "ink-collision mover other".
struct Probe : ink::Object {
  std::vector<std::string>* journal;
  std::function<int(Probe&, const ink::Event&)> react;  // runs after the event is written down
  std::function<void(Probe&)> dying;                    // runs in the destructor
  int heard = 0;

  explicit Probe(std::string name, std::vector<std::string>* journal = nullptr) : journal(journal) {
    setType(std::move(name));
  }
  ~Probe() override {
    if (journal) journal->push_back(getType() + " destroyed");
    if (dying) dying(*this);
  }
  int eventHandler(const ink::Event* e) override {
    ++heard;
    if (journal) journal->push_back(getType() + " " + describe(*e));
    return react ? react(*this, *e) : 1;
  }
};

// Sets (or, given null, removes) an environment variable for one scope, and puts back what
// was there (tests use keys that are not among the INK_* variables the test run itself sets).
struct ScopedEnv {
  std::string name;
  std::optional<std::string> before;
  ScopedEnv(std::string n, const char* value) : name(std::move(n)) {
    if (const char* old = std::getenv(name.c_str())) before = old;
    if (value) ::setenv(name.c_str(), value, 1);
    else ::unsetenv(name.c_str());
  }
  ~ScopedEnv() {
    if (before) ::setenv(name.c_str(), before->c_str(), 1);
    else ::unsetenv(name.c_str());
  }
};

inline void writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// A sprite of one colour: every frame is `art` (rows separated by '\n').
inline std::string spriteText(int w, int h, const std::vector<std::string>& frames, int slowdown = 1) {
  std::string t = "ink-sprite 1\nsize " + std::to_string(w) + " " + std::to_string(h) + "\nframes " +
                  std::to_string(frames.size()) + "\nslowdown " + std::to_string(slowdown) + "\n";
  for (const std::string& f : frames) t += "frame\n" + f + "\nend\n";
  return t;
}

// Writes a sprite file and loads it under the label; true when it loaded.
inline bool loadSprite(const std::string& label, const std::string& text) {
  // Named after the test too: tests run side by side in one folder.
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string path = std::string("sprite-") + (test ? test->test_suite_name() : "") + "-" + (test ? test->name() : "") +
                     "-" + label + ".txt";
  for (char& c : path)
    if (c == '/') c = '_';  // parameterised test names
  writeFile(path, text);
  return ink::resources().loadSprite(path, label) == 0;
}

}  // namespace inktest
