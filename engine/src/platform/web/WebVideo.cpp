#include "WebVideo.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "WebAudio.h"
#include "WebKeys.h"
#include "ink/Bindings.h"
#include "ink/LogManager.h"

namespace ink::web {
namespace {

constexpr const char* kCanvas = "#screen";
constexpr const char* kGlyphPack = "/glyphs.pack";
constexpr int kTouchPad = -1;        // the touch stick's id with the pad mapper; pads count from 0
constexpr float kAimStep = 0.125f;  // aim positions go in eighths of a cell, as the pad's do

using Pad = platform::GamepadMapper;

// The browser's standard gamepad layout: buttons by their index there. The triggers (6, 7) are
// read as axes, by how far they are pulled.
// clang-format off
constexpr struct { int index; Pad::Button button; } kStandardButtons[] = {
    {0, Pad::FACE_SOUTH}, {1, Pad::FACE_EAST}, {2, Pad::FACE_WEST}, {3, Pad::FACE_NORTH},
    {4, Pad::LEFT_SHOULDER}, {5, Pad::RIGHT_SHOULDER}, {8, Pad::BACK}, {9, Pad::START},
    {12, Pad::DPAD_UP}, {13, Pad::DPAD_DOWN}, {14, Pad::DPAD_LEFT}, {15, Pad::DPAD_RIGHT},
};
// clang-format on

// The area the page gives the canvas, in CSS pixels, and the device pixel ratio.
// clang-format off
EM_JS(void, jsStageSize, (int* width, int* height, float* ratio), {
  const s = inkPage.stageSize();
  HEAP32[width >> 2] = s.width;
  HEAP32[height >> 2] = s.height;
  HEAPF32[ratio >> 2] = window.devicePixelRatio || 1;
});
// clang-format on
// The canvas's pixels and its size on the page (CSS pixels).
// clang-format off
EM_JS(void, jsSizeCanvas, (int width, int height, float cssWidth, float cssHeight), {
  inkPage.sizeCanvas(width, height, cssWidth, cssHeight);
});
// clang-format on
// Puts the changed rectangle of the picture on the canvas.
// clang-format off
EM_JS(void, jsPaint, (const unsigned char* pixels, int width, int height, int x, int y, int w, int h), {
  inkPage.paint(HEAPU8.subarray(pixels, pixels + width * height * 4), width, height, x, y, w, h);
});
// clang-format on

// Fullscreen takes the canvas's frame, so the canvas inside keeps whole multiples with black
// around it, where a fullscreen canvas itself would be stretched by the browser. The key that
// asked is a moment old, within the browser's window for user-activated requests.
// clang-format off
EM_JS(void, jsToggleFullscreen, (), { inkPage.toggleFullscreen(); });
EM_JS(void, jsScreenshot, (const char* name), { inkPage.screenshot(UTF8ToString(name)); });
EM_JS(void, jsMessage, (const char* text), { inkPage.message(UTF8ToString(text)); });
// clang-format on

EM_BOOL keyCallback(int type, const EmscriptenKeyboardEvent* e, void* self) {
  const Keyboard::Key key = keyFromCode(e->code);
  if (key == Keyboard::UNDEFINED_KEY) return EM_FALSE;
  static_cast<WebVideo*>(self)->onKey(type == EMSCRIPTEN_EVENT_KEYDOWN, e->code, e->repeat);
  // The game's keys do not also scroll, search or reload; shortcuts with Ctrl or Cmd stay the
  // browser's, and so do F5 (reload) and F12 (its tools; the page has a screenshot button).
  if (e->ctrlKey || e->metaKey) return EM_FALSE;
  return key != Keyboard::F5 && key != Keyboard::F12;
}

// The canvas's top-left corner in the page's viewport (CSS pixels).
// clang-format off
EM_JS(void, jsCanvasCorner, (int* x, int* y), {
  const r = document.getElementById('screen').getBoundingClientRect();
  HEAP32[x >> 2] = Math.round(r.left);
  HEAP32[y >> 2] = Math.round(r.top);
});
// clang-format on

EM_BOOL mouseCallback(int type, const EmscriptenMouseEvent* e, void* self) {
  // A release may come from anywhere on the page, so every position is taken from the viewport.
  int left = 0, top = 0;
  jsCanvasCorner(&left, &top);
  static_cast<WebVideo*>(self)->onMouse(type, e->button, e->clientX - left, e->clientY - top);
  return type != EMSCRIPTEN_EVENT_MOUSEMOVE;  // no text selection or focus change on a click
}

EM_BOOL blurCallback(int, const EmscriptenFocusEvent*, void* self) {
  static_cast<WebVideo*>(self)->onLost(RawInput::FOCUS_LOST);
  return EM_FALSE;
}

EM_BOOL visibilityCallback(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
  if (e->hidden) static_cast<WebVideo*>(self)->onLost(RawInput::SCREEN_HIDDEN);
  return EM_FALSE;
}

EM_BOOL resizeCallback(int, const EmscriptenUiEvent*, void* self) {
  static_cast<WebVideo*>(self)->onResize();
  return EM_FALSE;
}

// The page's keys, mouse, focus and size, told to `self`; null stops them.
void listen(WebVideo* self) {
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_keydown_callback(window, self, true, self ? keyCallback : nullptr);
  emscripten_set_keyup_callback(window, self, true, self ? keyCallback : nullptr);
  emscripten_set_mousedown_callback(kCanvas, self, true, self ? mouseCallback : nullptr);
  emscripten_set_mouseup_callback(window, self, true, self ? mouseCallback : nullptr);
  emscripten_set_mousemove_callback(kCanvas, self, true, self ? mouseCallback : nullptr);
  // The window's own blur only (not in the capture phase): a click on one of the page's buttons
  // moves the focus within the page, and the game goes on.
  emscripten_set_blur_callback(window, self, false, self ? blurCallback : nullptr);
  emscripten_set_visibilitychange_callback(self, true, self ? visibilityCallback : nullptr);
  emscripten_set_resize_callback(window, self, true, self ? resizeCallback : nullptr);
}

}  // namespace

int WebVideo::open(const WindowSettings& settings, int columns, int rows, std::string& error) {
  if (!glyphs_.loadFile(kGlyphPack, error)) return -1;
  columns_ = columns;
  rows_ = rows;
  maxScale_ = settings.scale;
  // The base cell (what INK_SCALE counts in) is the pack's at the font size asked for; the pack
  // has larger ones too, for large pages.
  glyphs_.fitCell(1 << 16, settings.fontSize);
  baseCellWidth_ = glyphs_.cellWidth();
  baseCellHeight_ = glyphs_.cellHeight();
  composer_ = std::make_unique<Composer>(glyphs_, Composer::Order::RGBA);
  pads_.setView(columns, rows);
  listen(this);
  open_ = true;
  refit_ = true;
  return 0;
}

void WebVideo::close() {
  if (!open_) return;
  listen(nullptr);
  composer_.reset();
  open_ = false;
}

void WebVideo::onKey(bool down, const char* code, bool repeat) {
  if (repeat) return;  // auto-repeat is not a press
  RawInput in;
  in.kind = down ? RawInput::KEY_DOWN : RawInput::KEY_UP;
  in.key = keyFromCode(code);
  queue_.push_back(in);
}

void WebVideo::onMouse(int kind, int button, int canvasX, int canvasY) {
  if (!composer_) return;
  RawInput in;
  // The canvas is the grid, so its own corner is the letterbox's.
  Letterbox box = fit_.box;
  box.x = box.y = 0;
  in.position =
      windowToCell(canvasX, canvasY, pixelRatio_, pixelRatio_, box, composer_->cellWidth(), composer_->cellHeight());
  if (kind == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    in.kind = RawInput::MOUSE_MOVE;
  } else {
    in.kind = kind == EMSCRIPTEN_EVENT_MOUSEDOWN ? RawInput::BUTTON_DOWN : RawInput::BUTTON_UP;
    // DOM buttons: 0 left, 1 middle, 2 right.
    in.button = button == 2 ? Mouse::RIGHT : button == 1 ? Mouse::MIDDLE : Mouse::LEFT;
  }
  queue_.push_back(in);
}

void WebVideo::onLost(RawInput::Kind kind) {
  pads_.releaseAll(queue_);  // what the pads and the touch stick held goes up first
  padsSeen_.clear();         // and a stick still tilted presses again when the page is back
  queue_.push_back(RawInput::of(kind));
}

void WebVideo::followPointer() {
  for (auto it = queue_.rbegin(); it != queue_.rend(); ++it)
    if (it->kind == RawInput::MOUSE_MOVE || it->kind == RawInput::BUTTON_DOWN || it->kind == RawInput::BUTTON_UP) {
      pads_.pointerAt(it->position);
      return;
    }
}

void WebVideo::samplePads() {
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;  // no Gamepad API
  const int count = emscripten_get_num_gamepads();
  for (auto it = padsSeen_.begin(); it != padsSeen_.end();) {  // gone, or renumbered away
    if (it->first < count) {
      ++it;
      continue;
    }
    pads_.release(it->first, queue_);
    it = padsSeen_.erase(it);
  }
  for (int i = 0; i < count; ++i) {
    EmscriptenGamepadEvent state{};
    const bool present = emscripten_get_gamepad_status(i, &state) == EMSCRIPTEN_RESULT_SUCCESS && state.connected;
    // Only the standard layout says which button is which; another pad is left alone.
    const bool standard = present && std::strcmp(state.mapping, "standard") == 0;
    if (present && !standard && padsIgnored_.insert(state.id).second)
      logger().writeLog("gamepad %d: '%s' has no standard layout in this browser; not used", i, state.id);
    if (!standard) {
      if (padsSeen_.erase(i)) pads_.release(i, queue_);
      continue;
    }
    if (!padsSeen_.count(i)) logger().writeLog("gamepad %d: '%s'", i, state.id);
    PadSeen& seen = padsSeen_[i];  // a pad new to us starts at rest
    auto axis = [&](Pad::Axis which, float value) {
      if (value == seen.axes[which]) return;
      seen.axes[which] = value;
      pads_.axis(i, which, value, queue_);
    };
    const Pad::Axis sticks[] = {Pad::LEFT_X, Pad::LEFT_Y, Pad::RIGHT_X, Pad::RIGHT_Y};
    for (int a = 0; a < 4 && a < state.numAxes; ++a) axis(sticks[a], static_cast<float>(state.axis[a]));
    if (state.numButtons > 7) {
      axis(Pad::LEFT_TRIGGER, static_cast<float>(state.analogButton[6]));
      axis(Pad::RIGHT_TRIGGER, static_cast<float>(state.analogButton[7]));
    }
    for (const auto& b : kStandardButtons) {
      const bool down = b.index < state.numButtons && state.digitalButton[b.index];
      if (down == seen.buttons[b.button]) continue;
      seen.buttons[b.button] = down;
      pads_.button(i, b.button, down, queue_);
    }
  }
}

void WebVideo::poll(std::vector<RawInput>& out) {
  pads_.setAimSpeed(bindings().aimSpeed() / 100.0f);
  followPointer();
  samplePads();
  pads_.frame(queue_);
  out.insert(out.end(), queue_.begin(), queue_.end());
  queue_.clear();
}

void WebVideo::onTouchStick(float x, float y) {
  if (std::isnan(x) || std::isnan(y)) return;
  pads_.axis(kTouchPad, Pad::LEFT_X, x, queue_);
  pads_.axis(kTouchPad, Pad::LEFT_Y, y, queue_);
}

void WebVideo::onTouchAim(int phase, float dx, float dy) {
  if (!composer_ || std::isnan(dx) || std::isnan(dy)) return;
  followPointer();
  if (phase == 0) aimFrom_ = pads_.pointer();
  if (phase == 1) {
    // CSS pixels to cells, at the canvas's present size.
    const float cellX = composer_->cellWidth() * fit_.box.scale / pixelRatio_;
    const float cellY = composer_->cellHeight() * fit_.box.scale / pixelRatio_;
    auto snap = [](float v, int cells) { return std::clamp(std::round(v / kAimStep) * kAimStep, 0.0f, cells - kAimStep); };
    RawInput move;
    move.kind = RawInput::MOUSE_MOVE;
    move.position = Vector(snap(aimFrom_.getX() + dx / cellX, columns_), snap(aimFrom_.getY() + dy / cellY, rows_));
    queue_.push_back(move);
    pads_.pointerAt(move.position);
  }
  if (phase == 2) click(Mouse::LEFT);
}

void WebVideo::onTouchAbility() {
  followPointer();
  click(Mouse::RIGHT);
}

void WebVideo::click(Mouse::Button button) {
  queue_.push_back(RawInput::ofMouse(RawInput::BUTTON_DOWN, button, pads_.pointer()));
  queue_.push_back(RawInput::ofMouse(RawInput::BUTTON_UP, button, pads_.pointer()));
}

void WebVideo::fit() {
  refit_ = false;
  int width = 0, height = 0;
  jsStageSize(&width, &height, &pixelRatio_);
  // The same fit as the window's: the largest cell the glyph pack has whose grid fits the
  // stage, whole multiples beyond its largest.
  const CellSource cells = [this](int maxWidth, int maxHeight) {
    composer_->fitCell(maxWidth, maxHeight);
    return CellSize{composer_->cellWidth(), composer_->cellHeight()};
  };
  fit_ = fitScreen(width, height, columns_, rows_, baseCellWidth_, baseCellHeight_, pixelRatio_, maxScale_, cells);
  const int gridWidth = columns_ * composer_->cellWidth(), gridHeight = rows_ * composer_->cellHeight();
  jsSizeCanvas(gridWidth, gridHeight, gridWidth * fit_.box.scale / pixelRatio_,
               gridHeight * fit_.box.scale / pixelRatio_);
  composer_->invalidate();
  repaint_ = true;
}

void WebVideo::toggleFullscreen() { jsToggleFullscreen(); }

std::string WebVideo::saveScreenshot(const std::string& path) {
  if (!open_) return "the page has no canvas";
  // A download has no folder: only the file's own name is kept.
  const std::size_t slash = path.find_last_of('/');
  jsScreenshot((slash == std::string::npos ? path : path.substr(slash + 1)).c_str());
  return "";
}

void WebVideo::showMessage(const std::string& text) { jsMessage(text.c_str()); }

void WebVideo::present(const CellScreen& screen) {
  if (!composer_) return;
  const double start = emscripten_get_now();
  if (refit_) fit();
  const bool changed = composer_->compose(screen);
  if (changed || repaint_) {
    const PixelRect whole{0, 0, composer_->width(), composer_->height()};
    const PixelRect& r = repaint_ ? whole : composer_->dirty();
    jsPaint(composer_->pixels(), composer_->width(), composer_->height(), r.x, r.y, r.width, r.height);
    repaint_ = false;
  }
  lastPresentMs_ = emscripten_get_now() - start;
}

}  // namespace ink::web

namespace ink {

std::unique_ptr<VideoBackend> createWindowVideo() { return std::make_unique<web::WebVideo>(); }
std::unique_ptr<AudioBackend> createDeviceAudio() { return std::make_unique<web::WebAudio>(); }
std::unique_ptr<GlyphSource> createFontGlyphs(const std::string&, int, std::string& error) {
  error = "the browser has no fonts; its glyphs come from the glyph pack";
  return nullptr;
}

}  // namespace ink
