#include "ink/GameManager.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "PauseNotice.h"
#include "Splash.h"
#include "StopSignals.h"
#include "display/MessageBox.h"
#include "ink/Bindings.h"
#include "ink/Config.h"
#include "ink/DisplayManager.h"
#include "ink/EchoText.h"
#include "ink/Effects.h"
#include "ink/EventStep.h"
#include "ink/InputManager.h"
#include "ink/LogManager.h"
#include "ink/OutputFile.h"
#include "ink/Particles.h"
#include "ink/Random.h"
#include "ink/ResourceManager.h"
#include "ink/Snapshot.h"
#include "ink/Utf8.h"
#include "ink/WorldManager.h"
#include "platform/Backends.h"

namespace ink {
namespace {

constexpr int kDefaultColumns = 160;
constexpr int kDefaultRows = 48;

// "3, 10 ,20": spaces around a number are allowed on either side.
std::vector<std::int64_t> parseFrameList(const std::string& text, const std::string& source,
                                         std::vector<std::string>& problems) {
  std::vector<std::int64_t> frames;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    const std::size_t first = item.find_first_not_of(" \t"), last = item.find_last_not_of(" \t");
    const std::string number = first == std::string::npos ? "" : item.substr(first, last - first + 1);
    std::int64_t n = -1;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
    if (number.empty() || ec != std::errc() || end != number.data() + number.size() || n < 0)
      problems.push_back(source + ": " + quoteText(item) + " is not a frame number; ignored");
    else frames.push_back(n);
  }
  return frames;
}

// Why `path` cannot be written by this run: it is a file the run reads, or another output.
std::string clashWith(const std::string& path, const std::vector<std::pair<std::string, std::string>>& taken) {
  for (const auto& [what, other] : taken)
    if (sameFile(path, other)) return "it is " + what + " (" + quoteText(other) + ")";
  return "";
}

// Why the game went out of sight, for the log.
const char* describeLoss(const std::vector<RawInput>& raw) {
  for (const RawInput& r : raw) {
    if (r.kind == RawInput::FOCUS_LOST) return "the screen lost the input focus";
    if (r.kind == RawInput::SCREEN_HIDDEN) return "the screen was hidden";
    if (r.kind == RawInput::RESUMED_AFTER_STOP) return "back after a stop";
  }
  return "out of sight";
}

}  // namespace

GameManager& GameManager::getInstance() {
  static GameManager instance;
  return instance;
}

// Still started here means exit() was called from inside a frame: Xlib does so when its display
// goes away. Closing the window would then wait on the dead connection for ever, so the window is
// left to the process's end; a terminal is still given back by its backend's destructor.
GameManager::~GameManager() {
  if (started_ && video_ && video_->hasWindow()) (void)video_.release();
}

int GameManager::startUp() {
  if (started_) shutDown();
  gameOver_ = paused_ = musicDucked_ = false;
  pauseKey_ = Keyboard::UNDEFINED_KEY;
  swallowed_.clear();
  stepCount_ = frameCount_ = exitStatus_ = 0;
  lastError_.clear();
  notice_.clear();
  noticeFrames_ = 0;
  holdStopSignals(true);  // from the start: a stop signal while loading is answered by the loop's first check
  // A reader that went away (a closed pipe) is a write error like any other, said and counted,
  // not a silent death.
  std::signal(SIGPIPE, SIG_IGN);

  Config& cfg = config();
  cfg.load();
  // The log is emptied as it opens: never over the replay or a settings file this run reads.
  const std::string logPath = cfg.getString("log");
  std::string readHere = cfg.isSet("input") && sameFile(logPath, cfg.getString("input"))
                             ? "the input script (" + cfg.sourceOf("input") + ")"
                             : "";
  for (const std::string& f : cfg.filesRead())
    if (readHere.empty() && sameFile(logPath, f)) readHere = "a configuration file read";
  if (!readHere.empty()) {
    lastError_ = cfg.sourceOf("log") + ": the log " + quoteText(logPath) + " is " + readHere +
                 "; not started, so that it is not emptied";
    std::fprintf(stderr, "ink: %s\n", lastError_.c_str());
    return -1;
  }
  logger().startUp(logPath, cfg.getInt("log_max_bytes", 4096, 1 << 30));

  frameMs_ = cfg.getInt("frame_ms", 0, 1000);
  setGameSpeed(cfg.getInt("game_speed", 50, 100));
  splashEnabled_ = cfg.getBool("splash");
  setParticlesEnabled(cfg.getBool("particles"));
  setReducedMotion(cfg.getBool("reduced_motion"));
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
    for (const std::string& p : cfg.problems()) logger().writeLog("config: %s", p.c_str());
    closeAll();
    std::fprintf(stderr, "ink: %s\n", lastError_.c_str());  // once the screen is closed, so a terminal shows it
    return -1;  // the log stays open for the caller's own message; shutDown closes it
  };

  // A frame limit that cannot be read would mean no limit: a headless run that never ends.
  frameLimit_ = 0;
  if (std::string why; !cfg.readInt("frames", 0, 1 << 30, frameLimit_, why)) return fail(why);

  // Every setting is read (and a bad one reported) whether or not its device is used.
  WindowSettings ws;
  ws.title = windowTitle_;
  ws.scale = cfg.getInt("scale", 0, 16);
  ws.fullscreen = cfg.getBool("fullscreen");
  ws.font = cfg.getString("font");
  ws.fontSize = cfg.getInt("font_size", 6, 96);
  const int volume = cfg.getInt("volume", 0, 100);
  const bool mute = cfg.getBool("mute");
  muted_ = mute;
  fullscreen_ = ws.fullscreen;
  musicVolume_ = cfg.getInt("music_volume", 0, 100);
  effectsVolume_ = cfg.getInt("effects_volume", 0, 100);

  // The screen: one of the backends' modes; a name none has is said where the player sees it
  // (standard error, before any screen takes the terminal) and the default screen is used.
  const std::string videoName = cfg.getString("video");
  const VideoMode* mode = findVideoMode(videoName);
  if (!mode) {
    mode = &videoModes().front();
    const std::string message =
        cfg.sourceOf("video") + ": " + quoteText(videoName) + " is not " + videoModeNames() + "; using " + mode->name;
    cfg.addProblem(message);
    std::fprintf(stderr, "ink: %s\n", message.c_str());
  }
  const std::string fallback = Config::envName("video") + "=" + videoModes().back().name;
  video_ = mode->create();
  if (!video_) return fail(std::string(mode->notBuilt) + " (use " + fallback + ")");
  if (std::string why; video_->open(ws, kDefaultColumns, kDefaultRows, why) != 0)
#ifdef __EMSCRIPTEN__
    return fail(std::string(mode->cannotStart) + ": " + why);  // a page has no variables to set
#else
    return fail(std::string(mode->cannotStart) + ": " + why + " (" + fallback + " runs without one)");
#endif

  setSignalSafeRestore(video_->signalSafeRestore());

  // The sound: a device, or silence. Opening it can take a while (a sound server, a card's
  // probe, a missing one's): with the splash on, that waits until its first frame is shown.
  audio_.reset();
  volume_ = volume;
  audioPending_ = cfg.getBool("audio");

  display().startUp(kDefaultColumns, kDefaultRows);
  world().startUp();
  resources().startUp(nullptr);
  if (!splashEnabled_) openAudio();
  input().reset();
  bindings().forgetInput();
  bindings().loadConfig();
  clearParticles();
  clearEffects();

  // Replays, recordings and snapshots. An output is never a file this run reads or another
  // output: emptying it at the open would destroy the very replay about to be read.
  std::vector<std::pair<std::string, std::string>> taken;
  for (const std::string& f : cfg.filesRead()) taken.emplace_back("a configuration file read", f);
  taken.emplace_back("the log", logger().path());
  if (cfg.isSet("input")) {
    std::string path = cfg.getString("input");
    InputScript script = readInputScript(path);
    if (!script.ok()) return fail(script.error);
    input().setScript(std::move(script.actions));
    taken.emplace_back("the input script (" + cfg.sourceOf("input") + ")", path);
  }
  if (cfg.isSet("record")) {
    const std::string path = cfg.getString("record"), where = cfg.sourceOf("record");
    std::string why = clashWith(path, taken);
    if (!why.empty()) return fail(where + ": cannot record to " + quoteText(path) + ": " + why);
    if (!record_.open(path, why)) return fail(where + ": cannot write the recording " + quoteText(path) + ": " + why);
    if (!record_.write("# ink input script, recorded live\n"))
      return fail("the recording " + quoteText(path) + " cannot be written; stopping before the first frame");
    input().setRecording(&record_);
    taken.emplace_back("the recording (" + where + ")", path);
  }
  if (cfg.isSet("dump")) {
    const std::string path = cfg.getString("dump"), where = cfg.sourceOf("dump");
    std::string why = clashWith(path, taken);
    if (!why.empty()) return fail(where + ": cannot write snapshots to " + quoteText(path) + ": " + why);
    if (!dump_.open(path, why)) return fail(where + ": cannot write snapshots to " + quoteText(path) + ": " + why);
  }
  std::vector<std::string> listProblems;
  dumpAt_ = cfg.isSet("dump_at") ? parseFrameList(cfg.getString("dump_at"), cfg.sourceOf("dump_at"), listProblems)
                                 : std::vector<std::int64_t>{};
  for (auto& p : listProblems) cfg.addProblem(p);
  for (const std::string& p : cfg.problems()) logger().writeLog("config: %s", p.c_str());

  started_ = true;
  return 0;
}

void GameManager::openAudio() {
  if (!audioPending_) return;
  audioPending_ = false;
  audio_ = createDeviceAudio();
  std::string why = "this build has no sound support";
  if (!audio_ || audio_->open(why) != 0) {
    logger().writeLog("ink: no audio device (%s); running silent", why.c_str());
    audio_.reset();
    return;
  }
  audio_->setVolume(volume_);
  audio_->setBusVolumes(musicVolume_, effectsVolume_);
  audio_->setMuted(muted_);
  if (muted_) notify("sound off", kSoundNoticeFrames);  // so a silent start is no mystery
  resources().setAudio(audio_.get());
}

void GameManager::shutDown() {
  if (!started_) {
    logger().shutDown();  // after a failed start only the log is open
    holdStopSignals(false);
    return;
  }
  closeAll();
  logger().writeLog("ink: shut down after %lld frames", static_cast<long long>(frameCount_));
  logger().shutDown();
  // The log's last lines (a reader that went away, a full disk at the close) count as well.
  if (exitStatus_ == 0 && logger().writeFailed()) exitStatus_ = 1;
  started_ = false;
  holdStopSignals(false);
}

void GameManager::closeAll() {
  overlay_.reset();  // menus may hold on to the world's objects: before it
  nextOverlay_.reset();
  overlayChange_ = false;
  world().shutDown();  // first: destructors may still play sounds or draw
  clearParticles();
  clearEffects();
  resources().shutDown();
  if (audio_) audio_->close();
  audio_.reset();
  audioPending_ = false;
  setSignalSafeRestore(nullptr);
  if (video_) video_->close();
  video_.reset();
  display().shutDown();
  input().reset();  // it may hold the recording about to be closed
  dump_.close();
  record_.close();
}

void GameManager::pollWindow(std::vector<RawInput>& raw) {
  if (!video_) return;
  const std::size_t from = raw.size();
  video_->poll(raw);
  auto windowKey = [](const RawInput& r) {
    return (r.kind == RawInput::KEY_DOWN || r.kind == RawInput::KEY_UP) &&
           (r.key == Keyboard::F9 || r.key == Keyboard::F11 || r.key == Keyboard::F12);
  };
  for (std::size_t i = from; i < raw.size(); ++i) {
    const RawInput& r = raw[i];
    if (!windowKey(r) || r.kind != RawInput::KEY_DOWN) continue;
    if (r.key == Keyboard::F9) {
      if (audio_) {
        setMuted(!muted_);
        logger().writeLog("sound %s (F9)", muted_ ? "muted" : "on");
        notify(muted_ ? "sound off" : "sound on", kSoundNoticeFrames);
      } else {
        logger().writeLog("F9: there is no sound device to mute");
        notify("no sound device", kSoundNoticeFrames);
      }
    } else if (r.key == Keyboard::F11) {
      toggleFullscreen();
    } else {
      screenshotWanted_ = true;
    }
  }
  // The window's keys are not the game's: neither delivered nor recorded.
  raw.erase(std::remove_if(raw.begin() + static_cast<std::ptrdiff_t>(from), raw.end(), windowKey), raw.end());
}

void GameManager::setMuted(bool muted) {
  muted_ = muted;
  if (audio_) audio_->setMuted(muted_);
}

void GameManager::setBusVolumes(int musicPercent, int effectsPercent) {
  musicVolume_ = std::clamp(musicPercent, 0, 100);
  effectsVolume_ = std::clamp(effectsPercent, 0, 100);
  if (audio_) audio_->setBusVolumes(musicVolume_, effectsVolume_);
}

std::string GameManager::keyLabel(Keyboard::Key key) const {
  return video_ ? video_->keyLabel(key) : Keyboard::keyLabel(key);
}

void GameManager::toggleFullscreen() {
  if (!video_ || !video_->hasWindow()) return;
  video_->toggleFullscreen();
  fullscreen_ = !fullscreen_;
}

void GameManager::present(const CellScreen& shown) {
  video_->present(shown);
  if (!screenshotWanted_) return;
  screenshotWanted_ = false;
  saveScreenshot();
}

void GameManager::saveScreenshot() {
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::error_code ec;
  const std::string base = screenshotPrefix_ + "-" + stamp;
  std::string name = base + ".png";
  for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(name, ec)); ++n)
    name = base + "-" + std::to_string(n) + ".png";
  const std::string why = video_->saveScreenshot(name);
  if (!why.empty()) {
    const std::string message = "screenshot: cannot save " + quoteText(name) + ": " + why;
    logger().writeLog("%s", message.c_str());
    notify(message);  // F12 gave nothing: the player must know
  } else {
    logger().writeLog("screenshot: %s", printableText(std::filesystem::absolute(name, ec).string()).c_str());
  }
}

void GameManager::notify(std::string text, int frames) {
  notice_ = std::move(text);
  noticeFrames_ = frames;
}

void GameManager::noticeOutputFailures() {
  // Said on standard error and in the log by the file itself; here where the player looks.
  for (LineFile* f : {&record_, &dump_}) {
    if (!f->failed() || f->failureShown()) continue;
    f->setFailureShown();
    notify(f->failureMessage());
  }
}

bool GameManager::snapshotDue(std::int64_t frame) const {
  return std::find(dumpAt_.begin(), dumpAt_.end(), frame) != dumpAt_.end();
}

void GameManager::writeSnapshot(std::int64_t frame, std::int64_t step, const char* interruptedBy) {
  if (!dump_.isOpen() || dump_.failed()) return;
  dump_.write(makeSnapshot(frame, step, interruptedBy) + "\n");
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
  if (!paused_) resume();
}

void GameManager::resume() {
  for (int k = 0; k < Keyboard::KEY_COUNT; ++k) {
    auto key = static_cast<Keyboard::Key>(k);
    if (heldAtPause_[k] && !input().isKeyDown(key)) {
      EventKeyboard released(key, KEY_RELEASED);
      world().onEvent(&released);
    }
  }
}

void GameManager::openOverlay(std::unique_ptr<Overlay> overlay) {
  nextOverlay_ = std::move(overlay);
  overlayChange_ = true;
  paused_ = true;  // the rest of this frame's input goes nowhere
}

void GameManager::closeOverlay() {
  nextOverlay_.reset();
  overlayChange_ = true;
}

// An overlay hears the frame's events; it never blocks on a key the game holds.
void GameManager::deliverToOverlay() {
  for (const EventKeyboard& e : input().keyboardEvents()) {
    if (overlayChange_) break;  // the menu that heard the first key is gone
    overlay_->onKeyboard(e);
  }
  for (const EventMouse& e : input().mouseEvents())
    if (!overlayChange_) overlay_->onMouse(e);
}

void GameManager::applyOverlayChange() {
  if (!overlayChange_) return;
  overlayChange_ = false;
  const bool wasOpen = overlay_ != nullptr;
  overlay_ = std::move(nextOverlay_);
  if (overlay_ || !wasOpen) return;
  // Closed: the game goes on. The keys down now (the one that closed the menu) are kept from it
  // until they are released, as after the plain pause.
  paused_ = false;
  for (int k = 0; k < Keyboard::KEY_COUNT; ++k) {
    const auto key = static_cast<Keyboard::Key>(k);
    if (input().isKeyDown(key) && !heldAtPause_[k] &&
        std::find(swallowed_.begin(), swallowed_.end(), key) == swallowed_.end())
      swallowed_.push_back(key);
  }
  resume();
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
  openAudio();  // a caller that showed no splash
  logger().setFrame(frameCount_);
  const std::int64_t step = stepCount_;
  // 1. Poll: the script's input for this frame, then the player's (less the window's keys).
  std::vector<RawInput> raw;
  pollWindow(raw);
  for (const RawInput& r : raw) input().feed(r);
  // While paused, keys are themselves: any key resumes, and a menu hears the arrows and Return.
  bindings().setMenuMode(paused_);
  // Out of sight (the window or page left, hidden, the program stopped and back): paused.
  if (input().collect(frameCount_, paused_ ? Keyboard::UNDEFINED_KEY : pauseKey_) && !paused_)
    logger().writeLog("paused: %s", describeLoss(raw));
  if (input().quitRequested()) gameOver_ = true;
  // A pause within a playback is the recording's; the player's key ends both.
  if (paused_ && input().playbackInterrupted()) paused_ = false;

  // 2. Keyboard, then mouse (to the menu if one is open; while paused, only what resumes the game).
  if (overlay_) deliverToOverlay();
  else if (paused_) resumeOnKey();
  else deliverInput();
  applyOverlayChange();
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
  if (overlay_) overlay_->draw(display().screen());
  else if (paused_) drawPauseNotice(display().screen());
  display().applyShake();
  // 8. Snapshot and present; pacing is the caller's. The notices (F9, a failed screenshot or
  // output file) are the session's, not the game's: over the picture, but not in its snapshot,
  // so a live run and its replay still compare equal.
  if (snapshotDue(frameCount_)) writeSnapshot(frameCount_, step);
  noticeOutputFailures();
  if (noticeFrames_ > 0) {
    --noticeFrames_;
    if (video_) {
      CellScreen shown = display().screen();  // a copy: a snapshot at a stop reads the game's own
      drawMessageBox(shown, notice_);
      present(shown);
    }
  } else if (video_) {
    present(display().screen());
  }
  ++frameCount_;
}

void GameManager::setGameSpeed(int percent) { gameSpeed_ = std::clamp(percent, 50, 100); }

double GameManager::getPacedFrameTime() const { return frameMs_ * 100.0 / gameSpeed_; }

void GameManager::runFrames(int n) {
  for (int i = 0; i < n; ++i) frame();
}

void GameManager::run() {
  using clock = std::chrono::steady_clock;
  auto next = clock::now();
  try {
    while (!gameOver_ && !stopSignal() && (frameLimit_ == 0 || frameCount_ < frameLimit_)) {
      frame();
      if (frameMs_ > 0) {
        next += std::chrono::microseconds(static_cast<long long>(getPacedFrameTime() * 1000.0));
        auto now = clock::now();
        if (next > now) std::this_thread::sleep_until(next);
        else next = now;  // running late: do not try to catch up
      }
    }
  } catch (const std::exception& e) {
    // An error nobody caught ends the run, but through the normal shut-down: what was recorded
    // and snapshotted is kept, the backends are closed, and the reason is said.
    lastError_ = "stopped by an error in frame " + std::to_string(frameCount_) + ": " + e.what();
    logger().writeLog("ink: %s", lastError_.c_str());
    std::fprintf(stderr, "ink: %s\n", lastError_.c_str());
    exitStatus_ = 1;
    return;
  }
  const std::int64_t last = frameCount_ - 1, lastStep = stepCount_ > 0 ? stepCount_ - 1 : 0;
  if (const int sig = stopSignal()) {
    // Not an end of the run: its last whole frame is kept, marked with what stopped it, so no
    // reader takes it for a finished run.
    logger().writeLog("ink: stopped by %s after %lld frames; exit status %d", signalName(sig),
                      static_cast<long long>(frameCount_), 128 + sig);
    if (last >= 0) writeSnapshot(last, lastStep, signalName(sig));
    exitStatus_ = 128 + sig;
  } else if (last >= 0 && !snapshotDue(last)) {
    // The loop's last frame is always snapshotted (once, even when it was also listed).
    writeSnapshot(last, lastStep);
  }
  // What could not be written is lost: the run must not look as if all went well.
  if (exitStatus_ == 0 && (dump_.failed() || record_.failed() || logger().writeFailed())) exitStatus_ = 1;
}

int GameManager::splash() {
  if (!started_ || !splashEnabled_) return 0;
  auto clockStart = std::chrono::steady_clock::now();
  for (int f = 0; splashFrame(f); ++f) {
    // Paced from the first frame shown, which stays up a whole frame however long it took.
    if (f == 0) clockStart = std::chrono::steady_clock::now();
    if (frameMs_ > 0) std::this_thread::sleep_until(clockStart + std::chrono::milliseconds(frameMs_ * (f + 1)));
  }
  return 0;
}

bool GameManager::splashFrame(int f) {
  if (!started_ || !splashEnabled_) return false;
  if (f > 0) openAudio();  // the first frame is on the screen
  std::vector<RawInput> raw;
  pollWindow(raw);
  bool skip = f >= kSplashFrames;
  for (const RawInput& r : raw) {
    if (r.kind == RawInput::KEY_DOWN || r.kind == RawInput::BUTTON_DOWN) skip = true;
    if (r.kind == RawInput::QUIT) {
      gameOver_ = true;
      skip = true;
    }
  }
  if (skip || stopSignal()) {
    display().screen().clear();
    openAudio();  // in time for the sounds loaded next
    return false;
  }
  drawSplash(display().screen(), f);
  if (video_) present(display().screen());
  return true;
}

}  // namespace ink
