#include <fstream>

#include "GameFixture.h"
#include "PlayerBot.h"
#include "ink/Pause.h"
#include "quest/QuestStart.h"

// Records the game's own demo, demo/forest.script: the bot plays the Warrior through the forest
// from a fresh title, through the engine's capture, until the desert's banner has shown a while.
//   DEMO_OUT=demo/forest.script build/tests/game/game_tests --gtest_also_run_disabled_tests
//     --gtest_filter='*RecordTheShippedDemo*'   (one line, run from build/bin)
TEST_F(GameFixture, DISABLED_RecordTheShippedDemo) {
  const char* out = std::getenv("DEMO_OUT");
  ASSERT_NE(out, nullptr);
  new QuestStart;
  frames(30);
  tap(ink::Keyboard::NUM3);
  const RunInProgress start = *runstats::current();
  PlayerBot bot;
  int f = 0, bannerAt = -1;
  for (; f < 5000 && (bannerAt < 0 || f < bannerAt + 30); ++f) {
    if (bannerAt < 0) bot.play();
    else bot.stop();
    ink::game().frame();
    if (bannerAt < 0 && count("Desert") == 1) bannerAt = f;
  }
  ASSERT_GE(bannerAt, 0) << "the bot did not clear the forest";
  KeptRun run{.heroType = start.heroType, .seed = start.seed, .firstStep = start.firstStep, .steps = f + 1,
              .actions = ink::input().takeCapture()};
  std::string text = Records::formatKeptRun(run);
  text.replace(0, text.find('\n'), "# Stinkbane's demo: the Warrior clears the forest (played by tests/game/PlayerBot.h)");
  std::ofstream(out) << text;
}

// A whole run by the bot, for trying seeds: BOT_SEED, BOT_HERO (1 .. 4); prints how it ended.
TEST_F(GameFixture, DISABLED_BotRun) {
  const char* seed = std::getenv("BOT_SEED");
  const char* hero = std::getenv("BOT_HERO");
  start(seed ? std::atoi(seed) : 1);
  new QuestStart;
  frames(2);
  const ink::Keyboard::Key keys[] = {ink::Keyboard::P, ink::Keyboard::NUM1, ink::Keyboard::NUM2, ink::Keyboard::NUM3,
                                     ink::Keyboard::NUM4};
  tap(keys[hero ? std::atoi(hero) : 3]);
  PlayerBot bot;
  for (int f = 0; f < 20000 && runstats::current(); ++f) {
    bot.play();
    ink::game().frame();
  }
  if (const RunSummary* s = runstats::lastSummary())
    std::printf("won %d steps %lld area %d skunks %d hits %d\n", s->won, static_cast<long long>(s->steps),
                s->furthestArea, s->skunks, s->hits);
}

// A whole victory as an input script for the game binary (INK_SEED=1 INK_SPLASH=0 INK_INPUT=...):
// the bot plays the Warrior through the forest, F6 clears each later land once it is built.
// For pictures of the victory screen: SCRIPT_OUT names the file.
TEST_F(GameFixture, DISABLED_WriteAVictoryScript) {
  const char* out = std::getenv("SCRIPT_OUT");
  ASSERT_NE(out, nullptr);
  new QuestStart;
  new ink::Pause(stinkbane::kPauseKey);
  frames(10);
  tap(ink::Keyboard::NUM3, 0);
  PlayerBot bot;
  for (int f = 0; f < 8000 && !runstats::lastSummary(); ++f) {
    bot.play();
    const RunInProgress* run = runstats::current();
    if (run && run->furthestArea > 0 && count("Skunk") > 0 && f % 40 == 0) {
      feed(ink::RawInput::ofKey(ink::RawInput::KEY_DOWN, ink::Keyboard::F6));
      feed(ink::RawInput::ofKey(ink::RawInput::KEY_UP, ink::Keyboard::F6));
    }
    frames(1);
  }
  const KeptRun* run = runstats::lastRun();
  ASSERT_NE(run, nullptr);
  ASSERT_TRUE(runstats::lastSummary()->won);
  std::ofstream file(out);
  file << "# the victory ends in frame " << run->firstStep + run->steps - 1 << "\n";
  for (ink::InputAction a : run->actions) {
    a.frame += static_cast<int>(run->firstStep) - 1;
    file << ink::formatInputAction(a) << "\n";
  }
}
