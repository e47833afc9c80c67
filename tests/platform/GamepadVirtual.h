#pragma once
// A gamepad for tests: SDL's virtual joystick, shaped as a game controller (its axes and
// buttons in SDL's game controller order), plugged in and pulled out at will.
#include <SDL.h>

class GamepadVirtual {
 public:
  ~GamepadVirtual() { unplug(); }
  // Attaches the pad (SDL then reports it plugged in); false with SDL's error on failure.
  bool plugIn() {
    unplug();
    // The offscreen window never has the focus, and SDL keeps a pad's input from a window
    // without it (as the game wants); the tests' pad speaks to it anyway.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
    started_ = true;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    if (index_ < 0) return false;
    id_ = SDL_JoystickGetDeviceInstanceID(index_);
    joystick_ = SDL_JoystickOpen(index_);
    return joystick_ != nullptr;
  }
  // Detaches it (SDL reports it gone); harmless when it is not plugged in.
  void unplug() {
    if (joystick_) {
      SDL_JoystickClose(joystick_);
      joystick_ = nullptr;
    }
    if (index_ >= 0) {
      // Indices shift as pads come and go: find ours again by its instance.
      for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
      index_ = -1;
    }
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started_ = false;
  }
  // The values take effect when SDL next reads its joysticks (the window's next poll). A
  // trigger's axis runs from -32768 (at rest) to 32767 (pulled), as on a raw joystick.
  void axis(SDL_GameControllerAxis a, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, a, value); }
  void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }

 private:
  SDL_Joystick* joystick_ = nullptr;
  int index_ = -1;
  SDL_JoystickID id_ = -1;
  bool started_ = false;
};
