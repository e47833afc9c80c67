#pragma once
// The browser's screen: the cell screen composed into RGBA pixels by the engine's composer and
// put on the page's <canvas id="screen"> (only what changed), keyboard by physical key, the
// mouse by canvas position. The canvas fits the page by the desktop window's rule: the largest
// cell the glyph pack has whose grid fits, whole multiples beyond; it fits again when the page
// is resized.
// Gamepads (the browser's Gamepad API) and the page's touch controls go through the desktop's pad
// mapper, so the binding table turns them into the game's keys as it does the desktop's pads.
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "display/GlyphPack.h"
#include "ink/Backend.h"
#include "ink/Composer.h"
#include "ink/Fit.h"
#include "platform/sdl/GamepadMapper.h"

namespace ink::web {

class WebVideo : public VideoBackend {
 public:
  int open(const WindowSettings& settings, int columns, int rows, std::string& error) override;
  void poll(std::vector<RawInput>& out) override;
  void present(const CellScreen& screen) override;
  void close() override;
  bool hasWindow() const override { return open_; }
  void toggleFullscreen() override;                              // the game's frame and canvas
  std::string saveScreenshot(const std::string& path) override;  // a PNG download of that name
  void showMessage(const std::string& text) override;            // over the canvas

  double lastPresentMs() const { return lastPresentMs_; }  // compose + put on the canvas
  const Composer* composer() const { return composer_.get(); }

  // For the page's event handlers (html5.h callbacks).
  void onKey(bool down, const char* code, bool repeat);
  void onMouse(int kind, int button, int canvasX, int canvasY);
  void onLost(RawInput::Kind kind);  // the page lost the focus or was hidden (the engine pauses)
  void onResize() { refit_ = true; }

  // The page's touch controls. The stick: its travel from the centre, -1..1 each way (down
  // positive), walking as a pad's left stick does.
  void onTouchStick(float x, float y);
  // The aim drag: `phase` 0 starts it where the aim is, 1 moves the aim by the drag (CSS pixels
  // from where the finger went down), 2 lets go and attacks at the aim (a left click), 3 lets
  // go without attacking.
  void onTouchAim(int phase, float dx, float dy);
  // The ability button: a right click at the aim.
  void onTouchAbility();

 private:
  // What a pad showed at the last poll, to hand the mapper only what changed.
  struct PadSeen {
    std::array<float, platform::GamepadMapper::AXIS_COUNT> axes{};
    std::array<bool, platform::GamepadMapper::BUTTON_COUNT> buttons{};
  };

  void fit();
  void samplePads();
  void followPointer();  // the pad's aim carries on from where the mouse left the pointer
  void click(Mouse::Button button);

  bool open_ = false;
  int columns_ = 0, rows_ = 0, maxScale_ = 0;
  int baseCellWidth_ = 8, baseCellHeight_ = 16;  // the pack's cell at the font size asked for
  PackGlyphSource glyphs_;
  std::unique_ptr<Composer> composer_;
  ScreenFit fit_;
  float pixelRatio_ = 1;
  bool refit_ = true, repaint_ = true;
  std::vector<RawInput> queue_;
  double lastPresentMs_ = 0;
  platform::GamepadMapper pads_;
  std::map<int, PadSeen> padsSeen_;  // by the Gamepad API's index
  std::set<std::string> padsIgnored_;  // named in the log once
  Vector aimFrom_;                    // where the aim was when the drag began
};

}  // namespace ink::web
