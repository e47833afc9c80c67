#include "X11Framebuffer.h"

#if INK_X11_SHARED_MEMORY
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#endif

namespace ink::platform {

#if INK_X11_SHARED_MEMORY

struct X11Framebuffer::State {
  SDL_Window* sdlWindow = nullptr;
  Display* display = nullptr;
  Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
  int completion = 0;  // the event type that says a put is done
  Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
  XShmSegmentInfo shm{};
  XImage* image = nullptr;
  SDL_Surface* surface = nullptr;
  unsigned long lastPut = 0;  // the request that sent the pixels last
  bool sending = false;       // the server may still be reading them
};

namespace {

// A refused XShmAttach (a server that cannot reach our memory) is an X error, which by
// default ends the program: it is caught for that one request instead.
bool attachRefused = false;
int noteRefusal(Display*, XErrorEvent*) {
  attachRefused = true;
  return 0;
}

// Whether the server runs on this machine: a remote one (ssh -X, a display over TCP) can
// reach no memory of ours.
bool local(Display* display) {
  const char* name = DisplayString(display);
  if (!name) return false;
  if (name[0] == ':') return true;
  return std::strncmp(name, "unix:", 5) == 0;
}

}  // namespace

std::unique_ptr<X11Framebuffer> X11Framebuffer::create(SDL_Window* window, std::string& why) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    why = "the window is not an X11 one";
    return nullptr;
  }
  auto x = std::make_unique<State>();
  x->sdlWindow = window;
  x->display = info.info.x11.display;
  x->window = info.info.x11.window;
  if (!local(x->display)) {
    why = "the X server is on another machine";
    return nullptr;
  }
  int major = 0, minor = 0;
  Bool pixmaps = False;
  if (!XShmQueryVersion(x->display, &major, &minor, &pixmaps)) {
    why = "the X server shares no memory (no MIT-SHM)";
    return nullptr;
  }
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(x->display, x->window, &attributes) || !attributes.visual) {
    why = "the window's visual is unknown";
    return nullptr;
  }
  x->visual = attributes.visual;
  x->depth = attributes.depth;
  XGCValues values{};
  values.graphics_exposures = False;
  x->gc = XCreateGC(x->display, x->window, GCGraphicsExposures, &values);
  x->completion = XShmGetEventBase(x->display) + ShmCompletion;
  std::unique_ptr<X11Framebuffer> framebuffer(new X11Framebuffer(std::move(x)));
  if (!framebuffer->surface(why)) return nullptr;
  return framebuffer;
}

X11Framebuffer::X11Framebuffer(std::unique_ptr<State> state) : x_(std::move(state)) {}

X11Framebuffer::~X11Framebuffer() {
  release();
  if (x_->gc) XFreeGC(x_->display, x_->gc);
}

void X11Framebuffer::release() {
  if (!x_->image) return;
  // The server may still be reading the pixels, and must let go of them before they go.
  XShmDetach(x_->display, &x_->shm);
  XSync(x_->display, False);
  x_->sending = false;
  shmdt(x_->shm.shmaddr);
  x_->image->data = nullptr;  // not XDestroyImage's to free
  XDestroyImage(x_->image);
  x_->image = nullptr;
  SDL_FreeSurface(x_->surface);
  x_->surface = nullptr;
}

SDL_Surface* X11Framebuffer::surface(std::string& why) {
  int w = 0, h = 0;
  SDL_GetWindowSize(x_->sdlWindow, &w, &h);
  w = std::max(1, w);
  h = std::max(1, h);
  if (x_->surface && x_->surface->w == w && x_->surface->h == h) return x_->surface;
  release();
  XImage* image = XShmCreateImage(x_->display, x_->visual, static_cast<unsigned>(x_->depth), ZPixmap, nullptr,
                                  &x_->shm, static_cast<unsigned>(w), static_cast<unsigned>(h));
  if (!image) {
    why = "the X server makes no shared image";
    return nullptr;
  }
  // Only the layout SDL would give the window's own framebuffer: the picture is composed in it.
  const Uint32 alpha = x_->depth == 32 ? ~static_cast<Uint32>(image->red_mask | image->green_mask | image->blue_mask) : 0;
  const Uint32 format = image->bits_per_pixel == 32 && image->byte_order == LSBFirst
                            ? SDL_MasksToPixelFormatEnum(32, static_cast<Uint32>(image->red_mask),
                                                         static_cast<Uint32>(image->green_mask),
                                                         static_cast<Uint32>(image->blue_mask), alpha)
                            : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
  if (format == SDL_PIXELFORMAT_UNKNOWN || format != SDL_GetWindowPixelFormat(x_->sdlWindow)) {
    XDestroyImage(image);
    why = "the window's pixels are not in a layout the picture is composed in";
    return nullptr;
  }
  const std::size_t bytes = static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(h);
  // Readable and writable by this user only: the server runs as someone else only where it
  // could not attach anyway, and no other program of the machine reads the game's window.
  x_->shm.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (x_->shm.shmid < 0) {
    XDestroyImage(image);
    why = std::string("no shared memory: ") + std::strerror(errno);
    return nullptr;
  }
  void* memory = shmat(x_->shm.shmid, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) {
    shmctl(x_->shm.shmid, IPC_RMID, nullptr);
    XDestroyImage(image);
    why = std::string("cannot map the shared memory: ") + std::strerror(errno);
    return nullptr;
  }
  x_->shm.shmaddr = image->data = static_cast<char*>(memory);
  x_->shm.readOnly = False;
  XSync(x_->display, False);  // any earlier error is not this request's
  attachRefused = false;
  auto* before = XSetErrorHandler(noteRefusal);
  const bool attached = XShmAttach(x_->display, &x_->shm) && (XSync(x_->display, False), !attachRefused);
  XSetErrorHandler(before);
  // Gone with the last detach, even if the game is killed: nothing is left behind.
  shmctl(x_->shm.shmid, IPC_RMID, nullptr);
  if (!attached) {
    shmdt(memory);
    image->data = nullptr;
    XDestroyImage(image);
    why = "the X server cannot reach our shared memory";
    return nullptr;
  }
  // Fresh shared memory is zero: black in a layout without alpha, as the window is.
  x_->surface = SDL_CreateRGBSurfaceWithFormatFrom(memory, w, h, 32, image->bytes_per_line, format);
  if (!x_->surface) {
    why = SDL_GetError();
    x_->image = image;
    release();
    return nullptr;
  }
  x_->image = image;
  x_->format = format;
  return x_->surface;
}

void X11Framebuffer::settle() {
  if (!x_->sending) return;
  // The completion of the last put (usually in long before the next frame, read by the
  // window's events or here) tells the server is done; otherwise a round trip waits for it.
  XEvent event;
  while (XCheckTypedWindowEvent(x_->display, x_->window, x_->completion, &event)) {
  }
  if (static_cast<long>(XLastKnownRequestProcessed(x_->display) - x_->lastPut) < 0) {
    XSync(x_->display, False);
    while (XCheckTypedWindowEvent(x_->display, x_->window, x_->completion, &event)) {
    }
  }
  x_->sending = false;
}

void X11Framebuffer::send(const SDL_Rect* rects, int count) {
  if (!x_->image || count <= 0) return;
  const SDL_Rect all{0, 0, x_->surface->w, x_->surface->h};
  int last = -1;
  for (int i = 0; i < count; ++i) {
    SDL_Rect r;
    if (SDL_IntersectRect(&rects[i], &all, &r)) last = i;
  }
  for (int i = 0; i <= last; ++i) {
    SDL_Rect r;
    if (!SDL_IntersectRect(&rects[i], &all, &r)) continue;
    // Only the last put asks for word of its completion: the server handles them in order.
    XShmPutImage(x_->display, x_->window, x_->gc, x_->image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w),
                 static_cast<unsigned>(r.h), i == last ? True : False);
  }
  if (last < 0) return;
  x_->lastPut = NextRequest(x_->display) - 1;
  x_->sending = true;
  XFlush(x_->display);
}

SDL_Surface* X11Framebuffer::readWindow() {
  if (!x_->surface) return nullptr;
  settle();
  const int w = x_->surface->w, h = x_->surface->h;
  XImage* image = XGetImage(x_->display, x_->window, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h),
                            AllPlanes, ZPixmap);
  if (!image) return nullptr;
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (shot) {
    SDL_Surface* held = SDL_CreateRGBSurfaceWithFormatFrom(image->data, w, h, 32, image->bytes_per_line, x_->format);
    if (held) SDL_SetSurfaceBlendMode(held, SDL_BLENDMODE_NONE);
    if (!held || SDL_BlitSurface(held, nullptr, shot, nullptr) != 0) {
      SDL_FreeSurface(shot);
      shot = nullptr;
    }
    SDL_FreeSurface(held);
  }
  XDestroyImage(image);
  return shot;
}

#else

struct X11Framebuffer::State {};

std::unique_ptr<X11Framebuffer> X11Framebuffer::create(SDL_Window*, std::string& why) {
  why = "built without X11's shared memory";
  return nullptr;
}
X11Framebuffer::X11Framebuffer(std::unique_ptr<State> state) : x_(std::move(state)) {}
X11Framebuffer::~X11Framebuffer() = default;
void X11Framebuffer::release() {}
SDL_Surface* X11Framebuffer::surface(std::string& why) {
  why = "built without X11's shared memory";
  return nullptr;
}
void X11Framebuffer::settle() {}
void X11Framebuffer::send(const SDL_Rect*, int) {}
SDL_Surface* X11Framebuffer::readWindow() { return nullptr; }

#endif

}  // namespace ink::platform
