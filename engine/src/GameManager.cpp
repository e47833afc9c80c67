#include "ink/GameManager.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "ink/Config.h"
#include "ink/DisplayManager.h"
#include "ink/EchoText.h"
#include "ink/Effects.h"
#include "ink/EventStep.h"
#include "ink/InputManager.h"
#include "ink/LogManager.h"
#include "ink/Particles.h"
#include "ink/Random.h"
#include "ink/ResourceManager.h"
#include "ink/Snapshot.h"
#include "ink/Utf8.h"
#include "ink/WorldManager.h"

namespace ink {
namespace {

volatile std::sig_atomic_t interrupted = 0;
void onSignal(int) { interrupted = 1; }

constexpr int kDefaultColumns = 160;
constexpr int kDefaultRows = 48;

std::vector<int> parseFrameList(const std::string& text, std::vector<std::string>& problems) {
  std::vector<int> frames;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    try {
      std::size_t used = 0;
      int n = std::stoi(item, &used);
      if (used != item.size() || n < 0) throw std::invalid_argument(item);
      frames.push_back(n);
    } catch (const std::exception&) {
      problems.push_back("INK_DUMP_AT: " + quoteText(item) + " is not a frame number; ignored");
    }
  }
  return frames;
}

}  // namespace

GameManager& GameManager::getInstance() {
  static GameManager instance;
  return instance;
}

int GameManager::startUp() {
  if (started_) shutDown();
  gameOver_ = paused_ = musicDucked_ = false;
  swallowed_.clear();
  stepCount_ = frameCount_ = exitStatus_ = 0;
  lastError_.clear();
  interrupted = 0;

  Config& cfg = config();
  cfg.load();
  logger().startUp(cfg.getString("log"), cfg.getInt("log_max_bytes", 4096, 1 << 30));

  frameMs_ = cfg.getInt("frame_ms", 0, 1000);
  splashEnabled_ = cfg.getBool("splash");
  setParticlesEnabled(cfg.getBool("particles"));
  // A clock seed stays within what INK_SEED accepts, so the seed the log names replays the run.
  std::uint32_t seed =
      static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()) & 0x7FFFFFFFu;
  // A bad seed is a typo in a setting like any other: said, and the clock's seed used instead.
  if (cfg.isSet("seed")) seed = static_cast<std::uint32_t>(cfg.getInt("seed", 0, 2147483647, static_cast<int>(seed)));
  srand(seed);
  cosmeticSrand(seed * 2654435761u + 1u);
  logger().writeLog("ink: seed %u (INK_SEED=%u replays this run)", seed, seed);
  logger().writeLog("config: %s", cfg.describeFiles().c_str());

  auto fail = [&](std::string why) {
    lastError_ = std::move(why);
    logger().writeLog("ink: %s", lastError_.c_str());
    std::fprintf(stderr, "ink: %s\n", lastError_.c_str());
    for (const std::string& p : cfg.problems()) logger().writeLog("config: %s", p.c_str());
    if (video_) video_->close();
    video_.reset();
    if (audio_) audio_->close();
    audio_.reset();
    for (std::FILE** f : {&dump_, &record_})
      if (*f) {
        std::fclose(*f);
        *f = nullptr;
      }
    input().reset();  // it may hold the recording just closed
    return -1;  // the log stays open for the caller's own message; shutDown closes it
  };

  // A frame limit that cannot be read would mean no limit: a headless run that never ends.
  frameLimit_ = 0;
  if (std::string why; !cfg.readInt("frames", 0, 1 << 30, frameLimit_, why)) return fail(why);

  // Every setting is read (and a bad one reported) whether or not its device is used.
  WindowSettings ws;
  ws.scale = cfg.getInt("scale", 0, 16);
  ws.fullscreen = cfg.getBool("fullscreen");
  ws.font = cfg.getString("font");
  ws.fontSize = cfg.getInt("font_size", 6, 96);
  const int volume = cfg.getInt("volume", 0, 100);
  const bool mute = cfg.getBool("mute");

  // The screen: a window, or nothing at all.
  std::string videoMode = cfg.getString("video");
  if (videoMode == "window") {
    video_ = createWindowVideo();
    if (!video_) return fail("this build has no window support (use INK_VIDEO=none)");
    std::string why;
    if (video_->open(ws, kDefaultColumns, kDefaultRows, why) != 0)
      return fail("cannot open the window: " + why + " (INK_VIDEO=none runs without one)");
  } else {
    if (videoMode != "none") cfg.addProblem("INK_VIDEO: '" + videoMode + "' is neither window nor none; using none");
    video_ = createHeadlessVideo();
    std::string why;
    video_->open(WindowSettings{}, kDefaultColumns, kDefaultRows, why);
  }

  // The sound: a device, or silence.
  audio_.reset();
  if (cfg.getBool("audio")) {
    audio_ = createDeviceAudio();
    std::string why = "this build has no sound support";
    if (!audio_ || audio_->open(why) != 0) {
      logger().writeLog("ink: no audio device (%s); running silent", why.c_str());
      audio_.reset();
    } else {
      audio_->setVolume(volume);
      audio_->setMuted(mute);
    }
  }

  display().startUp(kDefaultColumns, kDefaultRows);
  world().startUp();
  resources().startUp(audio_.get());
  input().reset();
  clearParticles();
  clearEffects();

  // Replays, recordings and snapshots.
  if (cfg.isSet("input")) {
    std::string path = cfg.getString("input");
    InputScript script = readInputScript(path);
    if (!script.ok()) return fail(script.error);
    input().setScript(std::move(script.actions));
  }
  if (cfg.isSet("record")) {
    std::string path = cfg.getString("record");
    record_ = std::fopen(path.c_str(), "w");
    if (!record_) return fail("cannot write the recording '" + path + "': " + std::strerror(errno));
    std::fprintf(record_, "# ink input script, recorded live\n");
    input().setRecording(record_);
  }
  if (cfg.isSet("dump")) {
    std::string path = cfg.getString("dump");
    dump_ = std::fopen(path.c_str(), "w");
    if (!dump_) return fail("cannot write snapshots to '" + path + "': " + std::strerror(errno));
  }
  std::vector<std::string> listProblems;
  dumpAt_ = cfg.isSet("dump_at") ? parseFrameList(cfg.getString("dump_at"), listProblems) : std::vector<int>{};
  for (auto& p : listProblems) cfg.addProblem(p);
  for (const std::string& p : cfg.problems()) logger().writeLog("config: %s", p.c_str());

  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  started_ = true;
  return 0;
}

void GameManager::shutDown() {
  if (!started_) {
    logger().shutDown();  // after a failed start only the log is open
    return;
  }
  world().shutDown();
  clearParticles();
  clearEffects();
  resources().shutDown();
  if (audio_) audio_->close();
  audio_.reset();
  if (video_) video_->close();
  video_.reset();
  display().shutDown();
  input().reset();
  for (std::FILE** f : {&dump_, &record_})
    if (*f) {
      std::fclose(*f);
      *f = nullptr;
    }
  logger().shutDown();
  started_ = false;
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
}

bool GameManager::snapshotDue(int frame) const {
  return std::find(dumpAt_.begin(), dumpAt_.end(), frame) != dumpAt_.end();
}

void GameManager::writeSnapshot(int frame, int step) {
  if (!dump_) return;
  std::string line = makeSnapshot(frame, step);
  std::fprintf(dump_, "%s\n", line.c_str());
  std::fflush(dump_);
}

void GameManager::drawPauseNotice() {
  CellScreen& s = display().screen();
  const std::u32string text = U"     PAUSED     ";
  const std::u32string hint = U"  press any key ";
  int w = static_cast<int>(text.size()), x = (s.columns() - w) / 2, y = s.rows() / 2 - 1;
  // The box is blanked first, so no sprite shows through the notice.
  for (int row = -1; row <= 2; ++row)
    for (int i = -1; i <= w; ++i) {
      s.put(x + i, y + row, U' ', Rgb{150, 160, 200});
      s.putBackground(x + i, y + row, Rgb{20, 24, 48});
    }
  for (int i = 0; i < w; ++i) s.put(x + i, y, text[i], Rgb{255, 230, 120});
  for (int i = 0; i < static_cast<int>(hint.size()); ++i) s.put(x + i, y + 1, hint[i], Rgb{150, 160, 200});
}

// While paused the input goes nowhere. A key press resumes at once; that key is kept from the
// game until it is released, so the game never sees half of it. A key let go during the pause
// is released for the game, so nothing is left walking on its own.
void GameManager::resumeOnKey() {
  for (const EventKeyboard& e : input().keyboardEvents()) {
    auto held = std::find(swallowed_.begin(), swallowed_.end(), e.getKey());
    if (e.getKeyboardAction() == KEY_PRESSED) {
      swallowed_.push_back(e.getKey());
      paused_ = false;
    } else if (e.getKeyboardAction() == KEY_RELEASED && held != swallowed_.end()) {
      swallowed_.erase(held);  // a tap that resumed is over within the frame
    }
  }
  input().mouseEvents();
  if (paused_) return;
  for (int k = 0; k < Keyboard::KEY_COUNT; ++k) {
    auto key = static_cast<Keyboard::Key>(k);
    if (heldAtPause_[k] && !input().isKeyDown(key)) {
      EventKeyboard released(key, KEY_RELEASED);
      world().onEvent(&released);
    }
  }
}

// The frame's keyboard events, then its mouse events; once a handler pauses the game, the
// rest of the input is dropped.
void GameManager::deliverInput() {
  for (const EventKeyboard& e : input().keyboardEvents()) {
    if (paused_) break;
    auto held = std::find(swallowed_.begin(), swallowed_.end(), e.getKey());
    if (held != swallowed_.end()) {
      if (e.getKeyboardAction() == KEY_RELEASED) swallowed_.erase(held);
      continue;
    }
    world().onEvent(&e);
  }
  for (const EventMouse& e : input().mouseEvents())
    if (!paused_) world().onEvent(&e);
  if (paused_)
    for (int k = 0; k < Keyboard::KEY_COUNT; ++k) heldAtPause_[k] = input().isKeyDown(static_cast<Keyboard::Key>(k));
}

void GameManager::frame() {
  logger().setFrame(frameCount_);
  const int step = stepCount_;
  // 1. Poll: the script's input for this frame, then the player's.
  input().collect(frameCount_, video_.get());
  if (input().quitRequested() || interrupted) gameOver_ = true;

  // 2. Keyboard, then mouse (while paused, only what resumes the game).
  if (paused_) resumeOnKey();
  else deliverInput();
  if (!paused_) {
    // 3. One step.
    EventStep s(stepCount_);
    world().onEvent(&s);
    ++stepCount_;
    // 4. Movement by velocity, with collisions and out-of-world events.
    world().moveAll();
  }
  // 5. Destroy what was marked, in marking order, until nothing is left to destroy.
  world().sweep();
  // 6. The view follows; animations and particles age.
  world().updateView();
  if (!paused_) {
    world().animateAll();
    updateParticles();
    updateEffects();
  }
  if (audio_ && paused_ != musicDucked_) audio_->setMusicDucked(musicDucked_ = paused_);
  // 7. Draw by altitude, the readouts over it, then shake.
  display().beginFrame();
  world().drawAll();
  if (paused_) drawPauseNotice();
  display().applyShake();
  // 8. Snapshot and present; pacing is the caller's.
  if (snapshotDue(frameCount_)) writeSnapshot(frameCount_, step);
  if (video_) video_->present(display().screen());
  ++frameCount_;
}

void GameManager::runFrames(int n) {
  for (int i = 0; i < n; ++i) frame();
}

void GameManager::run() {
  using clock = std::chrono::steady_clock;
  auto next = clock::now();
  while (!gameOver_ && (frameLimit_ == 0 || frameCount_ < frameLimit_)) {
    frame();
    if (frameMs_ > 0) {
      next += std::chrono::milliseconds(frameMs_);
      auto now = clock::now();
      if (next > now) std::this_thread::sleep_until(next);
      else next = now;  // running late: do not try to catch up
    }
  }
  // The loop's last frame is always snapshotted (once, even when it was also listed).
  const int last = frameCount_ - 1;
  if (dump_ && last >= 0 && !snapshotDue(last)) writeSnapshot(last, stepCount_ > 0 ? stepCount_ - 1 : 0);
}

int GameManager::splash() {
  if (!started_ || !splashEnabled_) return 0;
  // An ink drop falls, splashes, and the word "ink" is left behind.
  static const char32_t* const logo[] = {
      U"██  ██   ██  ██  ██",
      U"    ███  ██  ██ ██ ",
      U"██  ██ █ ██  ████  ",
      U"██  ██  ███  ██ ██ ",
      U"██  ██   ██  ██  ██",
  };
  const int frames = 66;
  std::vector<RawInput> raw;
  auto clockStart = std::chrono::steady_clock::now();
  for (int f = 0; f < frames; ++f) {
    raw.clear();
    if (video_) video_->poll(raw);
    bool skip = false;
    for (const RawInput& r : raw) {
      if (r.kind == RawInput::KEY_DOWN || r.kind == RawInput::BUTTON_DOWN) skip = true;
      if (r.kind == RawInput::QUIT) {
        gameOver_ = true;
        skip = true;
      }
    }
    if (skip || interrupted) break;
    CellScreen& s = display().screen();
    s.clear();
    const int cx = s.columns() / 2, cy = s.rows() / 2;
    const Rgb inkBlue{70, 110, 230};
    if (f < 20) {
      int y = cy * f / 20;
      s.put(cx, y, U'●', inkBlue);
      if (y > 0) s.put(cx, y - 1, U'•', Rgb{40, 60, 140});
    } else {
      int t = f - 20;
      for (int k = 0; k < 12 && t < 14; ++k) {
        float a = k * 3.14159265f / 6;
        int x = cx + static_cast<int>(std::lround(std::cos(a) * t * 1.6f));
        int y = cy + static_cast<int>(std::lround(std::sin(a) * t * 0.6f));
        s.put(x, y, t < 7 ? U'o' : U'·', inkBlue);
      }
      int reveal = std::min(19, t);
      float glow = std::min(1.0f, t / 18.0f);
      Rgb c{static_cast<std::uint8_t>(40 + 180 * glow), static_cast<std::uint8_t>(60 + 170 * glow), 240};
      for (int r = 0; r < 5; ++r)
        for (int i = 0; i < reveal; ++i)
          if (logo[r][i] != U' ') s.put(cx - 9 + i, cy - 2 + r, logo[r][i], c);
      if (t > 16) {
        const std::u32string caption = U"a game engine of coloured characters";
        int x = cx - static_cast<int>(caption.size()) / 2;
        for (int i = 0; i < static_cast<int>(caption.size()); ++i) s.put(x + i, cy + 4, caption[i], Rgb{120, 130, 170});
      }
    }
    if (video_) video_->present(s);
    if (frameMs_ > 0) std::this_thread::sleep_until(clockStart + std::chrono::milliseconds(frameMs_ * (f + 1)));
  }
  display().screen().clear();
  return 0;
}

}  // namespace ink
