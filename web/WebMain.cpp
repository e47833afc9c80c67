// Stinkbane in a browser: the same engine and game as the desktop, driven by the page's
// animation frames instead of a loop that sleeps. Each animation frame runs the frames that are
// due at the fixed frame time (a few at most, so a stalled tab does not race to catch up); at
// INK_FRAME_MS=0 it runs unpaced, as many frames as fit in a slice of the animation frame.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Stinkbane.h"
#include "WebVideo.h"
#include "ink/Config.h"
#include "ink/GameManager.h"
#include "ink/LogManager.h"
#include "ink/Snapshot.h"
#include "ink/WorldManager.h"

namespace {

constexpr int kMaxCatchUpFrames = 4;
constexpr double kUnpacedSliceMs = 12;

struct Loop {
  bool splashing = true;
  int splashFrame = 0;
  int frameLimit = 0;
  double lastTime = 0, owed = 0;
  int lastFrame = -1, lastStep = 0;        // the newest frame and the step it began with
  std::vector<double> presentMs, frameMs;  // per frame, for the page's benchmark
  std::string text;                        // what the last exported call returned
} loop;

ink::web::WebVideo* webVideo() { return dynamic_cast<ink::web::WebVideo*>(ink::game().video()); }

// The records and kept runs live in the page's local storage; the game sees them as files in
// this folder (its XDG_DATA_HOME), put back before it starts and copied out as they change.
// The options a player saved live there too, as the user's ink.cfg under XDG_CONFIG_HOME, put
// back before the settings are read, so the same code reads them as on the desktop.
constexpr const char* kSavedFolder = "/saved";
constexpr const char* kSettingsFolder = "/settings";
constexpr const char* kSavedKey = "stinkbane:";
constexpr const char* kSettingsKey = "stinkbane-settings:";
constexpr int kKeepSavedEvery = 30;  // frames

// Each local storage item whose key begins with the prefix, as a file of the folder.
void restoreFolder(const char* base, const char* prefix) {
  // clang-format off
  EM_ASM({
    var dir = UTF8ToString($0) + '/stinkbane';
    var prefix = UTF8ToString($1);
    try { FS.mkdirTree(dir); } catch (e) {}
    try {
      for (var i = 0; i < localStorage.length; ++i) {
        var key = localStorage.key(i);
        if (key.indexOf(prefix) === 0) FS.writeFile(dir + '/' + key.substr(prefix.length), localStorage.getItem(key));
      }
    } catch (e) { console.warn('stinkbane: ' + prefix + ' cannot be read from local storage: ' + e); }
  }, base, prefix);
  // clang-format on
}

// The folder's files that changed since they were last copied, into local storage.
void keepFolder(const char* base, const char* prefix) {
  // clang-format off
  EM_ASM({
    var dir = UTF8ToString($0) + '/stinkbane';
    var prefix = UTF8ToString($1);
    var names;
    try { names = FS.readdir(dir); } catch (e) { return; }
    Module.inkSavedTimes = Module.inkSavedTimes || {};
    names.forEach(function(name) {
      if (name === '.' || name === '..' || name.indexOf('.tmp-') >= 0) return;
      var path = dir + '/' + name, st = FS.stat(path);
      if (!FS.isFile(st.mode) || Module.inkSavedTimes[path] === +st.mtime) return;
      Module.inkSavedTimes[path] = +st.mtime;
      try { localStorage.setItem(prefix + name, FS.readFile(path, {encoding: 'utf8'})); }
      catch (e) { console.warn('stinkbane: ' + name + ' cannot be kept in local storage: ' + e); }
    });
  }, base, prefix);
  // clang-format on
}

void restoreSettings() {
  setenv("XDG_CONFIG_HOME", kSettingsFolder, 1);
  restoreFolder(kSettingsFolder, kSettingsKey);
}

void restoreSaved() {
  setenv("XDG_DATA_HOME", kSavedFolder, 1);
  restoreFolder(kSavedFolder, kSavedKey);
}

void keepSaved() {
  keepFolder(kSavedFolder, kSavedKey);
  keepFolder(kSettingsFolder, kSettingsKey);
}

void beginGame() {
  restoreSaved();
  stinkbane::beginGame();
}

void endGame() {
  emscripten_cancel_main_loop();
  const int status = ink::game().exitStatus();
  ink::game().shutDown();
  // clang-format off
  EM_ASM({ inkPage.gameOver($0); }, status);
  // clang-format on
}

// One frame of the splash or of the game; false when the game is over.
bool oneFrame() {
  ink::GameManager& game = ink::game();
  if (loop.splashing) {
    if (game.splashFrame(loop.splashFrame++)) return true;
    loop.splashing = false;
    if (game.getGameOver()) return false;
    beginGame();
  }
  const int step = game.getStepCount();
  const double start = emscripten_get_now();
  game.frame();
  const double took = emscripten_get_now() - start;
  if (game.getFrameCount() % kKeepSavedEvery == 0) keepSaved();
  loop.lastFrame = game.getFrameCount() - 1;
  loop.lastStep = step;
  if (ink::web::WebVideo* v = webVideo()) {
    if (loop.presentMs.size() >= 4096) {  // the benchmark reads the last 300: keep memory flat
      loop.presentMs.clear();
      loop.frameMs.clear();
    }
    loop.presentMs.push_back(v->lastPresentMs());
    loop.frameMs.push_back(took);
  }
  return !game.getGameOver() && (loop.frameLimit == 0 || game.getFrameCount() < loop.frameLimit);
}

void tick() {
  const double now = emscripten_get_now();
  // A slower game speed stretches the step, as on the desktop.
  const double frameMs = ink::game().getPacedFrameTime();
  if (frameMs == 0) {
    while (emscripten_get_now() - now < kUnpacedSliceMs)
      if (!oneFrame()) return endGame();
    return;
  }
  loop.owed += now - loop.lastTime;
  loop.lastTime = now;
  loop.owed = std::min(loop.owed, frameMs * kMaxCatchUpFrames);
  while (loop.owed >= frameMs) {
    loop.owed -= frameMs;
    if (!oneFrame()) return endGame();
  }
}

}  // namespace

// What the page and its tests read (ccall with 'string' results).
extern "C" {

// The snapshot line of the newest frame, as INK_DUMP would write it.
EMSCRIPTEN_KEEPALIVE const char* ink_snapshot() {
  loop.text = loop.lastFrame < 0 ? "" : ink::makeSnapshot(loop.lastFrame, loop.lastStep);
  return loop.text.c_str();
}

// The notice over the picture now ("sound off", a failed screenshot), or "" when none is.
EMSCRIPTEN_KEEPALIVE const char* ink_notice() {
  loop.text = ink::game().shownNotice();
  return loop.text.c_str();
}

// A tap of a key by its KeyboardEvent.code, for the page's buttons (F9 mute, F12 screenshot), so
// they go the way the keys go.
EMSCRIPTEN_KEEPALIVE void ink_tap_key(const char* code) {
  if (ink::web::WebVideo* v = webVideo()) {
    v->onKey(true, code, false);
    v->onKey(false, code, false);
  }
}

// A key going down or up by its KeyboardEvent.code, for the page's touch buttons (the heroes,
// pause), so they go the way the keys go and are recorded as keys.
EMSCRIPTEN_KEEPALIVE void ink_key(const char* code, int down) {
  if (ink::web::WebVideo* v = webVideo()) v->onKey(down != 0, code, false);
}

// The page's touch controls, as WebVideo takes them: the stick's travel, the aim drag, the ability.
EMSCRIPTEN_KEEPALIVE void ink_touch_stick(float x, float y) {
  if (ink::web::WebVideo* v = webVideo()) v->onTouchStick(x, y);
}
EMSCRIPTEN_KEEPALIVE void ink_touch_aim(int phase, float dx, float dy) {
  if (ink::web::WebVideo* v = webVideo()) v->onTouchAim(phase, dx, dy);
}
EMSCRIPTEN_KEEPALIVE void ink_touch_ability() {
  if (ink::web::WebVideo* v = webVideo()) v->onTouchAbility();
}

// The page hid the game (a phone turned upright): the game pauses as when the page loses focus.
EMSCRIPTEN_KEEPALIVE void ink_hidden() {
  if (ink::web::WebVideo* v = webVideo()) v->onLost(ink::RawInput::SCREEN_HIDDEN);
}

// 1 while the title screen is up, so the page shows the hero buttons on a touch screen.
EMSCRIPTEN_KEEPALIVE int ink_on_title() {
  return ink::game().isStarted() && !ink::world().objectsOfType("QuestStart").empty() ? 1 : 0;
}

// Frames run so far (the splash does not count).
EMSCRIPTEN_KEEPALIVE int ink_frame_count() { return ink::game().isStarted() ? ink::game().getFrameCount() : 0; }

// Writes out what the engine buffered (the log, the recording), so the page can read the files.
EMSCRIPTEN_KEEPALIVE void ink_flush() { std::fflush(nullptr); }

// The median over the last `frames` frames of the compose + show time (what = 0) or of the
// whole frame (what = 1), in milliseconds; -1 before the first frame.
EMSCRIPTEN_KEEPALIVE double ink_median_ms(int what, int frames) {
  const std::vector<double>& times = what == 0 ? loop.presentMs : loop.frameMs;
  if (times.empty() || frames <= 0) return -1;
  const std::size_t n = std::min(times.size(), static_cast<std::size_t>(frames));
  std::vector<double> last(times.end() - static_cast<std::ptrdiff_t>(n), times.end());
  std::nth_element(last.begin(), last.begin() + static_cast<std::ptrdiff_t>(n / 2), last.end());
  return last[n / 2];
}

// The canvas's picture size and cell size: width, height, cell width, cell height.
EMSCRIPTEN_KEEPALIVE const char* ink_picture() {
  const ink::web::WebVideo* v = webVideo();
  const ink::Composer* c = v ? v->composer() : nullptr;
  loop.text = c ? std::to_string(c->width()) + " " + std::to_string(c->height()) + " " +
                      std::to_string(c->cellWidth()) + " " + std::to_string(c->cellHeight())
                : "";
  return loop.text.c_str();
}

}  // extern "C"

int main() {
  ink::config().setProgramName("stinkbane");  // the settings and the log name the game, as on the desktop
  restoreSettings();
  stinkbane::configureEngine();
  ink::GameManager& game = ink::game();
  if (game.startUp() != 0) {
    ink::logger().writeLog("Error starting game manager!");
    std::fprintf(stderr, "Error starting game manager: %s\n", game.lastError().c_str());
    // clang-format off
    EM_ASM({ inkPage.failed(UTF8ToString($0)); }, game.lastError().c_str());
    // clang-format on
    game.shutDown();
    return 1;
  }
  ink::logger().setFlush(true);
  loop.frameLimit = ink::config().getInt("frames", 0, 1 << 30);
  loop.lastTime = emscripten_get_now();
  // clang-format off
  EM_ASM({ inkPage.started(); });
  // clang-format on
  // Runs on the page's animation frames; main returns and the page stays responsive.
  emscripten_set_main_loop(tick, 0, false);
  return 0;
}
