#pragma once
// What the engine asks of a platform: a screen with input, and a speaker. The SDL window, the
// terminal, the browser's canvas and the headless backend implement the first; SDL's sound
// device, Web Audio and silence the second. Which one starts is chosen by name from the
// engine's table.
#include <memory>
#include <string>
#include <vector>

#include "ink/CellScreen.h"
#include "ink/Composer.h"
#include "ink/EventMouse.h"
#include "ink/Keyboard.h"
#include "ink/Vector.h"

namespace ink {

// A gamepad's controls as the engine's pad logic reports them: the buttons, the triggers as
// buttons, and the left stick as four directions. The right stick moves the pointer.
namespace Pad {
// clang-format off
enum Button {
  UNDEFINED = -1,
  SOUTH, EAST, WEST, NORTH,  // A B X Y on an Xbox-style pad
  BACK, START, LEFT_SHOULDER, RIGHT_SHOULDER, DPAD_UP, DPAD_DOWN, DPAD_LEFT, DPAD_RIGHT,
  LEFT_TRIGGER, RIGHT_TRIGGER, STICK_UP, STICK_DOWN, STICK_LEFT, STICK_RIGHT, BUTTON_COUNT
};
// clang-format on
}  // namespace Pad

// One physical input change, as the platform saw it. FOCUS_LOST, SCREEN_HIDDEN and
// RESUMED_AFTER_STOP say the player can no longer see or reach the game (every key and button
// is let go, and the engine pauses): the window or the page lost the input focus, it was
// minimised or hidden, or the program was stopped (Ctrl-Z) and has just been brought back.
struct RawInput {
  enum Kind {
    KEY_DOWN, KEY_UP, MOUSE_MOVE, BUTTON_DOWN, BUTTON_UP, FOCUS_LOST, QUIT, PAD_DOWN, PAD_UP,
    SCREEN_HIDDEN, RESUMED_AFTER_STOP
  };
  Kind kind = KEY_DOWN;
  Keyboard::Key key = Keyboard::UNDEFINED_KEY;
  Mouse::Button button = Mouse::UNDEFINED_MOUSE_BUTTON;
  Vector position;  // view cells, for mouse input
  Pad::Button pad = Pad::UNDEFINED;  // for PAD_DOWN and PAD_UP

  static RawInput ofKey(Kind kind, Keyboard::Key key) {
    RawInput r;
    r.kind = kind;
    r.key = key;
    return r;
  }
  static RawInput of(Kind kind) {
    RawInput r;
    r.kind = kind;
    return r;
  }
  static RawInput ofPad(Kind kind, Pad::Button control) {
    RawInput r;
    r.kind = kind;
    r.pad = control;
    return r;
  }
  static RawInput ofMouse(Kind kind, Mouse::Button button, Vector position) {
    RawInput r;
    r.kind = kind;
    r.button = button;
    r.position = position;
    return r;
  }
};

struct WindowSettings {
  std::string title = "ink";
  int scale = 0;  // 0: as large as the desktop allows
  bool fullscreen = false;
  std::string font;   // a font file or a fontconfig name
  int fontSize = 16;  // pixels per cell row at scale 1
};

class VideoBackend {
 public:
  virtual ~VideoBackend() = default;
  virtual int open(const WindowSettings& settings, int columns, int rows, std::string& error) = 0;  // 0 ok
  virtual void poll(std::vector<RawInput>& out) = 0;   // appends the input since the last poll
  virtual void present(const CellScreen& screen) = 0;  // paints the frame
  virtual void close() = 0;
  virtual bool hasWindow() const = 0;
  // F11: between a window and the whole screen. Nothing where there is no window.
  virtual void toggleFullscreen() {}
  // F12: the last frame presented, as a PNG at path; empty on success, otherwise why not.
  virtual std::string saveScreenshot(const std::string& path) {
    (void)path;
    return "this screen cannot take screenshots";
  }
  // True where a player may have no pointer at all (a terminal without mouse reports).
  virtual bool mayLackPointer() const { return false; }
  // A key as it is printed on the player's keyboard ("Z" for the engine's W on a French one);
  // by default a plain label for its place on a US keyboard.
  virtual std::string keyLabel(Keyboard::Key key) const { return Keyboard::keyLabel(key); }
  // Shows a message over the picture until the run ends (what is wrong, what to do about it),
  // where a player looks rather than only on a terminal; empty takes it away.
  virtual void showMessage(const std::string& text) { (void)text; }
  // For a second stop signal, which ends the program at once with no shut-down: a function that
  // gives the screen back (a terminal's modes) with async-signal-safe calls only; null: none needed.
  using SignalSafeRestore = void (*)();
  virtual SignalSafeRestore signalSafeRestore() const { return nullptr; }
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual int open(std::string& error) = 0;  // 0 ok
  // A handle >= 0, or -1. `bytes` is the file as the engine already read and checked it, so it
  // is not read twice; empty when the backend reads its own files (then it reads `path`).
  virtual int load(const std::string& path, const std::string& bytes, bool music, std::string& error) = 0;
  virtual void play(int handle, bool loop) = 0;
  virtual void stop(int handle) = 0;
  virtual void setVolume(int percent) = 0;  // 0..100
  virtual void setMuted(bool muted) = 0;
  virtual void setBusVolumes(int musicPercent, int effectsPercent) {  // each 0..100, under the volume
    (void)musicPercent;
    (void)effectsPercent;
  }
  virtual void setMusicDucked(bool) {}  // music quieter while paused
  virtual void close() = 0;
  // True when load() reads and checks the file itself (the browser keeps compressed copies in
  // place of the WAV files), so the engine does not read the WAV first.
  virtual bool readsItsOwnFiles() const { return false; }
};

// The backends; the window ones (the canvas and Web Audio in the browser build) are null when
// the engine was built without SDL.
std::unique_ptr<VideoBackend> createHeadlessVideo();
std::unique_ptr<VideoBackend> createTerminalVideo();  // the terminal the game runs in (POSIX, no SDL)
std::unique_ptr<AudioBackend> createSilentAudio();
std::unique_ptr<VideoBackend> createWindowVideo();
std::unique_ptr<AudioBackend> createDeviceAudio();
// Glyphs of a font (a path or a fontconfig name; empty: the default) with rows of rowPixels;
// null, with the reason in error, when there is none or the engine was built without SDL.
std::unique_ptr<GlyphSource> createFontGlyphs(const std::string& font, int rowPixels, std::string& error);

}  // namespace ink
