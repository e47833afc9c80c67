#include "SdlVideo.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "Screenshot.h"
#include "SdlInput.h"
#include "SdlKeys.h"
#include "SdlWindowIcon.h"
#include "display/MessageBox.h"
#include "ink/EchoText.h"
#include "ink/LogManager.h"
#include "ink/Utf8.h"

namespace ink::platform {

int SdlVideo::open(const WindowSettings& settings, int columns, int rows, std::string& error) {
  close();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // the click that focuses the window counts
  // The picture is composed on the CPU, so the window only has it copied in and shown. SDL's
  // software renderer on the window's own framebuffer does that for a few percent of a core;
  // an OpenGL renderer (or a GL framebuffer behind the window) costs many times that, in CPU,
  // memory and threads, on a machine without a GPU. The environment can still ask for one.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return -1;
  }
  sdlStarted_ = true;
  // Without a display SDL falls back to a driver that shows nothing; a window nobody can see
  // is a failure unless that driver was asked for (SDL_VIDEODRIVER, as the tests do).
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
    // Set but unreachable (a closed X server, an ssh session without forwarding) is not unset.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string which;
    if (x11 && *x11) which = "DISPLAY=" + quoteText(x11);
    if (wayland && *wayland) which += (which.empty() ? "WAYLAND_DISPLAY=" : " and WAYLAND_DISPLAY=") + quoteText(wayland);
    const std::string display = which.empty() ? "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)"
                                              : "cannot reach the display (" + which + " is set, but it does not answer)";
    error = display + "; SDL could only offer its invisible '" + driver + "' driver (SDL_VIDEODRIVER=" + driver +
            " runs it on purpose)";
    close();
    return -1;
  }
  if (!glyphs_.open(settings.font, settings.fontSize, error)) {
    close();
    return -1;
  }
  columns_ = columns;
  rows_ = rows;
  baseCellWidth_ = glyphs_.cellWidth();
  baseCellHeight_ = glyphs_.cellHeight();

  maxScale_ = settings.scale;

  // A first guess from the desktop's usable area; once the window is there (and again whenever
  // the window manager's frame, the display or the fullscreen state changes) it is fitted to
  // what the frame really leaves.
  const SDL_Rect usable = usableBounds(0);
  ScreenFit fit = fitScreen(usable.w, usable.h, columns, rows, baseCellWidth_, baseCellHeight_, 1, maxScale_,
                            cellSource());
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, fit.windowWidth,
                             fit.windowHeight, flags);
  if (!window_) {
    error = SDL_GetError();
    close();
    return -1;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error = SDL_GetError();
    close();
    return -1;
  }
  askedWidth_ = fit.windowWidth;
  askedHeight_ = fit.windowHeight;
  autoSized_ = true;
  refit_ = false;
  fitWindow();
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  keepsBackBuffer_ = info.name && SDL_strcmp(info.name, "software") == 0;
  // The pixel order the window itself uses, so that copying the picture in converts nothing. A
  // framebuffer without alpha gets none, and the picture starts black without being written.
  const Uint32 windowFormat = SDL_GetWindowPixelFormat(window_);
  Composer::Order order = Composer::Order::RGBA;
  if (SDL_BYTEORDER == SDL_LIL_ENDIAN && windowFormat == SDL_PIXELFORMAT_ARGB8888) order = Composer::Order::BGRA;
  if (SDL_BYTEORDER == SDL_LIL_ENDIAN && windowFormat == SDL_PIXELFORMAT_RGB888)
    order = keepsBackBuffer_ ? Composer::Order::BGRX : Composer::Order::BGRA;
  composer_ = std::make_unique<Composer>(glyphs_, order);
  // Over the window the pointer is a crosshair, so the pointer itself marks the aim.
  cursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR);
  if (cursor_) SDL_SetCursor(cursor_);
  SDL_StopTextInput();  // keys only: no input method popping up
  relayout_ = repaint_ = true;

  // On X11 the framebuffer is shared with the server, which copies a frame while the next one
  // is composed instead of holding up every present.
  if (keepsBackBuffer_ && driver == "x11") {
    std::string why;
    shared_ = X11Framebuffer::create(window_, why);
    if (shared_) logger().writeLog("window: its framebuffer shared with the X server");
    else logger().writeLog("window: SDL's framebuffer, not one shared with the X server: %s", why.c_str());
  }

  setWindowIcon(window_);
  // SDL gives its X windows a background of pixel 0, which the server paints: black where the
  // framebuffer has no alpha (with alpha it would be see-through, so it is painted as before).
  // Only over the shared framebuffer, which starts as black as the window: SDL's may hold
  // anything (without shared memory it is the heap's), and what it holds is what the window
  // is taken to show.
  startsBlack_ = shared_ && order == Composer::Order::BGRX;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  logger().writeLog(
      "window: %dx%d cells of %dx%d pixels (%dx%d asked for), scale %d, %dx%d units, %s renderer, font %s at %d points",
      columns, rows, glyphs_.cellWidth(), glyphs_.cellHeight(), baseCellWidth_, baseCellHeight_, fitScale_, w, h,
      info.name ? info.name : "?", glyphs_.file().c_str(), glyphs_.points());
  return 0;
}

CellSource SdlVideo::cellSource() {
  return [this](int maxWidth, int maxHeight) {
    // Through the composer once there is one, so its cached glyphs follow the size.
    if (composer_) composer_->fitCell(maxWidth, maxHeight);
    else glyphs_.fitCell(maxWidth, maxHeight);
    return CellSize{glyphs_.cellWidth(), glyphs_.cellHeight()};
  };
}

SDL_Rect SdlVideo::usableBounds(int display) {
  SDL_Rect usable{0, 0, columns_ * baseCellWidth_, rows_ * baseCellHeight_};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(display, &mode) == 0) usable = SDL_Rect{0, 0, mode.w, mode.h};
  }
  return usable;
}

void SdlVideo::fitWindow() {
  if (!window_ || !renderer_) return;
  WindowFrame frame;
  if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) frame = {};
  frame.display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  fitted_ = frame;
  fitScale_ = 1;
  // Fullscreen and a maximised window are the window manager's size: only the layout follows.
  if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
  const SDL_Rect usable = usableBounds(frame.display);
  int w = 0, h = 0, outW = 0, outH = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const float ratio = w > 0 && outW > w ? static_cast<float>(outW) / w : 1.0f;  // HiDPI: pixels per unit
  const int roomW = usable.w - frame.left - frame.right, roomH = usable.h - frame.top - frame.bottom;
  const ScreenFit fit = fitScreen(roomW, roomH, columns_, rows_, baseCellWidth_, baseCellHeight_, ratio, maxScale_,
                                  cellSource());
  fitScale_ = fit.scale;
  // A window the game sized follows the screen; one the player sized is only kept on it.
  const bool resize = autoSized_ ? (w != fit.windowWidth || h != fit.windowHeight)
                                 : (w > std::max(1, roomW) || h > std::max(1, roomH));
  if (resize) {
    w = autoSized_ ? fit.windowWidth : std::min(w, std::max(1, roomW));
    h = autoSized_ ? fit.windowHeight : std::min(h, std::max(1, roomH));
    SDL_SetWindowSize(window_, w, h);
    askedWidth_ = w;
    askedHeight_ = h;
  }
  // The frame inside the usable area, centred when the game placed the window.
  int x = 0, y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  const int minX = usable.x + frame.left, maxX = std::max(minX, usable.x + usable.w - frame.right - w);
  const int minY = usable.y + frame.top, maxY = std::max(minY, usable.y + usable.h - frame.bottom - h);
  int nx = std::clamp(x, minX, maxX), ny = std::clamp(y, minY, maxY);
  if (autoSized_ && resize) {
    nx = minX + (maxX - minX) / 2;
    ny = minY + (maxY - minY) / 2;
  }
  if (nx != x || ny != y) SDL_SetWindowPosition(window_, nx, ny);
  relayout_ = repaint_ = true;
  logger().writeLog("window: fitted to %dx%d units at %d,%d (usable %dx%d at %d,%d, frame %d/%d/%d/%d)", w, h, nx, ny,
                    usable.w, usable.h, usable.x, usable.y, frame.top, frame.left, frame.bottom, frame.right);
}

void SdlVideo::close() {
  if (picture_) SDL_FreeSurface(picture_);
  picture_ = nullptr;
  framebuffer_ = nullptr;
  shared_.reset();  // while the window and its display are there
  wholeUpdate_ = true;
  updated_.clear();
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  textureWidth_ = textureHeight_ = 0;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (cursor_) SDL_FreeCursor(cursor_);
  cursor_ = nullptr;
  composer_.reset();
  glyphs_.close();
  outputWidth_ = outputHeight_ = 0;
  box_ = Letterbox{};
  presents_ = 0;
  if (sdlStarted_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
  sdlStarted_ = false;
}

namespace {

Uint32 sdlFormat(Composer::Order order) {
  switch (order) {
    case Composer::Order::BGRA: return SDL_PIXELFORMAT_BGRA32;
    case Composer::Order::BGRX: return SDL_PIXELFORMAT_RGB888;  // 0x00RRGGBB: B,G,R,0 in memory
    case Composer::Order::RGBA: break;
  }
  return SDL_PIXELFORMAT_RGBA32;
}

}  // namespace

void SdlVideo::updateLayout() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (!relayout_ && w == outputWidth_ && h == outputHeight_) return;
  relayout_ = false;
  outputWidth_ = w;
  outputHeight_ = h;
  // The cells as large as the window allows, whatever its size came from (the player, the
  // window manager, fullscreen); INK_SCALE caps only the size the game gives the window.
  box_ = fitScreen(w, h, columns_, rows_, baseCellWidth_, baseCellHeight_, 1, 0, cellSource()).box;
  repaint_ = true;
}

bool SdlVideo::ensureTexture() {
  if (texture_ && textureWidth_ == composer_->width() && textureHeight_ == composer_->height()) return true;
  if (texture_) SDL_DestroyTexture(texture_);
  textureWidth_ = composer_->width();
  textureHeight_ = composer_->height();
  const Uint32 format = sdlFormat(composer_->order());
  texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, std::max(1, textureWidth_),
                               std::max(1, textureHeight_));
  if (!texture_) {
    logger().writeLog("window: cannot make the picture's texture: %s", SDL_GetError());
    return false;
  }
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);  // opaque: a plain copy, not a blend
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  upload(PixelRect{0, 0, textureWidth_, textureHeight_});
  return true;
}

void SdlVideo::upload(const PixelRect& rect) {
  if (rect.empty() || !texture_) return;
  const SDL_Rect r{rect.x, rect.y, rect.width, rect.height};
  SDL_UpdateTexture(texture_, &r,
                    composer_->pixels() + static_cast<std::size_t>(rect.y) * composer_->pitch() + rect.x * 4,
                    composer_->pitch());
}

namespace {

// What a request to the display costs, as pixels copied: Xvfb takes about as long for one more
// rectangle as for 32k more pixels in one (bench/libtcod's tenth of the cells changing).
constexpr long kRequestPixels = 32 * 1024;

// The changed runs of each row of cells as one rectangle, from its first change to its last:
// the window is sent a frame as a request per rectangle, and a request costs the display
// server more than the unchanged cells between the runs (the framebuffer holds the whole
// frame, so they are sent as they are): a frame of scattered changes is a few dozen requests
// rather than hundreds.
template <class Send>
void rowsOfRuns(const std::vector<PixelRect>& runs, Send send) {
  PixelRect open{};
  bool have = false;
  for (const PixelRect& run : runs) {
    if (have && run.y == open.y && run.height == open.height && run.x >= open.x) {
      open.width = run.x + run.width - open.x;
      continue;
    }
    if (have) send(open);
    open = run;
    have = true;
  }
  if (have) send(open);
}

}  // namespace

bool SdlVideo::wrapPicture() {
  const int w = composer_->width(), h = composer_->height();
  if (picture_ && picture_->pixels == composer_->pixels() && picture_->w == w && picture_->h == h) return true;
  if (picture_) SDL_FreeSurface(picture_);
  picture_ = nullptr;
  if (w <= 0 || h <= 0) return false;
  const Uint32 format = sdlFormat(composer_->order());
  // The surface only borrows the pixels: SDL never writes them, it copies from them.
  picture_ = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(composer_->pixels()), w, h, 32,
                                                composer_->pitch(), format);
  if (!picture_) {
    logger().writeLog("window: cannot see the picture as a surface: %s", SDL_GetError());
    return false;
  }
  SDL_SetSurfaceBlendMode(picture_, SDL_BLENDMODE_NONE);  // opaque: a plain copy, not a blend
  return true;
}

// The changed runs straight from the composer's pixels into the framebuffer, and their rows of
// cells noted for the present, which then sends the window only those. At scale 1 in the same
// pixel layout (the usual case) a run is a few row copies; otherwise SDL converts or scales it.
void SdlVideo::copyRunsDirect(SDL_Surface* target, int scale) {
  const SDL_PixelFormat* f = target->format;
  const SDL_PixelFormat* p = picture_->format;
  const bool same = scale == 1 && f->BytesPerPixel == 4 && f->Rmask == p->Rmask && f->Gmask == p->Gmask &&
                    f->Bmask == p->Bmask && !SDL_MUSTLOCK(target);
  auto copy = [&](const PixelRect& r) {
    SDL_Rect dst{box_.x + r.x * scale, box_.y + r.y * scale, r.width * scale, r.height * scale};
    if (same && dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= target->w && dst.y + dst.h <= target->h) {
      auto* to = static_cast<std::uint8_t*>(target->pixels);
      const std::uint8_t* from = composer_->pixels();
      for (int y = 0; y < r.height; ++y)
        std::memcpy(to + static_cast<std::size_t>(dst.y + y) * target->pitch + static_cast<std::size_t>(dst.x) * 4,
                    from + static_cast<std::size_t>(r.y + y) * composer_->pitch() + static_cast<std::size_t>(r.x) * 4,
                    static_cast<std::size_t>(r.width) * 4);
    } else {
      SDL_Rect src{r.x, r.y, r.width, r.height};
      SDL_Rect to = dst;
      if (scale == 1) SDL_BlitSurface(picture_, &src, target, &to);
      else SDL_BlitScaled(picture_, &src, target, &to);
    }
  };
  for (const PixelRect& r : composer_->dirtyRuns()) copy(r);
  // The rows joined into bands while what a band sends of neither costs less than a request.
  SDL_Rect band{};
  bool open = false;
  rowsOfRuns(composer_->dirtyRuns(), [&](const PixelRect& r) {
    const SDL_Rect row{box_.x + r.x * scale, box_.y + r.y * scale, r.width * scale, r.height * scale};
    if (open) {
      SDL_Rect both;
      SDL_UnionRect(&band, &row, &both);
      const long waste = static_cast<long>(both.w) * both.h - static_cast<long>(band.w) * band.h -
                         static_cast<long>(row.w) * row.h;
      if (waste <= kRequestPixels) {
        band = both;
        return;
      }
      updated_.push_back(band);
    }
    band = row;
    open = true;
  });
  if (open) updated_.push_back(band);
  // A row a band sends that the framebuffer does not hold yet (its changes, or the unchanged
  // rows between them) is copied whole, the first time.
  if (staleRows_.empty()) return;
  const int cellHeight = std::max(1, composer_->cellHeight());
  for (const SDL_Rect& sent : updated_) {
    const std::size_t first = static_cast<std::size_t>((sent.y - box_.y) / scale / cellHeight);
    const std::size_t end = static_cast<std::size_t>((sent.y + sent.h - box_.y) / scale / cellHeight);
    for (std::size_t row = first; row < end && row < staleRows_.size(); ++row) {
      if (!staleRows_[row]) continue;
      staleRows_[row] = 0;
      copy(PixelRect{0, static_cast<int>(row) * cellHeight, composer_->width(), cellHeight});
    }
  }
}

SDL_Surface* SdlVideo::windowFramebuffer() {
  if (shared_) {
    std::string why;
    if (SDL_Surface* target = shared_->surface(why)) return target;
    logger().writeLog("window: back to SDL's framebuffer: %s", why.c_str());
    shared_.reset();
    framebuffer_ = nullptr;
  }
  return window_ ? SDL_GetWindowSurface(window_) : nullptr;
}

void SdlVideo::renderDirect(bool changed) {
  SDL_Surface* target = windowFramebuffer();
  if (!target || !wrapPicture()) return;
  const int scale = static_cast<int>(box_.scale);
  const bool integral = static_cast<float>(scale) == box_.scale && scale >= 1;
  // A new framebuffer (the window resized) has nothing of the last frame in it.
  const bool whole = repaint_ || target != framebuffer_ || !integral;
  framebuffer_ = target;
  if (!changed && !whole) return;
  if (shared_) shared_->settle();  // the server done reading the last frame's pixels
  if (whole && integral && composer_->composedOnBlack() && presents_ == 0 && startsBlack_) {
    // A new window, which the server has made black: only the rows this first frame drew on
    // are copied and sent (most of a first frame is blank, and a 7 MB framebuffer's first
    // touch is most of its cost).
    staleRows_.assign(static_cast<std::size_t>(rows_), 1);
    copyRunsDirect(target, scale);
    repaint_ = false;
    wholeUpdate_ = false;
  } else if (whole) {
    staleRows_.clear();
    if (integral && composer_->composedOnBlack()) {
      // A picture just made: black but for what was drawn, so none of the rest is read.
      SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
      copyRunsDirect(target, scale);
    } else {
      // The gutters black, the picture over the rest.
      const SDL_Rect gutters[] = {{0, 0, target->w, box_.y},
                                  {0, box_.y + box_.height, target->w, target->h - box_.y - box_.height},
                                  {0, box_.y, box_.x, box_.height},
                                  {box_.x + box_.width, box_.y, target->w - box_.x - box_.width, box_.height}};
      for (const SDL_Rect& g : gutters)
        if (g.w > 0 && g.h > 0) SDL_FillRect(target, &g, SDL_MapRGB(target->format, 0, 0, 0));
      SDL_Rect dst{box_.x, box_.y, box_.width, box_.height};
      if (box_.width == picture_->w && box_.height == picture_->h) SDL_BlitSurface(picture_, nullptr, target, &dst);
      else SDL_BlitScaled(picture_, nullptr, target, &dst);
    }
    repaint_ = false;
    wholeUpdate_ = true;
    updated_.clear();
  } else {
    copyRunsDirect(target, scale);
  }
  pendingPresent_ = true;
}

void SdlVideo::render(const CellScreen& screen) {
  if (!renderer_ || !composer_) return;
  const CellScreen* shown = &screen;
  if (!message_.empty()) {
    withMessage_ = screen;
    drawMessageBox(withMessage_, message_);
    shown = &withMessage_;
  }
  if (shown->columns() != columns_ || shown->rows() != rows_) {
    columns_ = shown->columns();
    rows_ = shown->rows();
    relayout_ = true;
  }
  updateLayout();
  const bool changed = composer_->compose(*shown);
  if (keepsBackBuffer_) {
    renderDirect(changed);
    return;
  }
  const bool fresh = !texture_ || textureWidth_ != composer_->width() || textureHeight_ != composer_->height();
  if (!ensureTexture()) return;
  if (!changed && !repaint_) return;
  if (changed && !fresh) upload(composer_->dirty());
  repaint_ = false;
  if (box_.x > 0 || box_.y > 0 || box_.width < outputWidth_ || box_.height < outputHeight_) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);  // the gutters
  }
  const SDL_Rect dst{box_.x, box_.y, box_.width, box_.height};
  SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  pendingPresent_ = true;
}

void SdlVideo::present(const CellScreen& screen) {
  render(screen);
  if (!pendingPresent_) return;  // the window already shows this picture
  pendingPresent_ = false;
  if (!keepsBackBuffer_) {
    SDL_RenderPresent(renderer_);
  } else if (shared_ && framebuffer_) {
    if (wholeUpdate_) {
      const SDL_Rect all{0, 0, framebuffer_->w, framebuffer_->h};
      shared_->send(&all, 1);
    } else {
      shared_->send(updated_.data(), static_cast<int>(updated_.size()));
    }
  } else if (wholeUpdate_) {
    SDL_UpdateWindowSurface(window_);
  } else if (!updated_.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, updated_.data(), static_cast<int>(updated_.size()));
  }
  // The framebuffer keeps this frame: the next one need only send what changes.
  wholeUpdate_ = false;
  updated_.clear();
  ++presents_;
}

Vector SdlVideo::toCell(int windowX, int windowY) const {
  int ww = 0, wh = 0;
  if (window_) SDL_GetWindowSize(window_, &ww, &wh);
  const float ratioX = ww > 0 && outputWidth_ > 0 ? static_cast<float>(outputWidth_) / ww : 1.0f;
  const float ratioY = wh > 0 && outputHeight_ > 0 ? static_cast<float>(outputHeight_) / wh : 1.0f;
  return windowToCell(windowX, windowY, ratioX, ratioY, box_, std::max(1, cellWidth()), std::max(1, cellHeight()));
}

void SdlVideo::poll(std::vector<RawInput>& out) {
  const PointerToCell toCell = [this](int x, int y) { return this->toCell(x, y); };
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (gamepads_.handle(event, out)) continue;
    handleWindowEvent(event);
    translateInput(event, toCell, out);
  }
  gamepads_.endOfPoll(columns_, rows_, out, presents_ > 0);
  // The window manager frames the window some time after it is made, and may change the frame
  // (a theme, a move to another display): whenever it does, the window is fitted again.
  if (window_) {
    WindowFrame now;
    if (SDL_GetWindowBordersSize(window_, &now.top, &now.left, &now.bottom, &now.right) != 0) now = {};
    now.display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (refit_ || !(now == fitted_)) {
      refit_ = false;
      fitWindow();
    }
  }
}

void SdlVideo::handleWindowEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // Not the size the game asked for: the player (or the window manager) chose it.
          if (event.window.data1 != askedWidth_ || event.window.data2 != askedHeight_) {
            const Uint32 flags = SDL_GetWindowFlags(window_);
            if (!(flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED))) {
              autoSized_ = false;
              refit_ = true;  // kept on the screen all the same
            }
          }
          relayout_ = repaint_ = true;
          break;
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_MAXIMIZED: relayout_ = repaint_ = true; break;
        case SDL_WINDOWEVENT_RESTORED: refit_ = repaint_ = true; break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: refit_ = relayout_ = repaint_ = true; break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED: repaint_ = true; break;
        default: break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET: repaint_ = true; break;
    case SDL_RENDER_DEVICE_RESET:
      // The texture went with the device: make it again, with the whole picture.
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = nullptr;
      repaint_ = true;
      break;
    default: break;
  }
}

void SdlVideo::toggleFullscreen() {
  if (!window_) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (!full) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    logger().writeLog("F11: cannot change fullscreen: %s", SDL_GetError());
    return;
  }
  // Without a window manager no resize event follows, and SDL would go on drawing at the
  // screen's size inside the smaller window: give it the window's size again itself.
  if (full && windowedWidth_ > 0) {
    askedWidth_ = windowedWidth_;
    askedHeight_ = windowedHeight_;
    SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
  }
  relayout_ = repaint_ = true;
  refit_ = full;  // back in a window: fitted to the frame and the display it is on now
  logger().writeLog("window: %s (F11)", full ? "windowed" : "fullscreen");
}

SDL_Surface* SdlVideo::capture() {
  if (!renderer_) return nullptr;
  if (shared_ && framebuffer_) return SDL_ConvertSurfaceFormat(framebuffer_, SDL_PIXELFORMAT_RGB24, 0);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (!shot) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) != 0) {
    SDL_FreeSurface(shot);
    return nullptr;
  }
  return shot;
}

std::string SdlVideo::saveScreenshot(const std::string& path) {
  if (!composer_ || composer_->width() <= 0 || outputWidth_ <= 0) return "nothing has been shown yet";
  return writePng(path, windowPicture(*composer_, outputWidth_, outputHeight_, box_), outputWidth_, outputHeight_);
}

std::string SdlVideo::keyLabel(Keyboard::Key key) const {
  // Keys are read by their place; a letter or a sign is named by what the layout puts there.
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
    if (keyFromScancode(static_cast<SDL_Scancode>(sc)) != key) continue;
    const SDL_Keycode printed = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(sc));
    if (printed > 32 && printed < 127) return std::string(1, static_cast<char>(std::toupper(static_cast<int>(printed))));
    const char* name = SDL_GetKeyName(printed);
    if (printed != SDLK_UNKNOWN && name && *name) return name;  // "Space", "Right Shift", another alphabet's letter
    break;
  }
  return VideoBackend::keyLabel(key);
}

}  // namespace ink::platform

namespace ink {
std::unique_ptr<VideoBackend> createWindowVideo() { return std::make_unique<platform::SdlVideo>(); }
}  // namespace ink
