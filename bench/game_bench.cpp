// The whole game's costs, each with a `budget_%` counter: its share of the 33 ms frame.
//   BM_BossFightFrame/window:0  one frame of the heaviest scene, headless: the boss fight in the
//                               snow with stink clouds, a snowball volley and bursts in play
//   BM_BossFightFrame/window:1  the same, painted into an SDL window by the software renderer
//                               (offscreen driver: no display or GPU needed)
//   BM_RunToVictory             a whole run, title to victory screen and back, F6 through the
//                               areas, headless and unpaced: frames per second
//   BM_StartUp/audio:N          start-up to the first frame of the title screen, every resource
//                               loaded (audio 1: decoded for SDL's dummy audio device)
// The engine's scaling curve (N moving objects) is BM_Frame in engine_bench.cpp.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "HeadlessGame.h"
#include "combat/HeroTypes.h"
#include "combat/Snowball.h"
#include "enemies/Mephitidae.h"
#include "enemies/StinkCloud.h"
#include "ink/Config.h"
#include "ink/GameManager.h"
#include "ink/InputManager.h"
#include "ink/Particles.h"
#include "ink/WorldManager.h"

namespace {

constexpr double kBudgetSeconds = 0.033;

// The timed part of each iteration, as a share of the frame budget (percent), averaged.
class BudgetClock {
 public:
  void begin() { start_ = std::chrono::steady_clock::now(); }
  void end() { total_ += std::chrono::steady_clock::now() - start_; }
  benchmark::Counter share() const {
    const double seconds = std::chrono::duration<double>(total_).count();
    return benchmark::Counter(seconds / kBudgetSeconds * 100.0, benchmark::Counter::kAvgIterations);
  }

 private:
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::duration total_{};
};

void start(bool window, bool audio) { startHeadlessGame("game_bench.log", window, audio); }

void tap(ink::Keyboard::Key key) {
  ink::input().feed({ink::RawInput::KEY_DOWN, key, {}, {}});
  ink::input().feed({ink::RawInput::KEY_UP, key, {}, {}});
}

ink::Object* firstOf(std::string_view type) {
  ink::ObjectList l = ink::world().objectsOfType(type);
  return l.empty() ? nullptr : l.front();
}

ink::Object* hero() {
  for (std::string_view t : HERO_TYPES)
    if (ink::Object* h = firstOf(t)) return h;
  return nullptr;
}

ink::Object* king() {
  for (ink::Object* s : ink::world().objectsOfType("Skunk"))
    if (dynamic_cast<Mephitidae*>(s)) return s;
  return nullptr;
}

// The Warrior (key 3), F6 through forest, desert, swamp and frost area, each banner's 150
// frames, into the boss fight.
bool buildBossFight(bool window) {
  if (ink::game().isStarted()) ink::game().shutDown();
  start(window, false);
  if (!ink::game().isStarted()) return false;
  tap(ink::Keyboard::NUM3);
  ink::game().runFrames(5);
  for (int area = 0; area < 4; ++area) {
    tap(ink::Keyboard::F6);
    ink::game().runFrames(155);
  }
  ink::game().runFrames(10);
  return hero() && king() && firstOf("Precipitation");
}

// Keeps the scene at its heaviest: the hero beside the king, ten stink clouds, a volley of
// four snowballs and bursts alive.
void topUp(int frame) {
  ink::Object* h = hero();
  ink::Object* k = king();
  if (!h || !k) return;
  h->setPosition(k->getPosition() + ink::Vector(18, 2));
  int clouds = static_cast<int>(ink::world().objectsOfType("StinkCloud").size());
  for (int i = clouds; i < 10; ++i)
    new StinkCloud(k->getPosition() +
                   ink::Vector(static_cast<float>(i * 3 % 30 - 15), static_cast<float>(i * 7 % 30 - 15)));
  int balls = static_cast<int>(ink::world().objectsOfType("Snowball").size());
  for (int i = balls; i < 4; ++i)
    new Snowball(k->getPosition(), h->getPosition() + ink::Vector(0, static_cast<float>(i - 2)));
  if (ink::burstParticleCount() < 300) {
    ink::addParticles(frame % 3, k->getPosition(), 3, ink::GREEN);
    ink::addParticles((frame + 1) % 3, h->getPosition(), 2, ink::RED);
  }
}

void BM_BossFightFrame(benchmark::State& state) {
  const bool window = state.range(0) != 0;
  if (!buildBossFight(window)) {
    state.SkipWithError(window ? "no window (SDL offscreen driver?)" : "the boss fight was not reached");
    ink::game().shutDown();
    return;
  }
  int frame = 0;
  long objects = 0;
  BudgetClock clock;
  for (auto _ : state) {
    clock.begin();
    if (frame % 10 == 0) topUp(frame);
    ink::game().frame();
    clock.end();
    objects += static_cast<long>(ink::world().objectCount());
    if (++frame % 200 == 0 && !(hero() && king())) {  // the king won or fell: the fight again
      state.PauseTiming();
      buildBossFight(window);
      state.ResumeTiming();
    }
  }
  state.counters["objects"] =
      benchmark::Counter(static_cast<double>(objects) / static_cast<double>(state.iterations()));
  state.counters["budget_%"] = clock.share();
  ink::game().shutDown();
}
BENCHMARK(BM_BossFightFrame)->ArgName("window")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Title, Wizard (key 1), F6 in each of the five areas (the king too), the victory screen and
// the title again: the golden replay run-1's path, 830 frames.
void BM_RunToVictory(benchmark::State& state) {
  long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    start(false, false);
    state.ResumeTiming();
    ink::game().runFrames(5);
    tap(ink::Keyboard::NUM1);
    ink::game().runFrames(15);
    for (int i = 0; i < 5; ++i) {
      tap(ink::Keyboard::F6);
      ink::game().runFrames(160);
    }
    frames += 5 + 15 + 5 * 160;
    state.PauseTiming();
    if (!firstOf("QuestStart")) state.SkipWithError("the run did not come back to the title");
    ink::game().shutDown();
    state.ResumeTiming();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunToVictory)->Unit(benchmark::kMillisecond);

void BM_StartUp(benchmark::State& state) {
  const bool audio = state.range(0) != 0;
  BudgetClock clock;
  for (auto _ : state) {
    clock.begin();
    start(false, audio);
    ink::game().frame();  // the title screen's first frame
    clock.end();
    state.PauseTiming();
    if (!firstOf("QuestStart")) state.SkipWithError("no title screen");
    ink::game().shutDown();
    state.ResumeTiming();
  }
  state.counters["budget_%"] = clock.share();
}
BENCHMARK(BM_StartUp)->ArgName("audio")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Headless unless told otherwise: SDL's offscreen window, its software renderer, no sound card.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
