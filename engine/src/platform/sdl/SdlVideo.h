#pragma once
// The SDL window: shows the composed picture of the cell screen, scaled by whole multiples and
// letterboxed. With SDL's software renderer the picture is copied straight into the window's
// framebuffer, and a frame that changed a few cells sends the window only those; with another
// renderer it goes through one streaming texture. Nothing is composed, copied or presented
// again while the picture stays the same, unless the window needs repainting.
// Declared here, not in the public headers, so the platform tests can look at its pixels.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "FontGlyphs.h"
#include "SdlGamepad.h"
#include "X11Framebuffer.h"
#include "ink/Backend.h"
#include "ink/Composer.h"
#include "ink/Fit.h"

namespace ink::platform {

class SdlVideo : public VideoBackend {
 public:
  ~SdlVideo() override { close(); }
  int open(const WindowSettings& settings, int columns, int rows, std::string& error) override;
  // Appends the input since the last poll; notes what asks for a repaint or a new layout.
  void poll(std::vector<RawInput>& out) override;
  void present(const CellScreen& screen) override;
  void close() override;
  bool hasWindow() const override { return window_ != nullptr; }
  void toggleFullscreen() override;
  std::string saveScreenshot(const std::string& path) override;
  void showMessage(const std::string& text) override { message_ = text; }
  std::string keyLabel(Keyboard::Key key) const override;

  // Composes and draws the screen into the renderer's back buffer, without showing it.
  void render(const CellScreen& screen);
  // The back buffer as a surface of R,G,B bytes (after render; the caller frees it); null on failure.
  SDL_Surface* capture();
  // Whether the window's framebuffer is one shared with the X server (else SDL's own).
  bool sharesWithServer() const { return shared_ != nullptr; }
  // The framebuffer the next frame is drawn into (tests fill it to see what is copied).
  SDL_Surface* windowFramebuffer();
  // What the X server shows in the window, once what was presented has reached it (null
  // without a shared framebuffer).
  SDL_Surface* captureShown() { return shared_ ? shared_->readWindow() : nullptr; }

  const Composer& composer() const { return *composer_; }
  Composer& composer() { return *composer_; }
  int cellWidth() const { return composer_ ? composer_->cellWidth() : 0; }  // pixels of a cell at scale 1
  int cellHeight() const { return composer_ ? composer_->cellHeight() : 0; }
  Letterbox layout() const { return box_; }   // where the grid is painted now
  int presents() const { return presents_; }  // frames actually shown
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // Whether the display clears a new window to black itself (X11 does), so that the first frame
  // need send only what it draws; tests set it on other drivers.
  void setStartsBlack(bool black) { startsBlack_ = black; }

 private:
  void handleWindowEvent(const SDL_Event& event);  // repaints, layout, lost textures
  void updateLayout();                             // fits the grid to the window's output now
  bool ensureTexture();
  void upload(const PixelRect& rect);
  // The software renderer's way: the picture into the window's framebuffer, no texture between.
  void renderDirect(bool changed);
  bool wrapPicture();  // picture_ over the composer's pixels as they are now
  void copyRunsDirect(SDL_Surface* target, int scale);
  Vector toCell(int windowX, int windowY) const;
  // Sizes and places the window inside the usable area of its display less the window
  // manager's frame: the largest cells whose grid fits (as the window's own size, if the player
  // chose it, allows).
  void fitWindow();
  SDL_Rect usableBounds(int display);
  CellSource cellSource();  // the font at the size asked, through the composer once there is one

  // What the window was last fitted to.
  struct WindowFrame {
    int top = 0, left = 0, bottom = 0, right = 0, display = 0;
    bool operator==(const WindowFrame&) const = default;
  };

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;  // the composed picture at scale 1
  SDL_Cursor* cursor_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  FontGlyphs glyphs_;
  std::unique_ptr<Composer> composer_;
  int columns_ = 0, rows_ = 0;
  int baseCellWidth_ = 8, baseCellHeight_ = 16;  // the cell at the font size asked for
  int outputWidth_ = 0, outputHeight_ = 0;       // what the layout was made for
  int windowedWidth_ = 0, windowedHeight_ = 0;   // the window's size before fullscreen
  int askedWidth_ = 0, askedHeight_ = 0;         // the size the game last gave the window
  int fitScale_ = 1;                             // the whole multiple the last fit chose
  int maxScale_ = 0;                             // INK_SCALE: the cell at most this many times the base
  bool autoSized_ = true;                        // the game chooses the window's size (until the player does)
  bool refit_ = false;                           // fit the window again at the next poll
  WindowFrame fitted_;
  Letterbox box_;
  bool keepsBackBuffer_ = false;  // the renderer draws into a framebuffer that keeps its picture
  SDL_Surface* picture_ = nullptr;   // the composer's pixels seen as a surface (not a copy)
  SDL_Surface* framebuffer_ = nullptr;  // the window's, as last drawn into
  std::unique_ptr<X11Framebuffer> shared_;  // that framebuffer, in memory shared with the X server
  bool wholeUpdate_ = true;          // the next present sends the whole framebuffer
  std::vector<SDL_Rect> updated_;    // else only these parts of it
  bool startsBlack_ = false;         // the display server clears a new window to black (X11)
  // Rows of cells the framebuffer does not hold yet: a first frame over a window the server
  // has made black copies only the rows it sends; the others are copied whole the first time
  // a present sends them, so that whatever is sent is all picture.
  std::vector<std::uint8_t> staleRows_;
  bool pendingPresent_ = false;   // drawn into the back buffer, not shown yet
  bool repaint_ = true;           // the window needs the picture again (expose, resize, focus)
  bool relayout_ = true;          // the window may have changed size
  int presents_ = 0;
  std::string message_;
  CellScreen withMessage_;
  bool sdlStarted_ = false;
  SdlGamepad gamepads_;  // their input is the window's, as the keyboard's and the mouse's
};

}  // namespace ink::platform
