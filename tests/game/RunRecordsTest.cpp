// A run's summary on its end screen, the records file per hero, the kept best run and the demo
// of an idle title.
#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "GameFixture.h"
#include "PlayerBot.h"
#include "ink/Pause.h"
#include "quest/QuestStart.h"
#include "heroes/HeroFactory.h"
#include "quest/Areas.h"
#include "records/Demo.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeAll(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// The input part of a golden replay (its header is the settings the runner uses).
std::string goldenScript(const std::string& name) {
  return readAll(fs::path(INK_SOURCE_DIR) / "tests/replays" / (name + ".script"));
}

}  // namespace

class RunRecords : public GameFixture {
 protected:
  static fs::path folder() { return fs::path(dataHome()) / "stinkbane"; }
  static fs::path file() { return folder() / "records.cfg"; }
  static std::vector<std::string> folderNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder(), ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The title as the game starts it: the title screen and the pause key.
  static void title() {
    new QuestStart;
    new ink::Pause(stinkbane::kPauseKey);
  }
  // Frames until an object of this type is there (or the limit); the frames it took.
  static int until(std::string_view type, int limit) {
    for (int f = 0; f < limit; ++f) {
      if (count(type) > 0) return f;
      frames(1);
    }
    return -1;
  }
  static RunSummary summary(int hero, bool won, std::int64_t steps, int area, int skunks, int hits) {
    RunSummary s;
    s.heroType = hero;
    s.won = won;
    s.steps = steps;
    s.furthestArea = area;
    s.skunks = skunks;
    s.hits = hits;
    return s;
  }
  static std::vector<std::string> add(const RunSummary& s, std::string* problem = nullptr) {
    std::string why;
    KeptRun run{.heroType = s.heroType, .seed = 7, .firstStep = 3, .steps = s.steps, .actions = {}};
    std::vector<std::string> beaten = records().add(s, run, why);
    if (problem) *problem = why;
    else EXPECT_EQ(why, "");
    return beaten;
  }
};

// The golden replay where skunks wear the standing plain hero down: ten touches, no skunk
// defeated, still in the forest, and the time from the P key (frame 5) to the game over.
TEST_F(RunRecords, TheSummaryOfAGoldenReplayGivesItsKnownCounts) {
  start(12);
  title();
  script(goldenScript("forest-skunks-kill-plain-hero"));
  const int shown = until("GameOver", 620);
  ASSERT_GT(shown, 0);
  const RunSummary* s = runstats::lastSummary();
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->won);
  EXPECT_EQ(s->heroType, PLAIN_HERO);
  EXPECT_EQ(s->hits, 10);  // the plain hero's ten health, one a touch
  EXPECT_EQ(s->skunks, 0);
  EXPECT_EQ(s->furthestArea, FOREST);
  // From the step of the key's frame to that of the frame the hero fell in, both counted.
  EXPECT_EQ(s->steps, shown - 5);
  EXPECT_TRUE(s->counts);
  const std::string time = runstats::formatTime(s->steps);
  frames(1);
  const std::string screen = screenText();
  EXPECT_NE(screen.find("the Hero   time " + time + "   furthest land: forest   skunks defeated: 0   hits taken: 10"),
            std::string::npos)
      << screen;
  // The first run of a hero sets its figures, but beats nothing yet.
  EXPECT_TRUE(s->records.empty());
  EXPECT_EQ(records().hero(PLAIN_HERO).runs, 1);
  EXPECT_EQ(records().hero(PLAIN_HERO).furthestArea, FOREST);
}

// The golden replay of the Warrior's fight with the king: F6 took him through four lands, so
// the victory shows its summary and sets no record.
TEST_F(RunRecords, AVictoryWithF6ShowsItsSummaryAndSetsNoRecord) {
  start(7);
  title();
  script(goldenScript("king-warrior"));
  ASSERT_GT(until("Win", 1385), 0);
  const RunSummary* s = runstats::lastSummary();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->won);
  EXPECT_EQ(s->furthestArea, BOSS_FIGHT);
  EXPECT_EQ(s->skunks, 1);  // the king: every other skunk went by F6
  EXPECT_FALSE(s->counts);
  frames(1);
  EXPECT_NE(screenText().find("F6 cleared skunks: no record is set"), std::string::npos) << screenText();
  EXPECT_FALSE(fs::exists(file()));
}

TEST_F(RunRecords, TimesAreCountedInStepsOfAThirtiethOfASecond) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0:00.0"}, {2, "0:00.0"}, {3, "0:00.1"}, {30, "0:01.0"}, {1799, "0:59.9"}, {1800, "1:00.0"},
      {4863, "2:42.1"}, {11700, "6:30.0"}, {108000, "60:00.0"},
  };
  for (const auto& [steps, text] : cases) EXPECT_EQ(runstats::formatTime(steps), text) << steps;
}

TEST_F(RunRecords, ARunSaysWhichRecordsItBeat) {
  struct Case {
    const char* what;
    RunSummary run;
    std::vector<std::string> beaten;
  };
  // Before each: the Rogue has one run, a victory in 3000 steps, the boss fight, 40 skunks.
  const Case cases[] = {
      {"slower, fewer", summary(ROGUE_HERO, true, 3100, BOSS_FIGHT, 30, 2), {}},
      {"faster", summary(ROGUE_HERO, true, 2999, BOSS_FIGHT, 40, 2), {"fastest victory with the Rogue!"}},
      {"more skunks in a loss", summary(ROGUE_HERO, false, 500, SWAMP, 41, 9), {"most skunks in a run with the Rogue!"}},
      {"another hero's first victory", summary(WIZARD_HERO, true, 9000, BOSS_FIGHT, 10, 1), {"first victory with the Wizard!"}},
  };
  for (const Case& c : cases) {
    records().load(folder().string());
    fs::remove_all(folder());
    records().load(folder().string());
    add(summary(ROGUE_HERO, true, 3000, BOSS_FIGHT, 40, 5));
    EXPECT_EQ(add(c.run), c.beaten) << c.what;
  }
  // A first run beats nothing but is the start of every figure; a further land is said.
  fs::remove_all(folder());
  records().load(folder().string());
  EXPECT_TRUE(add(summary(CLERIC_HERO, false, 100, FOREST, 2, 4)).empty());
  EXPECT_EQ(add(summary(CLERIC_HERO, false, 900, DESERT, 1, 4)), std::vector<std::string>{"furthest land with the Cleric!"});
}

TEST_F(RunRecords, TheFileRoundTripsAndANewRecordReplacesOnlyItsOwnLine) {
  add(summary(WARRIOR_HERO, true, 5000, BOSS_FIGHT, 45, 30));
  add(summary(ROGUE_HERO, false, 700, SWAMP, 20, 15));
  HeroRecord warrior = records().hero(WARRIOR_HERO);
  records().load(folder().string());
  EXPECT_EQ(records().hero(WARRIOR_HERO).runs, 1);
  EXPECT_EQ(records().hero(WARRIOR_HERO).victories, 1);
  EXPECT_EQ(records().hero(WARRIOR_HERO).fastestVictory, warrior.fastestVictory);
  EXPECT_EQ(records().hero(WARRIOR_HERO).furthestArea, BOSS_FIGHT);
  EXPECT_EQ(records().hero(WARRIOR_HERO).mostSkunks, 45);
  EXPECT_EQ(records().hero(ROGUE_HERO).furthestArea, SWAMP);
  EXPECT_EQ(records().hero(WIZARD_HERO).runs, 0);

  // A note of the player's own and the lines of other heroes stay as they are.
  std::string before = readAll(file());
  before.insert(0, "# mine: the first ones were on the old laptop\n");
  writeAll(file(), before);
  records().load(folder().string());
  add(summary(WARRIOR_HERO, true, 4000, BOSS_FIGHT, 10, 3));  // faster, fewer skunks
  const std::string after = readAll(file());
  auto linesOf = [](const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  };
  const std::vector<std::string> a = linesOf(before), b = linesOf(after);
  ASSERT_EQ(a.size(), b.size()) << after;
  std::vector<std::string> changed;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) changed.push_back(b[i]);
  EXPECT_EQ(changed, (std::vector<std::string>{"warrior.runs = 2", "warrior.victories = 2", "warrior.fastest_victory = 4000"}));
  // Only the records and the kept run are left in the folder: no temporary file.
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"best-warrior.script", "records.cfg"}));
}

TEST_F(RunRecords, ABadFileIsMovedAsideWithAMessageAndANewOneStarted) {
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* said;
  };
  const Case cases[] = {
      {"damaged", [] { writeAll(file(), "rogue.runs = 3\nrogue.victories = lots\n"); }, "records.cfg:2: 'lots' is not a count"},
      {"not key = value", [] { writeAll(file(), "\x7f\x45\x4c\x46 garbage\n"); }, "records.cfg:1: not a 'key = value' line"},
      {"no such hero", [] { writeAll(file(), "bard.runs = 1\n"); }, "'bard.runs' names no hero"},
      {"empty", [] { writeAll(file(), ""); }, "records.cfg is empty"},
      {"oversized", [] { writeAll(file(), std::string(Records::kMaxFileBytes + 1, '#')); }, "file too large"},
      {"unreadable: a folder", [] { fs::create_directories(file()); }, "not a regular file"},
      {"unreadable: a FIFO", [] { fs::create_directories(folder()); ::mkfifo(file().c_str(), 0644); }, "not a regular file"},
  };
  for (const Case& c : cases) {
    fs::remove_all(folder());
    c.make();
    start(1);  // the game's start-up reads the records
    EXPECT_NE(records().problem().find(c.said), std::string::npos) << c.what << ": " << records().problem();
    EXPECT_NE(records().problem().find("kept as records.cfg.bad"), std::string::npos) << c.what;
    EXPECT_TRUE(fs::exists(folder() / "records.cfg.bad")) << c.what;
    EXPECT_EQ(logCount("records: "), 1) << c.what;
    // The game goes on: the title says so, and the next run starts a new file.
    title();
    frames(1);
    EXPECT_NE(screenText().find("records.cfg.bad,"), std::string::npos) << c.what;
    add(summary(ROGUE_HERO, false, 300, FOREST, 1, 15));
    records().load(folder().string());
    EXPECT_EQ(records().hero(ROGUE_HERO).runs, 1) << c.what;
    EXPECT_EQ(records().problem(), "") << c.what;
  }
  // A second bad file does not overwrite the first one kept aside.
  writeAll(file(), "junk\n");
  records().load(folder().string());
  EXPECT_TRUE(fs::exists(folder() / "records.cfg.bad"));
  EXPECT_TRUE(fs::exists(folder() / "records.cfg.bad.1"));
}

// A write that fails keeps the old file whole and says why: a read-only folder, a full disk.
TEST_F(RunRecords, AFailedWriteKeepsTheOldFileAndSaysSo) {
  fs::create_directories(folder());
  if (::mount("tmpfs", folder().c_str(), "tmpfs", 0, "size=16k") != 0)
    GTEST_SKIP() << "cannot mount a small tmpfs (" << std::strerror(errno) << "); run as root";
  struct Unmount {
    ~Unmount() { ::umount2(folder().c_str(), MNT_DETACH); }
  } unmount;
  records().load(folder().string());
  add(summary(ROGUE_HERO, false, 300, FOREST, 1, 15));
  const std::string old = readAll(file());

  ASSERT_EQ(::mount(nullptr, folder().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
  std::string problem;
  add(summary(ROGUE_HERO, false, 300, DESERT, 2, 15), &problem);
  EXPECT_NE(problem.find("records not saved: cannot write"), std::string::npos) << problem;
  EXPECT_NE(problem.find("Read-only file system"), std::string::npos) << problem;
  EXPECT_EQ(readAll(file()), old);

  ASSERT_EQ(::mount(nullptr, folder().c_str(), nullptr, MS_REMOUNT, nullptr), 0) << std::strerror(errno);
  {
    std::ofstream fill(folder() / "filler", std::ios::binary);
    fill << std::string(64 * 1024, 'x');  // more than fits
  }
  add(summary(ROGUE_HERO, false, 300, SWAMP, 3, 15), &problem);
  EXPECT_NE(problem.find("No space left on device"), std::string::npos) << problem;
  EXPECT_EQ(readAll(file()), old);
  fs::remove(folder() / "filler");
  std::vector<std::string> names = folderNames();
  EXPECT_EQ(names, std::vector<std::string>{"records.cfg"});  // no temporary file left behind
  EXPECT_NE(logText().find("the old file is kept"), std::string::npos);
}

TEST_F(RunRecords, ARunBelowFullSpeedShowsItsSummaryAndSetsNoRecord) {
  title();
  ink::game().setGameSpeed(75);
  tap(ink::Keyboard::NUM4);
  tap(ink::Keyboard::Q);  // the Rogue gives up
  ASSERT_GT(until("GameOver", 10), -1);
  ASSERT_NE(runstats::lastSummary(), nullptr);
  EXPECT_FALSE(runstats::lastSummary()->counts);
  frames(1);
  EXPECT_NE(screenText().find("played below full speed: no record is set"), std::string::npos);
  EXPECT_FALSE(fs::exists(file()));
}

// A whole run to the victory, and the same run played back from its kept form.
class BestRun : public RunRecords {
 protected:
  // The Warrior played by the bot through the forest, the later lands cleared with F6 as soon
  // as they are built (the bot's input goes on throughout), to the victory screen.
  static KeptRun playAVictory(int& victoryStep) {
    title();
    frames(10);
    tap(ink::Keyboard::NUM3);
    PlayerBot bot;
    for (int f = 0; f < 8000 && count("Win") == 0; ++f) {
      bot.play();
      const RunInProgress* run = runstats::current();
      if (run && run->furthestArea > FOREST && count("Skunk") > 0 && f % 40 == 0) {
        feed(ink::RawInput::ofKey(ink::RawInput::KEY_DOWN, ink::Keyboard::F6));
        feed(ink::RawInput::ofKey(ink::RawInput::KEY_UP, ink::Keyboard::F6));
      }
      frames(1);
    }
    EXPECT_EQ(count("Win"), 1);
    const KeptRun* kept = runstats::lastRun();
    EXPECT_NE(kept, nullptr);
    victoryStep = static_cast<int>(runstats::lastSummary()->steps);
    bot.stop();
    frames(1);
    return kept ? *kept : KeptRun{};
  }
};

TEST_F(BestRun, TheKeptRunReplaysToTheSameVictoryAtTheSameFrame) {
  int victory = 0;
  const KeptRun played = playAVictory(victory);
  const RunSummary first = *runstats::lastSummary();
  ASSERT_GT(first.skunks, 9);  // the forest's ten at least, by the bot's blows
  // Through the file's own form, as the title reads it.
  KeptRun kept;
  std::string why;
  ASSERT_TRUE(Records::parseKeptRun(Records::formatKeptRun(played), kept, why)) << why;
  until("QuestStart", 400);
  frames(5);

  Demo::play(kept, "test");
  const int startFrame = static_cast<int>(ink::game().getFrameCount());
  // The player's pointer wanders meanwhile: it is no key, so it neither ends nor changes the run.
  for (int f = 0; f < 9000 && count("Win") == 0; ++f) {
    if (f % 7 == 0) mouseMove(static_cast<float>(f % 160), static_cast<float>(f % 48));
    frames(1);
  }
  ASSERT_EQ(count("Win"), 1);
  const RunSummary again = *runstats::lastSummary();
  EXPECT_EQ(again.steps, first.steps);
  EXPECT_EQ(again.skunks, first.skunks);
  EXPECT_EQ(again.hits, first.hits);
  EXPECT_EQ(again.furthestArea, first.furthestArea);
  // The played run's hero key came one frame after the playback began, as in the kept run: the
  // victory falls as many frames after it as it did then.
  EXPECT_EQ(static_cast<int>(ink::game().getFrameCount()) - 1 - startFrame, victory);
  EXPECT_FALSE(again.counts);  // nothing of a playback counts
  // Its own end brings back the title, and the playback with it is over.
  ASSERT_GE(until("QuestStart", 400), 0);
  frames(1);
  EXPECT_FALSE(ink::input().isPlayingBack());
  EXPECT_EQ(count("Demo"), 0);
}

TEST_F(BestRun, AKeyDuringTheReplayDoesNothingButEndIt) {
  int victory = 0;
  const KeptRun kept = playAVictory(victory);
  until("QuestStart", 400);
  frames(5);
  Demo::play(kept, "test");
  frames(300);
  ASSERT_EQ(count("Warrior") + count("Warrior-w"), 1);
  // A walking key and a click: the hero does not move for them, the playback ends at once.
  ink::Object* hero = first("Warrior");
  if (!hero) hero = first("Warrior-w");
  keyDown(ink::Keyboard::D);
  click(ink::Mouse::LEFT, 10, 10, 1);
  EXPECT_EQ(count("Warrior") + count("Warrior-w") + count("Skunk") + count("Reticle"), 0);
  EXPECT_EQ(count("QuestStart"), 1);
  EXPECT_FALSE(ink::input().isPlayingBack());
  frames(1);
  std::vector<std::string> types;
  for (ink::Object* o : ink::world().getAllObjects(true)) types.push_back(o->getType());
  EXPECT_EQ(types, (std::vector<std::string>{"Pause", "QuestStart"}));
  // The key still held acts on nothing; let go and pressed again, it is the title's.
  keyUp(ink::Keyboard::D);
  frames(2);
  EXPECT_EQ(count("QuestStart"), 1);
  EXPECT_EQ(runstats::lastSummary(), nullptr);  // the replay's run left no summary
}

TEST_F(RunRecords, ACountingVictoryIsKeptAndTheTitleShowsItsBestTimeAndOffersIt) {
  KeptRun run{.heroType = ROGUE_HERO, .seed = 99, .firstStep = 40, .steps = 6663, .actions = {}};
  run.actions = ink::parseInputScript("0 mouse move 3 4\n1 key press 4\n2 key release 4\n").actions;
  std::string problem;
  records().add(summary(ROGUE_HERO, true, 6663, BOSS_FIGHT, 44, 9), run, problem);
  ASSERT_EQ(problem, "");
  std::optional<KeptRun> best = records().bestRun(ROGUE_HERO);
  ASSERT_TRUE(best.has_value());
  EXPECT_EQ(best->seed, 99u);
  EXPECT_EQ(best->firstStep, 40);
  EXPECT_EQ(best->steps, 6663);
  EXPECT_EQ(best->actions.size(), 3u);
  EXPECT_FALSE(records().bestRun(WIZARD_HERO).has_value());

  title();
  frames(1);
  const std::string screen = screenText();
  EXPECT_NE(screen.find("best 3:42.1"), std::string::npos) << screen;
  EXPECT_NE(screen.find("R  watch a best run"), std::string::npos);
  tap(ink::Keyboard::R, 3);
  EXPECT_TRUE(ink::input().isPlayingBack());
  EXPECT_EQ(count("Demo"), 1);
  EXPECT_EQ(count("Rogue"), 1);  // its hero key, played back
  EXPECT_NE(screenText().find("the Rogue's best run, 3:42.1"), std::string::npos);
}

TEST_F(RunRecords, FortySecondsOfIdleTitleStartTheDemoAndAKeyBringsBackAFreshTitle) {
  title();
  frames(QuestStart::kIdleSteps - 1);
  EXPECT_EQ(count("Demo"), 0);
  frames(1);
  ASSERT_EQ(count("Demo"), 1);  // no best run yet: the game's own demo
  frames(40);
  EXPECT_EQ(count("Warrior"), 1);  // its hero key was played
  EXPECT_GT(count("Skunk"), 0);
  EXPECT_NE(screenText().find("DEMO  —  press any key"), std::string::npos);
  tap(ink::Keyboard::SPACE, 0);
  std::vector<std::string> types;
  frames(1);
  for (ink::Object* o : ink::world().getAllObjects(true)) types.push_back(o->getType());
  EXPECT_EQ(types, (std::vector<std::string>{"Pause", "QuestStart"}));
  EXPECT_FALSE(ink::input().isPlayingBack());
  EXPECT_FALSE(fs::exists(file()));  // nothing of a demo counts
  // The pointer moving ends the idle demo as well.
  frames(QuestStart::kIdleSteps);
  ASSERT_EQ(count("Demo"), 1);
  frames(30);
  mouseMove(40, 20);
  frames(1);
  EXPECT_EQ(count("Warrior") + count("Demo"), 0);
  EXPECT_EQ(count("QuestStart"), 1);
  // Input keeps the title from its demo; the setting turns it off.
  for (int i = 0; i < 3; ++i) {
    frames(QuestStart::kIdleSteps - 10);
    mouseMove(static_cast<float>(i), 1);
  }
  EXPECT_EQ(count("Demo"), 0);
  ink::config().set("demo", "off");
  frames(QuestStart::kIdleSteps + 1);
  EXPECT_EQ(count("Demo"), 0);
}

// The game's own demo is a real run: played back, it still clears the forest, without F6, and
// then brings back the title.
TEST_F(RunRecords, TheShippedDemoStillClearsTheForest) {
  const std::string text = readAll(ink::resources().resolve("demo/forest.script"));
  KeptRun demo;
  std::string why;
  ASSERT_TRUE(Records::parseKeptRun(text, demo, why)) << why;
  for (const ink::InputAction& a : demo.actions) EXPECT_NE(a.key, ink::Keyboard::F6);
  title();
  frames(3);
  Demo::play(demo, "DEMO");
  int killed = 0;
  for (int f = 0; f < demo.steps && count("Desert") == 0; ++f) {
    frames(1);
    if (const RunInProgress* run = runstats::current()) killed = run->skunks;
  }
  EXPECT_EQ(count("Desert"), 1) << "the demo no longer clears the forest";
  EXPECT_EQ(killed, 10);
  ASSERT_GE(until("QuestStart", 400), 0);
  frames(1);
  EXPECT_FALSE(ink::input().isPlayingBack());
  EXPECT_EQ(count("Skunk") + count("Warrior"), 0);
}
