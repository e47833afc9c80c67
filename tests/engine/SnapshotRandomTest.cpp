// Snapshots, replays that give the same run twice, the game's random numbers and key codes.
#include "EngineFixture.h"
#include "ink/EventView.h"
#include "ink/InputManager.h"
#include "ink/Particles.h"
#include "ink/Random.h"
#include "ink/Snapshot.h"
#include "ink/ViewObject.h"

namespace {

using inktest::Probe;

// Two checks of one recurrence: the literals pin the first five values after seed 1, and the loop
// keeps its own copy of the state to compare a thousand more after another seed. The results stay
// in 0 to 32767.
TEST(Random, IsTheCStandardsExampleGenerator) {
  ink::srand(1);
  const int expected[] = {16838, 5758, 10113, 17515, 31051};
  for (int e : expected) EXPECT_EQ(ink::rand(), e);
  // Computed here the long way, for another seed and further along.
  std::uint32_t next = 12345;
  ink::srand(12345);
  for (int i = 0; i < 1000; ++i) {
    // The state is 32 bits wide and wraps on overflow, which unsigned arithmetic guarantees. From
    // seed 1 the first step gives 1103527590, and dividing by 65536 leaves 16838, the first
    // literal above.
    next = next * 1103515245u + 12345u;
    ASSERT_EQ(ink::rand(), static_cast<int>((next / 65536u) % 32768u)) << i;
  }
}

// The same seed is drawn from twice, the second time after fifty cosmetic numbers and a particle
// effect. If either of those used the state behind rand(), the second five values would come from
// further along the sequence.
TEST(Random, LooksNeverShiftTheGamesSequence) {
  ink::srand(7);
  std::vector<int> plain;
  for (int i = 0; i < 5; ++i) plain.push_back(ink::rand());
  ink::srand(7);
  for (int i = 0; i < 50; ++i) ink::cosmeticRand();
  ink::addParticles(0, ink::Vector(3, 3), 2.0f, ink::RED);
  ink::clearParticles();
  std::vector<int> again;
  for (int i = 0; i < 5; ++i) again.push_back(ink::rand());
  EXPECT_EQ(plain, again);
}

// The codes are pinned as numbers, so inserting a key in the middle of the enum breaks this.
// Letters and digits are runs: A is 36 and Z is 36 + 25 = 61, NUM1 is 62 and NUM9 is 62 + 8 = 70.
// Names must also survive the round trip from key to name and back.
TEST(Keys, CodesAndScriptNames) {
  using namespace ink::Keyboard;
  EXPECT_EQ(F6, 29);
  EXPECT_EQ(F10, 33);
  EXPECT_EQ(A, 36);
  EXPECT_EQ(Z, 61);
  EXPECT_EQ(NUM1, 62);
  EXPECT_EQ(NUM9, 70);
  for (int k = 0; k < KEY_COUNT; ++k) {
    auto key = static_cast<Key>(k);
    // An ASSERT, so the test stops at the first key without a name instead of going on to look
    // that name up.
    ASSERT_FALSE(keyName(key).empty()) << k;
    EXPECT_EQ(keyFromName(keyName(key)), key) << keyName(key);
  }
  struct Case {
    const char* name;
    Key key;
  };
  for (const Case& c : {Case{"A", A}, Case{"Z", Z}, Case{"1", NUM1}, Case{"9", NUM9}, Case{"0", NUM0}, Case{"KP0", KP0},
                        Case{"KP9", KP9}, Case{"F1", F1}, Case{"F12", F12}, Case{"SPACE", SPACE},
                        Case{"ESCAPE", ESCAPE}, Case{"RETURN", RETURN}})
    EXPECT_EQ(keyFromName(c.name), c.key) << c.name;
  // Names are matched by case, and text that names no key gives UNDEFINED_KEY rather than an
  // error.
  EXPECT_EQ(keyFromName("a"), UNDEFINED_KEY);
  EXPECT_EQ(keyFromName(""), UNDEFINED_KEY);
  EXPECT_EQ(keyFromName("F13"), UNDEFINED_KEY);
}

// Where the display cannot say what a key prints, a player reads a sign or a word, never a
// script name; every key has a label.
TEST(Keys, LabelsArePlainWordsOrSigns) {
  using namespace ink::Keyboard;
  for (int k = 0; k < KEY_COUNT; ++k) EXPECT_FALSE(keyLabel(static_cast<Key>(k)).empty()) << keyName(static_cast<Key>(k));
  struct Case {
    Key key;
    const char* label;
  };
  for (const Case& c : {Case{A, "A"}, Case{NUM0, "0"}, Case{F12, "F12"}, Case{SPACE, "Space"}, Case{ESCAPE, "Escape"},
                        Case{SEMICOLON, ";"}, Case{LEFTBRACKET, "["}, Case{BACKSLASH, "\\"}, Case{GRAVE, "`"},
                        Case{RIGHTSHIFT, "Right Shift"}, Case{LEFTCONTROL, "Left Ctrl"}, Case{KP3, "Keypad 3"},
                        Case{KP_ENTER, "Keypad Enter"}, Case{UNDEFINED_KEY, "UNDEFINED"}})
    EXPECT_EQ(keyLabel(c.key), c.label) << keyName(c.key);
}

// --- Snapshots ----------------------------------------------------------------------------

class Snapshot : public inktest::Engine {};

// The snapshot is compared as literal text, so a change of key order, spacing or number of
// decimals fails here.
TEST_F(Snapshot, HasExactlyTheDocumentedKeysInOrder) {
  ink::world().setBoundary(ink::Box(ink::Vector(0, 0), 40, 10));
  ink::world().setView(ink::Box(ink::Vector(0, 0), 20, 5));
  ASSERT_TRUE(inktest::loadSprite("torch", inktest::spriteText(3, 1, {"<#>"})));
  auto* w = new Probe("Warrior");
  w->setSprite("torch");
  w->setPosition(ink::Vector(10, 2));
  auto* v = new ink::ViewObject;
  v->setViewString("Score:");
  v->setLocation(ink::TOP_RIGHT);
  // The third argument makes the 5 a change and not a new value. The readout has had no value set,
  // so the hud entry shows 0 + 5.
  ink::EventView points("Score:", 5, true);
  ink::world().onEvent(&points);
  auto* odd = new Probe("we\"ird\\");
  // Being inactive, it does not move: after three frames it is still at (0, 0) despite its
  // velocity. It is listed all the same, after the active objects.
  odd->setActive(false);
  odd->setVelocity(ink::Vector(0.5f, -1.25f));
  odd->setSolidness(ink::SOFT);
  ink::game().runFrames(3);
  std::string s = ink::makeSnapshot(3, 3);
  EXPECT_EQ(s.find('\n'), std::string::npos);
  // rfind with position 0 can match at the start alone, so this tests a prefix without searching
  // the rest.
  EXPECT_EQ(s.rfind("{\"frame\": 3, \"step\": 3, \"view\": [0.0000, 0.0000, 20, 5], "
                    "\"hud\": [{\"label\": \"Score:\", \"value\": 5, \"location\": \"TOP_RIGHT\"}], \"objects\": [",
                    0),
            0u)
      << s;
  EXPECT_NE(s.find("{\"id\": 1, \"type\": \"Warrior\", \"x\": 10.0000, \"y\": 2.0000, \"vx\": 0.0000, \"vy\": 0.0000, "
                   "\"w\": 3, \"h\": 1, \"sprite\": \"torch\", \"solidness\": \"HARD\", \"altitude\": 2, "
                   "\"active\": true}, {\"id\": 2, \"type\": \"ViewObject\""),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("\"sprite\": null, \"solidness\": \"SPECTRAL\", \"altitude\": 4, \"active\": true}, "
                   "{\"id\": 3, \"type\": \"we\\\"ird\\\\\", \"x\": 0.0000, \"y\": 0.0000, \"vx\": 0.5000, "
                   "\"vy\": -1.2500, \"w\": 1, \"h\": 1, \"sprite\": null, \"solidness\": \"SOFT\", \"altitude\": 2, "
                   "\"active\": false}], \"music\": [], \"screen\": ["),
            std::string::npos)
      << s;
  // The screen: one string per row, as drawn (the rows here hold no quotes).
  const std::string key = "\"screen\": [";
  std::size_t at = s.find(key);
  ASSERT_NE(at, std::string::npos);
  ASSERT_EQ(s.substr(s.size() - 2), "]}");
  std::vector<std::string> rows;
  // Takes what lies between one pair of quotes after another. After the last row, i stands on the
  // closing "]}" and the loop ends.
  for (std::size_t i = at + key.size(); i < s.size() - 2;) {
    std::size_t open = s.find('"', i), close = s.find('"', open + 1);
    ASSERT_NE(close, std::string::npos);
    rows.push_back(s.substr(open + 1, close - open - 1));
    i = close + 1;
  }
  ASSERT_EQ(rows.size(), 5u);
  // The sprite is 3 wide and centred on x = 10, so it fills columns 9 to 11: nine spaces, the art,
  // then eight spaces make the view's 20 columns.
  EXPECT_EQ(rows[2], "         <#>        ");
  EXPECT_NE(rows[0].find("Score: 5"), std::string::npos);
}

// A little world that draws on the game's random numbers and on the input.
struct Wanderer : Probe {
  Wanderer() : Probe("Wanderer") {
    registerInterest(ink::STEP_EVENT);
    registerInterest(ink::KEYBOARD_EVENT);
    react = [](Probe& self, const ink::Event& e) {
      if (e.getType() == ink::STEP_EVENT) {
        // Each axis gets -1, 0 or 1. Two numbers are drawn per step, so one extra draw anywhere in
        // the engine would change the paths that follow.
        self.setVelocity(ink::Vector(ink::rand() % 3 - 1.0f, ink::rand() % 3 - 1.0f));
      } else if (e.getType() == ink::KEYBOARD_EVENT &&
                 static_cast<const ink::EventKeyboard&>(e).getKeyboardAction() == ink::KEY_PRESSED) {
        // A press alone adds a Wanderer; a release does not. The newcomer draws numbers too, so a
        // press that came a frame late would show in the later snapshots.
        auto* w = new Wanderer;
        w->setPosition(ink::Vector(ink::rand() % 80, ink::rand() % 24));
        ink::addParticles(1, self.getPosition(), 1.0f, ink::BLUE);
      }
      return 1;
    };
  }
};

// One whole life of the engine, from settings to shut-down, returning the text of the dump. If the
// start fails it returns the reason instead, which the caller's line count then rejects and
// prints.
std::string scriptedRun(const std::string& dump, const char* seed) {
  inktest::writeFile("replay-script.txt", "3 key press SPACE\n4 key release SPACE\n9 key press X\n9 key release X\n");
  inktest::headlessConfig();
  ink::Config& c = ink::config();
  c.set("seed", seed);
  c.set("input", "replay-script.txt");
  c.set("dump", dump);
  c.set("dump_at", "5,10,15");
  c.set("frames", "20");
  if (ink::game().startUp() != 0) return "start-up failed: " + ink::game().lastError();
  ink::world().setBoundary(ink::Box(ink::Vector(0, 0), 80, 24));
  ink::world().setView(ink::Box(ink::Vector(0, 0), 80, 24));
  ink::addParticles(0, 1, 1.0f);
  for (int i = 0; i < 5; ++i) (new Wanderer)->setPosition(ink::Vector(10.0f + 12 * i, 12));
  ink::game().run();
  ink::game().shutDown();
  ink::config().clear();
  return inktest::readFile(dump);
}

TEST(Replay, TheSameSeedAndScriptGiveIdenticalSnapshots) {
  std::string first = scriptedRun("replay-1.jsonl", "42");
  std::string second = scriptedRun("replay-2.jsonl", "42");
  std::vector<std::string> lines = inktest::lines(first);
  ASSERT_EQ(lines.size(), 4u) << first.substr(0, 300);
  const char* frames[] = {"{\"frame\": 5, \"step\": 5,", "{\"frame\": 10, \"step\": 10,",
                          "{\"frame\": 15, \"step\": 15,", "{\"frame\": 19, \"step\": 19,"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(lines[i].rfind(frames[i], 0), 0u) << lines[i].substr(0, 60);
  EXPECT_NE(first.find("\"type\": \"Precipitation\""), std::string::npos);
  // Compared inside EXPECT_TRUE so that a failure prints the short message and not both dumps in
  // full.
  EXPECT_TRUE(first == second) << "the two runs differ";
  // A third run with another seed shows that the snapshots do depend on the random numbers;
  // without it, equal dumps would prove little.
  std::string other = scriptedRun("replay-3.jsonl", "43");
  EXPECT_FALSE(first == other) << "the seed changes nothing";
}

}  // namespace
