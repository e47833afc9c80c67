// The terminal display's cost: what the painter writes for each frame of the game and how
// long it takes, on three scenes recorded from the game headless (300 frames each):
//   title  the title screen (still; only the first frame is painted whole)
//   play   the Warrior walking the forest in every direction, the pointer circling, clicking
//   boss   F6 through the four areas, then the fight with the king: clouds, snow, bursts
// For each, in 24-bit and 256 colours: bytes a frame (mean, median, p95, p99, largest; the most
// bytes of any second) and the painting
// time as a share of the 33 ms frame (budget_%). The CPU share of the whole game in tmux is
// bench/terminal_cpu.sh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "TerminalPainter.h"
#include "enemies/Mephitidae.h"
#include "ink/Config.h"
#include "ink/DisplayManager.h"
#include "ink/GameManager.h"
#include "ink/InputManager.h"
#include "ink/WorldManager.h"

namespace {

using ink::platform::TerminalPainter;
constexpr int kFrames = 300;

void start() { startHeadlessGame("terminal_bench.log"); }

void key(ink::Keyboard::Key k, bool down) {
  ink::input().feed({down ? ink::RawInput::KEY_DOWN : ink::RawInput::KEY_UP, k, {}, {}});
}
void tap(ink::Keyboard::Key k) {
  key(k, true);
  key(k, false);
}
void click(ink::Mouse::Button b, ink::Vector at) {
  ink::input().feed({ink::RawInput::BUTTON_DOWN, ink::Keyboard::UNDEFINED_KEY, b, at});
  ink::input().feed({ink::RawInput::BUTTON_UP, ink::Keyboard::UNDEFINED_KEY, b, at});
}

ink::Object* king() {
  for (ink::Object* s : ink::world().objectsOfType("Skunk"))
    if (dynamic_cast<Mephitidae*>(s)) return s;
  return nullptr;
}

// Frame n of the walk: a square of held keys, the pointer going round, a click now and then.
void walk(int n) {
  static const ink::Keyboard::Key legs[] = {ink::Keyboard::D, ink::Keyboard::S, ink::Keyboard::A, ink::Keyboard::W};
  if (n % 45 == 0) {
    key(legs[(n / 45 + 3) % 4], false);
    key(legs[n / 45 % 4], true);
  }
  const float a = static_cast<float>(n) * 0.05f;
  const ink::Vector at(80 + 50 * std::cos(a), 24 + 18 * std::sin(a));
  ink::input().feed({ink::RawInput::MOUSE_MOVE, ink::Keyboard::UNDEFINED_KEY, ink::Mouse::UNDEFINED_MOUSE_BUTTON, at});
  if (n % 15 == 0) click(ink::Mouse::LEFT, at);
  if (n == 100) click(ink::Mouse::RIGHT, at);
}

std::vector<ink::CellScreen> record(int scene) {
  std::vector<ink::CellScreen> frames;
  if (ink::game().isStarted()) ink::game().shutDown();
  start();
  if (!ink::game().isStarted()) return frames;
  if (scene >= 1) {
    tap(ink::Keyboard::NUM3);  // the Warrior
    ink::game().runFrames(5);
  }
  if (scene == 2) {
    for (int area = 0; area < 4; ++area) {
      tap(ink::Keyboard::F6);
      ink::game().runFrames(155);
    }
    ink::game().runFrames(10);
    if (!king()) return frames;
  }
  for (int n = 0; n < kFrames; ++n) {
    if (scene >= 1) walk(n);
    ink::game().frame();
    frames.push_back(ink::display().screen());
  }
  ink::game().shutDown();
  return frames;
}

const std::vector<ink::CellScreen>& scene(int n) {
  static std::vector<ink::CellScreen> scenes[3];
  if (scenes[n].empty()) scenes[n] = record(n);
  return scenes[n];
}

std::size_t percentile(std::vector<std::size_t> v, int percent) {
  std::size_t k = (v.size() - 1) * static_cast<std::size_t>(percent) / 100;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

void BM_TerminalPaint(benchmark::State& state) {
  const std::vector<ink::CellScreen>& frames = scene(static_cast<int>(state.range(0)));
  if (frames.empty()) {
    state.SkipWithError("the scene was not reached");
    return;
  }
  const auto colors = state.range(1) ? TerminalPainter::Colors::TRUE_COLOR : TerminalPainter::Colors::PALETTE_256;
  // One pass from a fresh painter, as a run shows them: the bytes of each frame.
  std::vector<std::size_t> sizes;
  {
    TerminalPainter painter;
    painter.setColors(colors);
    painter.setPlace(5, 2, 170, 52);
    std::string out;
    for (const ink::CellScreen& s : frames) {
      out.clear();
      painter.paint(s, out);
      sizes.push_back(out.size());
    }
  }
  TerminalPainter painter;
  painter.setColors(colors);
  painter.setPlace(5, 2, 170, 52);
  std::string out;
  std::size_t n = 0;
  const auto began = std::chrono::steady_clock::now();
  for (auto _ : state) {
    out.clear();
    painter.paint(frames[n++ % frames.size()], out);
    benchmark::DoNotOptimize(out.data());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::size_t total = 0, peakSecond = 0, second = 0;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    total += sizes[i];
    if (i == 0) continue;  // the first frame, painted whole, aside
    second += sizes[i];
    if (i > 30) second -= sizes[i - 30];
    peakSecond = std::max(peakSecond, second);
  }
  state.counters["bytes_mean"] = static_cast<double>(total) / static_cast<double>(sizes.size());
  state.counters["bytes_median"] = static_cast<double>(percentile(sizes, 50));
  state.counters["bytes_p95"] = static_cast<double>(percentile(sizes, 95));
  state.counters["bytes_p99"] = static_cast<double>(percentile(sizes, 99));
  // The most bytes of any 30 frames in a row: the link speed at which every frame of the scene
  // arrives within a second.
  state.counters["peak_second"] = static_cast<double>(peakSecond);
  state.counters["bytes_max"] = static_cast<double>(*std::max_element(sizes.begin(), sizes.end()));
  state.counters["budget_%"] = seconds / static_cast<double>(state.iterations()) / 0.033 * 100.0;
}
BENCHMARK(BM_TerminalPaint)
    ->ArgNames({"scene", "truecolor"})
    ->ArgsProduct({{0, 1, 2}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
