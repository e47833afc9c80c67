// The engine at scale, headless and unpaced, for N from 1,000 to 100,000 objects:
// - BM_Objects/N: one whole frame with N moving HARD objects at the same density at every N
//   (the world grows with N), random velocities, each registered for the step event and
//   bouncing at the world's edge, the view following one of them;
// - BM_DestroyWithEvents/N: one deletion sweep of N such objects whose destructors send an
//   event (as an enemy's does to the counter that listens for it);
// - BM_Escapees/N: one frame of N moving objects, half of them outside the world and
//   drifting away from it.
// Counters: "per_object_us" (the time per object), "budget" (the share of the 33 ms frame) and
// "collisions_per_object" (collision events heard a frame, per object).
// Run with --benchmark_repetitions=5: the "min" row is the figure for the docs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>

#include "ink/Config.h"
#include "ink/EventCollision.h"
#include "ink/EventStep.h"
#include "ink/EventView.h"
#include "ink/GameManager.h"
#include "ink/Random.h"
#include "ink/ResourceManager.h"
#include "ink/WorldManager.h"
#include "ink/utility.h"

namespace {

constexpr double kFrameSeconds = 0.033;
constexpr const char* kTally = "bench tally";

long collisions = 0;  // collision events heard, for the counter

class Walker : public ink::Object {
 public:
  explicit Walker(bool bounces = true) : bounces_(bounces) {
    setType("Walker");
    setSprite("walker");
    setDrawnOnlyInView(true);
    registerInterest(ink::STEP_EVENT);
  }
  int eventHandler(const ink::Event* e) override {
    if (e->getType() == ink::STEP_EVENT) {
      ++steps_;
      return 1;
    }
    // Walkers turn back from what they run into, as from the world's edge, so that the crowd
    // keeps moving: one that stayed blocked would jam for good, and a frame's cost would
    // then depend on how long the benchmark had run rather than on the crowd's size.
    if (e->getType() == ink::COLLISION_EVENT) {
      ++collisions;
      if (static_cast<const ink::EventCollision*>(e)->getObject1() == this) setVelocity(getVelocity() * -1.0f);
      return 1;
    }
    if (e->getType() == ink::OUT_EVENT && bounces_) {
      setVelocity(getVelocity() * -1.0f);
      return 1;
    }
    return 0;
  }

 private:
  bool bounces_;
  int steps_ = 0;
};

// Tells the tally it is gone, as an enemy tells the counter.
class Mortal : public Walker {
 public:
  ~Mortal() override {
    ink::EventView gone(kTally, -1, true);
    ink::world().onEvent(&gone);
  }
};

class Tally : public ink::Object {
 public:
  Tally() {
    setSolidness(ink::SPECTRAL);
    registerInterest(ink::VIEW_EVENT);
  }
  int eventHandler(const ink::Event* e) override {
    if (e->getType() != ink::VIEW_EVENT) return 0;
    ++heard;
    return 1;
  }
  long heard = 0;
};

void startEngine() {
  ink::config().clearForHeadless(1, "scale_bench.log");
  if (ink::game().startUp() != 0) std::abort();
  std::ofstream("bench-walker.txt") << "ink-sprite 1\nsize 3 2\nframes 2\nslowdown 4\n"
                                       "frame\n/o\\\n/ \\\nend\nframe\n\\o/\n| |\nend\n";
  ink::resources().loadSprite("bench-walker.txt", "walker");
}

// 100 objects per 160 x 48 cells at every size.
ink::Box worldFor(int n) {
  float k = std::sqrt(std::max(1.0f, n / 100.0f));
  return ink::Box(ink::Vector(0, 0), std::round(160 * k), std::round(48 * k));
}

ink::Vector randomVelocity() { return ink::Vector((ink::rand() % 11 - 5) / 10.0f, (ink::rand() % 11 - 5) / 20.0f); }

// N objects at free places inside `area`, made by `make`. A probe tries each place, so that
// refused places leave nothing behind to sweep.
template <typename Make>
int place(int n, ink::Box area, Make make) {
  const int w = static_cast<int>(area.getHorizontal()), h = static_cast<int>(area.getVertical());
  const float x0 = area.getCorner().getX(), y0 = area.getCorner().getY();
  auto* probe = new Walker;
  probe->setActive(false);
  int placed = 0;
  for (int tries = 0; placed < n && tries < n * 50; ++tries) {
    ink::Vector p(x0 + 1.5f + ink::rand() % (w - 3), y0 + 1 + ink::rand() % (h - 2));
    if (!ink::world().getCollisions(probe, p).empty()) continue;
    ink::Object* o = make();
    o->setPosition(p);
    o->setVelocity(randomVelocity());
    ++placed;
  }
  ink::world().markForDelete(probe);
  ink::world().sweep();
  return placed;
}

void setView() {
  ink::world().setView(ink::Box(ink::Vector(0, 0), 160, 48));
  ink::world().setViewFollowing(ink::world().objectsOfType("Walker").front());
}

void report(benchmark::State& state, double seconds, int n) {
  state.counters["per_object_us"] = seconds / state.iterations() / n * 1e6;
  state.counters["budget"] = seconds / state.iterations() / kFrameSeconds;
}

void timeFrames(benchmark::State& state, int n) {
  ink::game().runFrames(5);  // warm up: buckets and lists at their working size
  collisions = 0;
  double seconds = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    ink::game().frame();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  report(state, seconds, n);
  state.counters["collisions_per_object"] = static_cast<double>(collisions) / state.iterations() / n;
}

void BM_Objects(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  startEngine();
  ink::Box world = worldFor(n);
  ink::world().setBoundary(world);
  int placed = place(n, world, [] { return new Walker; });
  setView();
  timeFrames(state, placed);
  state.counters["objects"] = placed;
  ink::game().shutDown();
}

void BM_DestroyWithEvents(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  startEngine();
  ink::Box world = worldFor(n);
  ink::world().setBoundary(world);
  auto* tally = new Tally;
  double seconds = 0;
  int placed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    placed = place(n, world, [] { return new Mortal; });
    ink::world().markForDelete(ink::world().objectsOfType("Walker"));
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    ink::world().sweep();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  report(state, seconds, placed);
  benchmark::DoNotOptimize(tally->heard);
  ink::game().shutDown();
}

// Half inside, bouncing at the edge; half placed in a ring around the world, drifting away.
void BM_Escapees(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  startEngine();
  ink::Box world = worldFor(n);
  ink::world().setBoundary(world);
  int placed = place(n / 2, world, [] { return new Walker; });
  const float w = world.getHorizontal(), h = world.getVertical();
  // The ring: the world's size again on every side, less the world itself.
  int outside = 0;
  auto* probe = new Walker;
  probe->setActive(false);
  for (int tries = 0; outside < n - placed && tries < n * 50; ++tries) {
    ink::Vector p(-w + 1.5f + ink::rand() % static_cast<int>(3 * w - 3), -h + 1 + ink::rand() % static_cast<int>(3 * h - 2));
    if (ink::boxIntersectsBox(probe->getWorldBoxAt(p), world) || !ink::world().getCollisions(probe, p).empty()) continue;
    auto* o = new Walker(false);
    o->setPosition(p);
    // Away from the world's centre.
    ink::Vector away = p - ink::Vector(w / 2, h / 2);
    away.normalize();
    o->setVelocity(away * (0.2f + (ink::rand() % 5) / 10.0f));
    ++outside;
  }
  ink::world().markForDelete(probe);
  ink::world().sweep();
  setView();
  timeFrames(state, placed + outside);
  state.counters["objects"] = placed + outside;
  ink::game().shutDown();
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int n : {1000, 3000, 10000, 30000, 100000}) b->Arg(n);
  b->Unit(benchmark::kMicrosecond);
  b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

BENCHMARK(BM_Objects)->Apply(sizes);
BENCHMARK(BM_DestroyWithEvents)->Apply(sizes)->Iterations(3);
BENCHMARK(BM_Escapees)->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();
