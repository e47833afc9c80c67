// The binding table with the game's own actions: what each physical key, button and pad control
// gives the game under the defaults and every preset, a remap that clashes, a recording made
// with other keys that replays with the defaults, and the forest played to its end with keys only.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

#include "GameFixture.h"
#include "Stinkbane.h"
#include "ink/Bindings.h"
#include "ink/Pause.h"
#include "ink/Snapshot.h"
#include "ink/utility.h"
#include "options/Controls.h"
#include "quest/QuestStart.h"

namespace {

namespace K = ink::Keyboard;
std::string quest_scratch(const std::string& name) {
  return "controls-test-" + std::to_string(::getpid()) + "-" + name;
}
using ink::RawInput;

// What one physical input gives the game, as words ("W down", "left click at 90,24", "aim").
std::string gives(const RawInput& in) {
  std::vector<RawInput> out;
  ink::bindings().translate(in, out);
  std::string s;
  for (const RawInput& r : out) {
    std::string w;
    switch (r.kind) {
      case RawInput::KEY_DOWN: w = std::string(K::keyName(r.key)) + " down"; break;
      case RawInput::KEY_UP: w = std::string(K::keyName(r.key)) + " up"; break;
      case RawInput::BUTTON_DOWN: w = r.button == ink::Mouse::LEFT ? "left click" : "right click"; break;
      case RawInput::BUTTON_UP: w = r.button == ink::Mouse::LEFT ? "left up" : "right up"; break;
      case RawInput::MOUSE_MOVE: w = "move"; break;
      default: w = "other"; break;
    }
    s += (s.empty() ? "" : ", ") + w;
  }
  return s;
}
std::string pressGives(K::Key k) { return gives(RawInput::ofKey(RawInput::KEY_DOWN, k)); }
void lift(K::Key k) { gives(RawInput::ofKey(RawInput::KEY_UP, k)); }
std::string clickGives(ink::Mouse::Button b) {
  const std::string s = gives(RawInput::ofMouse(RawInput::BUTTON_DOWN, b, ink::Vector(30, 10)));
  gives(RawInput::ofMouse(RawInput::BUTTON_UP, b, ink::Vector(30, 10)));
  return s;
}
std::string padGives(ink::Pad::Button b) {
  const std::string s = gives(RawInput::ofPad(RawInput::PAD_DOWN, b));
  gives(RawInput::ofPad(RawInput::PAD_UP, b));
  return s;
}

class Controls : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    stinkbane::declareControls();
    ink::bindings().setActiveGroup(stinkbane::kPlayGroup);
    // A pointer seen, so a click lands where it is and no kept aim is started.
    gives(RawInput::ofMouse(RawInput::MOUSE_MOVE, ink::Mouse::UNDEFINED_MOUSE_BUTTON, ink::Vector(30, 10)));
  }
  void TearDown() override {
    ink::bindings().declare({});
    GameFixture::TearDown();
  }
  // Taps each key, checks what it gave, and lets go of it.
  static void expectKeys(const char* preset, const std::vector<std::pair<K::Key, std::string>>& table) {
    for (const auto& [key, expected] : table) {
      EXPECT_EQ(pressGives(key), expected) << preset << ": " << K::keyName(key);
      lift(key);
    }
  }
};

TEST_F(Controls, EachPresetTurnsThePhysicalKeysIntoTheGamesKeysAndClicks) {
  // The game hears W A S D, the two clicks and Q whatever the player presses.
  struct Row {
    const char* preset;
    std::vector<std::pair<K::Key, std::string>> keys;
    std::string leftButton, rightButton;
  };
  const std::vector<Row> table = {
      {"WASD + mouse",
       {{K::W, "W down"}, {K::A, "A down"}, {K::S, "S down"}, {K::D, "D down"}, {K::SPACE, "left click"},
        {K::E, "right click"}, {K::RIGHTSHIFT, "right click"}, {K::Q, "Q down"}, {K::ESCAPE, "ESCAPE down"},
        {K::F10, "F10 down"}, {K::UPARROW, ""}, {K::I, "I down"}, {K::F6, "F6 down"}, {K::P, "P down"}},
       "left click",
       "right click"},
      {"Arrow keys + mouse",
       {{K::UPARROW, "W down"}, {K::LEFTARROW, "A down"}, {K::DOWNARROW, "S down"}, {K::RIGHTARROW, "D down"},
        {K::W, ""}, {K::D, ""}, {K::RIGHTCONTROL, "left click"}, {K::SPACE, "SPACE down"}, {K::RIGHTSHIFT, "right click"}},
       "left click",
       "right click"},
      {"IJKL for the left hand",
       {{K::I, "W down"}, {K::J, "A down"}, {K::K, "S down"}, {K::L, "D down"}, {K::W, ""}, {K::A, ""},
        {K::U, "right click"}, {K::SPACE, "left click"}, {K::BACKSPACE, "Q down"}, {K::Q, ""}},
       "left click",
       "right click"},
      {"Keyboard only",
       {{K::W, "W down"}, {K::SPACE, "left click"}, {K::E, "right click"}, {K::UPARROW, ""}},
       "",
       ""},
  };
  for (const Row& row : table) {
    const ink::BindingPreset* preset = nullptr;
    for (const ink::BindingPreset& p : stinkbane::controlPresets())
      if (p.name == row.preset) preset = &p;
    ASSERT_NE(preset, nullptr) << row.preset;
    ink::bindings().applyPreset(*preset);
    expectKeys(row.preset, row.keys);
    EXPECT_EQ(clickGives(ink::Mouse::LEFT), row.leftButton) << row.preset;
    EXPECT_EQ(clickGives(ink::Mouse::RIGHT), row.rightButton) << row.preset;
  }
  // Swapped buttons: the left one uses the ability.
  ink::bindings().resetToDefaults();
  ink::bindings().setMouseSwapped(true);
  EXPECT_EQ(clickGives(ink::Mouse::LEFT), "right click");
  EXPECT_EQ(clickGives(ink::Mouse::RIGHT), "left click");
}

TEST_F(Controls, ThePadsControlsAreTheGamesDeclarationAndDependOnTheScreen) {
  using P = ink::Pad::Button;
  const std::vector<std::pair<P, std::string>> play = {
      {P::STICK_UP, "W down"},       {P::DPAD_LEFT, "A down"},        {P::RIGHT_TRIGGER, "left click"},
      {P::RIGHT_SHOULDER, "left click"}, {P::LEFT_TRIGGER, "right click"}, {P::START, "ESCAPE down"},
      {P::BACK, "Q down"},           {P::SOUTH, ""}};
  for (const auto& [control, expected] : play) EXPECT_EQ(padGives(control), expected) << ink::padButtonName(control);
  ink::bindings().setActiveGroup(stinkbane::kTitleGroup);
  const std::vector<std::pair<P, std::string>> title = {
      {P::SOUTH, "P down"}, {P::WEST, "1 down"}, {P::NORTH, "2 down"}, {P::EAST, "3 down"},
      {P::RIGHT_SHOULDER, "4 down"}, {P::START, "O down"}, {P::BACK, "Q down"}, {P::STICK_UP, ""}};
  for (const auto& [control, expected] : title) EXPECT_EQ(padGives(control), expected) << ink::padButtonName(control);
  // In a menu the pad moves and chooses with the menu's keys.
  ink::bindings().setMenuMode(true);
  EXPECT_EQ(padGives(P::DPAD_DOWN), "DOWN down");
  EXPECT_EQ(padGives(P::SOUTH), "RETURN down");
  EXPECT_EQ(padGives(P::EAST), "ESCAPE down");
  EXPECT_EQ(pressGives(K::UPARROW), "UP down") << "keys pass as they are in a menu";
}

TEST_F(Controls, ARemapThatClashesSwapsAndAHeldKeyLetsGoOfWhatItGave) {
  ink::Bindings& b = ink::bindings();
  const int up = b.find("walk_up"), attack = b.find("attack");
  ASSERT_GE(up, 0);
  EXPECT_EQ(b.clashOf(up, K::SPACE), attack);
  EXPECT_EQ(b.clashOf(up, K::P), -1) << "P is the title's: no clash across screens";
  b.bindKey(up, K::SPACE);  // swap: attack takes W
  EXPECT_EQ(b.keysOf(up), std::vector<K::Key>{K::SPACE});
  EXPECT_EQ(b.keysOf(attack), std::vector<K::Key>{K::W});
  EXPECT_EQ(pressGives(K::SPACE), "W down");
  // Rebound while held: the release still lets go of W, not of the click.
  b.bindKey(up, K::I);
  EXPECT_EQ(gives(RawInput::ofKey(RawInput::KEY_UP, K::SPACE)), "W up");
  EXPECT_EQ(pressGives(K::W), "left click");
  lift(K::W);
  // Without a swap, the other action only loses the key.
  const int left = b.find("walk_left");
  b.bindKey(left, K::I, false);
  EXPECT_TRUE(b.keysOf(up).empty());
  EXPECT_EQ(pressGives(K::I), "A down");
  lift(K::I);
  // Two keys of one action hold its output until both are up.
  b.resetToDefaults();
  EXPECT_EQ(pressGives(K::E), "right click");
  EXPECT_EQ(pressGives(K::RIGHTSHIFT), "");
  EXPECT_EQ(gives(RawInput::ofKey(RawInput::KEY_UP, K::E)), "");
  EXPECT_EQ(gives(RawInput::ofKey(RawInput::KEY_UP, K::RIGHTSHIFT)), "right up");
}

TEST_F(Controls, SettingsReadBackAndABadKeyNameIsReported) {
  ink::config().set("bind_walk_up", "I UP");
  ink::config().set("bind_attack", "SPACEBAR");
  ink::config().set("mouse_swap", "1");
  ink::bindings().loadConfig();
  ink::Bindings& b = ink::bindings();
  EXPECT_EQ(b.keysOf(b.find("walk_up")), (std::vector<K::Key>{K::I, K::UPARROW}));
  EXPECT_EQ(b.keysOf(b.find("attack")), std::vector<K::Key>{K::SPACE}) << "a bad name keeps the default";
  EXPECT_TRUE(b.mouseSwapped());
  bool said = false;
  for (const std::string& p : ink::config().problems()) said |= p.find("'SPACEBAR' is not a key name") != std::string::npos;
  EXPECT_TRUE(said);
  bool found = false;
  for (const auto& [key, value] : b.settings()) found |= key == "bind_walk_up" && value == "I UP";
  EXPECT_TRUE(found);
}

// The aim keys push a kept aim beside the hero, and attack clicks there; with no pointer ever
// seen, the first attack lands a stride ahead of the hero, not in the corner.
TEST_F(Controls, AimKeysMoveTheAimAroundTheHeroAndItRidesWithHim) {
  ink::bindings().forgetInput();
  auto* hero = new ink::Object;
  hero->setSolidness(ink::SPECTRAL);
  hero->setPosition(ink::Vector(100, 50));
  ink::world().setViewFollowing(hero);
  frames(1);
  const ink::Vector heroAt = ink::worldToView(hero->getPosition());
  feed(RawInput::ofKey(RawInput::KEY_DOWN, K::SPACE));
  frames(1);
  EXPECT_EQ(ink::input().mousePosition(), heroAt + ink::Vector(10, 0));
  feed(RawInput::ofKey(RawInput::KEY_UP, K::SPACE));
  feed(RawInput::ofKey(RawInput::KEY_DOWN, K::UPARROW));
  frames(4);  // half a row a frame
  EXPECT_EQ(ink::input().mousePosition(), heroAt + ink::Vector(10, -2));
  feed(RawInput::ofKey(RawInput::KEY_UP, K::UPARROW));
  frames(1);
  hero->setPosition(ink::Vector(110, 50));
  frames(2);
  EXPECT_EQ(ink::input().mousePosition(), ink::worldToView(hero->getPosition()) + ink::Vector(10, -2));
  // A real pointer takes the aim back.
  feed(RawInput::ofMouse(RawInput::MOUSE_MOVE, ink::Mouse::UNDEFINED_MOUSE_BUTTON, ink::Vector(5, 5)));
  frames(1);
  hero->setPosition(ink::Vector(120, 50));
  frames(2);
  EXPECT_EQ(ink::input().mousePosition(), ink::Vector(5, 5));
}

TEST_F(Controls, TheTitlesLegendNamesTheKeysThatHoldNow) {
  new QuestStart;
  frames(1);
  const std::string picture = screenText();
  EXPECT_NE(picture.find("W A S D  walk     MOUSE  aim"), std::string::npos) << "the default keys: the picture as drawn";
  for (const ink::BindingPreset& p : stinkbane::controlPresets())
    if (p.name == "IJKL for the left hand") ink::bindings().applyPreset(p);
  frames(1);
  EXPECT_NE(screenText().find("I J K L  walk     ↑ ← ↓ →  aim (or the mouse)     SPACE  attack     U  ability"),
            std::string::npos)
      << screenText();
  EXPECT_NE(screenText().find("ESCAPE  menu     O  options"), std::string::npos);
  EXPECT_EQ(screenText().find("W A S D"), std::string::npos);
  ink::bindings().resetToDefaults();
  frames(1);
  EXPECT_EQ(screenText(), picture);
}

TEST_F(Controls, WhilePausedAnActionsKeyIsAKeyAndResumes) {
  new ink::Pause(stinkbane::kPauseKey);
  tap(K::F10, 2);
  ASSERT_TRUE(ink::game().isPaused());
  tap(K::SPACE, 1);  // the attack key: not a click while paused, but a key like any other
  EXPECT_FALSE(ink::game().isPaused());
}

// A keyboard-only player: walks to the nearest skunk with W A S D, pushes the aim onto it with
// the arrow keys and strikes with Space. Only keys are ever fed, through the binding table.
class KeyboardPlayer {
 public:
  // One frame's keys; false once there is no hero.
  bool act() {
    ink::Object* hero = ink::world().getViewFollowing();
    if (!hero) return false;
    ink::Object* target = nullptr;
    float best = 1e9f;
    for (ink::Object* s : ink::world().objectsOfType("Skunk"))
      if (float d = ink::distance(hero, s); d < best) best = d, target = s;
    bool want[K::KEY_COUNT] = {};
    if (target) {
      const ink::Vector h = hero->getPosition(), t = target->getPosition();
      // Close in, but not onto it: a stride away is within the blow's reach.
      if (best > 12) {
        want[K::D] = t.getX() > h.getX() + 4;
        want[K::A] = t.getX() < h.getX() - 4;
        want[K::S] = t.getY() > h.getY() + 2;
        want[K::W] = t.getY() < h.getY() - 2;
      }
      const ink::Vector aim = ink::viewToWorld(ink::input().mousePosition());
      want[K::RIGHTARROW] = t.getX() > aim.getX() + 0.75f;
      want[K::LEFTARROW] = t.getX() < aim.getX() - 0.75f;
      want[K::DOWNARROW] = t.getY() > aim.getY() + 0.5f;
      want[K::UPARROW] = t.getY() < aim.getY() - 0.5f;
      const bool onIt = ink::boxContainsPosition(target->getWorldBox(), aim);
      want[K::SPACE] = onIt && best < 18 && !down_[K::SPACE];  // a tap: down one frame, up the next
    }
    for (K::Key k : {K::W, K::A, K::S, K::D, K::UPARROW, K::DOWNARROW, K::LEFTARROW, K::RIGHTARROW, K::SPACE})
      if (want[k] != down_[k]) {
        ink::input().feed(RawInput::ofKey(want[k] ? RawInput::KEY_DOWN : RawInput::KEY_UP, k));
        down_[k] = want[k];
      }
    return true;
  }

 private:
  bool down_[K::KEY_COUNT] = {};
};

TEST_F(Controls, TheForestIsPlayedToItsEndWithKeysAlone) {
  new QuestStart;
  new ink::Pause(stinkbane::kPauseKey);
  frames(2);
  tap(K::NUM3, 2);  // the Warrior
  ASSERT_EQ(count("Warrior"), 1);
  KeyboardPlayer player;
  int f = 0;
  for (; f < 9000 && count("Desert") == 0; ++f) {
    ASSERT_TRUE(player.act()) << "the Warrior died in frame " << f << " with " << count("Skunk") << " skunks left";
    frames(1);
  }
  EXPECT_EQ(count("Desert"), 1) << "the forest was not cleared in " << f << " frames; skunks left: " << count("Skunk");
  std::printf("forest cleared with keys alone in %d frames\n", f);
}

// A run from the title with these settings and this physical input (frame -> inputs), its
// snapshots at the listed frames returned; `preset` is applied before the first frame.
std::vector<std::string> runWith(const std::map<std::string, std::string>& settings, const char* preset,
                                 const std::map<int, std::vector<RawInput>>& live, int frameCount,
                                 double* pacedMs = nullptr) {
  const std::string dump = quest_scratch("run.jsonl");
  std::remove(dump.c_str());
  ink::game().shutDown();
  ink::config().clearForHeadless(5, "controls-test-" + std::to_string(::getpid()) + ".log");
  ink::config().set("dump", dump);
  ink::config().set("dump_at", "40,80,120,160,200");
  for (const auto& [k, v] : settings) ink::config().set(k, v);
  stinkbane::declareControls();
  EXPECT_EQ(ink::game().startUp(), 0) << ink::game().lastError();
  if (pacedMs) *pacedMs = ink::game().getPacedFrameTime();
  for (const ink::BindingPreset& p : stinkbane::controlPresets())
    if (preset && p.name == preset) ink::bindings().applyPreset(p);
  stinkbane::sizeWorld();
  loadResources();
  new QuestStart;
  new ink::Pause(stinkbane::kPauseKey);
  for (int f = 0; f < frameCount; ++f) {
    if (auto it = live.find(f); it != live.end())
      for (const RawInput& in : it->second) ink::input().feed(in);
    ink::game().runFrames(1);
  }
  ink::game().shutDown();
  std::vector<std::string> lines;
  std::ifstream in(dump);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::remove(dump.c_str());
  return lines;
}

// The Rogue picked, then walking, aiming and striking with the keys of one layout.
std::map<int, std::vector<RawInput>> keysPlay(K::Key up, K::Key left, K::Key down, K::Key right) {
  auto key = [](RawInput::Kind kind, K::Key k) { return RawInput::ofKey(kind, k); };
  const auto D = RawInput::KEY_DOWN, U = RawInput::KEY_UP;
  return {{2, {key(D, K::NUM4)}},
          {3, {key(U, K::NUM4)}},
          {10, {key(D, right), key(D, K::DOWNARROW)}},
          {30, {key(U, K::DOWNARROW), key(D, up)}},
          {45, {key(U, up), key(D, K::SPACE)}},
          {46, {key(U, K::SPACE), key(D, K::LEFTARROW)}},
          {70, {key(U, right), key(D, left), key(D, K::E)}},
          {72, {key(U, K::E)}},
          {110, {key(U, left), key(D, down), key(U, K::LEFTARROW)}},
          {140, {key(U, down), key(D, K::SPACE)}},
          {141, {key(U, K::SPACE)}}};
}

TEST_F(Controls, ARecordingMadeWithIjklReplaysWithTheDefaultsToTheSameSnapshots) {
  const std::string recording = quest_scratch("ijkl.txt");
  const auto live = runWith({{"record", recording}}, "IJKL for the left hand", keysPlay(K::I, K::J, K::K, K::L), 201);
  ASSERT_EQ(live.size(), 5u);
  std::ifstream in(recording);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("key press D"), std::string::npos) << "the recording holds the game's keys:\n" << text;
  EXPECT_EQ(text.find("key press L"), std::string::npos) << text;
  const auto replayed = runWith({{"input", recording}}, nullptr, {}, 201);
  EXPECT_EQ(replayed, live);
  // And the same play with the default keys is the same run.
  EXPECT_EQ(runWith({}, nullptr, keysPlay(K::W, K::A, K::S, K::D), 201), live);
  std::remove(recording.c_str());
}

TEST_F(Controls, ASlowerGameSpeedStretchesTheFrameTimeAndLeavesTheRunAsItWas) {
  double normal = 0, slow = 0, slowest = 0;
  const auto play = keysPlay(K::W, K::A, K::S, K::D);
  const auto atFull = runWith({{"frame_ms", "33"}, {"frames", "0"}}, nullptr, play, 201, &normal);
  // Paced runs would take seconds; the pacing is read, the frames run unpaced.
  const auto at75 = runWith({{"frame_ms", "33"}, {"game_speed", "75"}}, nullptr, play, 201, &slow);
  const auto at50 = runWith({{"frame_ms", "33"}, {"game_speed", "50"}}, nullptr, play, 201, &slowest);
  EXPECT_DOUBLE_EQ(normal, 33.0);
  EXPECT_DOUBLE_EQ(slow, 44.0);
  EXPECT_DOUBLE_EQ(slowest, 66.0);
  ASSERT_EQ(atFull.size(), 5u);
  EXPECT_EQ(at75, atFull);
  EXPECT_EQ(at50, atFull);
  // A speed the options do not offer is cut into the range.
  ink::game().setGameSpeed(20);
  EXPECT_EQ(ink::game().getGameSpeed(), 50);
}

}  // namespace
