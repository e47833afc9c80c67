#pragma once
// The gamepads, through SDL's game controller API: opened as they are plugged in, closed as
// they go away, their sticks and buttons handed to the GamepadMapper, which turns them into
// the keyboard and mouse input the game knows.
#include <SDL.h>

#include <map>
#include <vector>

#include "GamepadMapper.h"
#include "ink/Backend.h"

namespace ink::platform {

class SdlGamepad {
 public:
  ~SdlGamepad();  // closes the pads and SDL's game controller part
  // Takes the pads' events (true for one of them) and appends what they became. A lost focus
  // lets go of what the pads held, and is left for the window to report as well.
  bool handle(const SDL_Event& event, std::vector<RawInput>& out);
  // At the end of each poll: starts listening for pads the first time it may (listen: once
  // the window has shown its first frame, which SDL's scan for pads would hold up), moves the aim.
  void endOfPoll(int columns, int rows, std::vector<RawInput>& out, bool listen = true);

 private:
  void start();
  void plugged(int deviceIndex);
  void unplugged(SDL_JoystickID id, std::vector<RawInput>& out);
  void followMouse(const std::vector<RawInput>& out);  // the real mouse moves the aim too

  bool tried_ = false, started_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> open_;
  GamepadMapper mapper_;
};

}  // namespace ink::platform
