// The engine's frame cost, headless and unpaced: one frame with N moving HARD objects and 600
// precipitation particles, and composing the cell screen of a full scene. The counter
// "budget" is the share of the 33 ms frame one iteration takes (0.03 = 3%).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <fstream>

#include "ink/Config.h"
#include "ink/DisplayManager.h"
#include "ink/EventStep.h"
#include "ink/GameManager.h"
#include "ink/Particles.h"
#include "ink/Random.h"
#include "ink/ResourceManager.h"
#include "ink/ViewObject.h"
#include "ink/WorldManager.h"

namespace {

constexpr double kFrameSeconds = 0.033;

// A game object of the usual kind: a sprite, a step handler, bouncing back at the world's edge.
class Walker : public ink::Object {
 public:
  Walker() {
    setType("Walker");
    setSprite("walker");
    registerInterest(ink::STEP_EVENT);
  }
  int eventHandler(const ink::Event* e) override {
    if (e->getType() == ink::STEP_EVENT) {
      ++steps_;
      return 1;
    }
    if (e->getType() == ink::OUT_EVENT) {
      setVelocity(getVelocity() * -1.0f);
      return 1;
    }
    return 0;
  }

 private:
  int steps_ = 0;
};

void startEngine() {
  ink::config().clearForHeadless(1, "engine_bench.log");
  if (ink::game().startUp() != 0) std::abort();
  std::ofstream("bench-walker.txt") << "ink-sprite 1\nsize 3 2\nframes 2\nslowdown 4\n"
                                       "frame\n/o\\\n/ \\\nend\nframe\n\\o/\n| |\nend\n";
  ink::resources().loadSprite("bench-walker.txt", "walker");
}

// A world that grows with N, so that the objects are as crowded at every size.
void populate(int n) {
  float k = std::sqrt(std::max(1.0f, n / 100.0f));
  float w = std::round(160 * k), h = std::round(48 * k);
  ink::world().setBoundary(ink::Box(ink::Vector(0, 0), w, h));
  ink::world().setView(ink::Box(ink::Vector(0, 0), 160, 48));
  int placed = 0;
  for (int tries = 0; placed < n && tries < n * 50; ++tries) {
    ink::Vector p(1.5f + ink::rand() % static_cast<int>(w - 3), 1 + ink::rand() % static_cast<int>(h - 2));
    auto* o = new Walker;
    if (!ink::world().getCollisions(o, p).empty()) {
      ink::world().markForDelete(o);
      continue;
    }
    o->setPosition(p);
    o->setVelocity(ink::Vector((ink::rand() % 11 - 5) / 10.0f, (ink::rand() % 11 - 5) / 20.0f));
    ++placed;
  }
  ink::world().sweep();
  ink::addParticles(0, 1, 600.0f * 51 / (w * h));
  ink::world().setViewFollowing(ink::world().objectsOfType("Walker").front());
}

void BM_Frame(benchmark::State& state) {
  startEngine();
  populate(static_cast<int>(state.range(0)));
  ink::game().runFrames(5);  // warm up: buckets and vectors at their working size
  double seconds = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    ink::game().frame();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["objects"] = static_cast<double>(ink::world().objectsOfType("Walker").size());
  state.counters["precipitation"] = static_cast<double>(ink::world().objectsOfType("Precipitation").size());
  state.counters["budget"] = seconds / state.iterations() / kFrameSeconds;
  ink::game().shutDown();
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Composing the picture alone: 300 sprites on screen, bursts, readouts and a shake.
void BM_ComposeScreen(benchmark::State& state) {
  startEngine();
  populate(300);
  for (int i = 0; i < 9; ++i) {
    auto* v = new ink::ViewObject;
    v->setViewString("Readout " + std::to_string(i));
    v->setLocation(static_cast<ink::ViewObjectLocation>(i));
  }
  double seconds = 0;
  for (auto _ : state) {
    if (ink::burstParticleCount() < 200) ink::addParticles(ink::rand() % 3, ink::Vector(80, 24), 2.0f, ink::RED);
    ink::display().shake(10, 10, 1, false);
    auto t0 = std::chrono::steady_clock::now();
    ink::display().beginFrame();
    ink::world().drawAll();
    ink::display().applyShake();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ink::updateParticles();
    benchmark::DoNotOptimize(ink::display().screen().at(0, 0));
  }
  state.counters["budget"] = seconds / state.iterations() / kFrameSeconds;
  ink::game().shutDown();
}
BENCHMARK(BM_ComposeScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
