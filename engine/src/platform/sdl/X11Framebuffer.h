#pragma once
// The window's framebuffer in memory shared with a local X server, sent without waiting.
// SDL's own framebuffer waits at every present until the server has copied what it was sent
// (a round trip, and the server's whole copy, on the game's time); this one lets the server
// copy while the game composes its next frame, and waits, if it must, only before the pixels
// are written again. Made only where SDL shows the window through X11 on this machine, with
// the server's shared memory; anywhere else `create` gives null and SDL's framebuffer is used.
#include <SDL.h>

#include <memory>
#include <string>

namespace ink::platform {

class X11Framebuffer {
 public:
  // Null, with the reason in `why`, where the window cannot have one.
  static std::unique_ptr<X11Framebuffer> create(SDL_Window* window, std::string& why);
  ~X11Framebuffer();
  X11Framebuffer(const X11Framebuffer&) = delete;
  X11Framebuffer& operator=(const X11Framebuffer&) = delete;

  // The pixels at the window's size now: the same as last time, or, after a resize, new and
  // black. Null, with the reason in `why`, when the server refuses a new one.
  SDL_Surface* surface(std::string& why);
  // Returns once the server has read what was sent last, so that the pixels may be written.
  void settle();
  // Sends these parts of the pixels to the window, and returns without waiting for the server.
  void send(const SDL_Rect* rects, int count);
  // The window's own pixels as the server holds them once what was sent has reached it, as
  // R,G,B bytes (the caller frees it; tests read the window back).
  SDL_Surface* readWindow();

 private:
  struct State;
  explicit X11Framebuffer(std::unique_ptr<State> state);
  void release();  // the shared pixels back to the system, once the server is done with them
  std::unique_ptr<State> x_;
};

}  // namespace ink::platform
