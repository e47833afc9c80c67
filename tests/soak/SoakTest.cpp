// The monkey plays the whole game over several seeds: no crash, no sanitizer report, never
// three minutes of game time in one scene with skunks left, and a bounded world. Each seed
// is a test of its own so that each stays well under a minute in the sanitizer build.
#include <gtest/gtest.h>

#include "Monkey.h"
#include "ink/Backend.h"

namespace {

constexpr long kFramesPerSeed = 20000;  // 5 to 12 s each in the sanitizer build

class MonkeySoak : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(MonkeySoak, PlaysOnWithoutCrashOrSoftLock) {
  soak::MonkeyOptions opt;
  opt.seed = GetParam();
  opt.frames = kFramesPerSeed;
  opt.recordDir = ".";  // a failing seed leaves its input as a script beside the game
  soak::MonkeyReport r = soak::Monkey(opt).run();
  RecordProperty("summary", r.summary());
  std::printf("seed %u: %s\n", opt.seed, r.summary().c_str());
  ASSERT_TRUE(r.ok()) << r.summary() << "\nreplay: " << r.failedScript;
  EXPECT_EQ(r.frames, kFramesPerSeed);
  EXPECT_GT(r.areas, 0) << "the monkey never left the title screen";
}

// Ten seeds of 20,000 frames: 200,000 frames in all.
INSTANTIATE_TEST_SUITE_P(Seeds, MonkeySoak, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u));

// The same play through the real window and sound backends (SDL's offscreen video with its
// software renderer, the dummy audio device): every screen painted, every track and sound
// started and stopped.
TEST(MonkeyWithDevices, PlaysOnThroughTheWindowAndTheMixer) {
  if (!ink::createWindowVideo()) GTEST_SKIP() << "this build has no SDL backends";
  soak::MonkeyOptions opt;
  opt.seed = 21;
  opt.frames = 3000;
  opt.devices = true;
  soak::MonkeyReport r = soak::Monkey(opt).run();
  std::printf("seed %u with devices: %s\n", opt.seed, r.summary().c_str());
  ASSERT_TRUE(r.ok()) << r.summary();
  EXPECT_GT(r.areas, 1);
}

// The same seed plays the same game: the monkey's choices and the game's are reproducible.
TEST(MonkeyRepeat, SameSeedSameRun) {
  soak::MonkeyOptions opt;
  opt.seed = 11;
  opt.frames = 3000;
  const soak::MonkeyReport a = soak::Monkey(opt).run();
  const soak::MonkeyReport b = soak::Monkey(opt).run();
  ASSERT_TRUE(a.ok()) << a.summary();
  EXPECT_EQ(a.summary(), b.summary());
}

}  // namespace
