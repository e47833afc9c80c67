// Looks never steer the game: with particle bursts off and on, the same seed and the same
// player give the same world, frame by frame (types, positions and velocities of every object,
// the weather's flakes included), through areas where bursts come before the snow starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Monkey.h"
#include "ink/Object.h"
#include "ink/Particles.h"
#include "ink/WorldManager.h"

namespace {

struct Trace {
  std::vector<std::uint64_t> digests;
  int burstFrames = 0;    // frames with burst particles alive
  int weatherFrames = 0;  // frames with precipitation in the world
  soak::MonkeyReport report;
};

Trace play(std::uint32_t seed, long frames, bool particles) {
  Trace t;
  soak::MonkeyOptions opt;
  opt.seed = seed;
  opt.frames = frames;
  opt.particles = particles;
  opt.afterFrame = [&](long) {
    t.digests.push_back(soak::worldDigest());
    if (ink::burstParticleCount() > 0) ++t.burstFrames;
    if (!ink::world().objectsOfType("Precipitation").empty()) ++t.weatherFrames;
  };
  t.report = soak::Monkey(opt).run();
  return t;
}

TEST(Cosmetic, ParticlesOffAndOnPlayTheSameWorld) {
  const Trace on = play(31, 20000, true);
  const Trace off = play(31, 20000, false);
  ASSERT_TRUE(on.report.ok()) << on.report.summary();
  // The run must show what is at stake: bursts, and snow made after them.
  ASSERT_GT(on.burstFrames, 0);
  ASSERT_EQ(off.burstFrames, 0);
  ASSERT_GT(on.weatherFrames, 0) << "the run never reached the frost area: " << on.report.summary();
  ASSERT_EQ(on.digests.size(), off.digests.size());
  for (std::size_t f = 0; f < on.digests.size(); ++f)
    ASSERT_EQ(on.digests[f], off.digests[f]) << "the worlds part at frame " << f;
  EXPECT_EQ(on.report.summary(), off.report.summary());
}

}  // namespace
