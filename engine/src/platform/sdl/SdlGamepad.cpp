/*
 * Turns SDL controller events into RawInput entries through mapper_. handle takes events one at a
 * time, opening and closing pads as they come and go, and endOfPoll finishes the round; its first
 * call with listen set also starts the controller subsystem. open_ holds the pads by SDL instance
 * id, and axis and button events from other ids are dropped. The mapper is given the newest mouse
 * position in the output list before it adds pad input, so the order of entries there matters.
 */
#include "SdlGamepad.h"

#include "ink/Bindings.h"
#include "ink/LogManager.h"

namespace ink::platform {
namespace {

// An axis not listed becomes AXIS_COUNT and is still passed to the mapper; buttonOf does the same
// with BUTTON_COUNT.
GamepadMapper::Axis axisOf(Uint8 a) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: return GamepadMapper::LEFT_X;
    case SDL_CONTROLLER_AXIS_LEFTY: return GamepadMapper::LEFT_Y;
    case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadMapper::RIGHT_X;
    case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadMapper::RIGHT_Y;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadMapper::LEFT_TRIGGER;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadMapper::RIGHT_TRIGGER;
    default: return GamepadMapper::AXIS_COUNT;
  }
}

GamepadMapper::Button buttonOf(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadMapper::FACE_SOUTH;
    case SDL_CONTROLLER_BUTTON_B: return GamepadMapper::FACE_EAST;
    case SDL_CONTROLLER_BUTTON_X: return GamepadMapper::FACE_WEST;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadMapper::FACE_NORTH;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadMapper::BACK;
    case SDL_CONTROLLER_BUTTON_START: return GamepadMapper::START;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadMapper::LEFT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadMapper::RIGHT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadMapper::DPAD_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadMapper::DPAD_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadMapper::DPAD_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadMapper::DPAD_RIGHT;
    default: return GamepadMapper::BUTTON_COUNT;
  }
}

}  // namespace

SdlGamepad::~SdlGamepad() {
  for (auto& [id, pad] : open_) SDL_GameControllerClose(pad);
  open_.clear();
  if (started_) {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // SDL as a whole is shut down only when no other subsystem is still running.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
}

void SdlGamepad::start() {
  // Set before the attempt, so that a failed start is not repeated at each poll.
  tried_ = true;
  // Pads already plugged in arrive as "added" events, like the ones plugged in later.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    logger().writeLog("gamepad: SDL cannot read game controllers (%s); keyboard and mouse only", SDL_GetError());
    return;
  }
  started_ = true;
}

void SdlGamepad::plugged(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  // The device index can change as pads come and go, whereas the instance id stays with this pad
  // while it is connected, and its later events carry that id.
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (open_.count(id)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    logger().writeLog("gamepad: cannot open %s: %s", SDL_GameControllerNameForIndex(deviceIndex), SDL_GetError());
    return;
  }
  open_[id] = pad;
  const char* name = SDL_GameControllerName(pad);
  logger().writeLog("gamepad: %s plugged in", name ? name : "a pad");
}

void SdlGamepad::unplugged(SDL_JoystickID id, std::vector<RawInput>& out) {
  // Runs before the lookup, so the mapper is told even when no pad was opened under this id.
  mapper_.release(id, out);
  auto it = open_.find(id);
  if (it == open_.end()) return;
  const char* name = SDL_GameControllerName(it->second);
  logger().writeLog("gamepad: %s unplugged", name ? name : "a pad");
  SDL_GameControllerClose(it->second);
  open_.erase(it);
}

// Searches from the back and stops at the first mouse entry, which is the latest; with none in the
// list the mapper is not told anything.
void SdlGamepad::followMouse(const std::vector<RawInput>& out) {
  for (auto it = out.rbegin(); it != out.rend(); ++it)
    if (it->kind == RawInput::MOUSE_MOVE || it->kind == RawInput::BUTTON_DOWN || it->kind == RawInput::BUTTON_UP) {
      mapper_.pointerAt(it->position);
      return;
    }
}

bool SdlGamepad::handle(const SDL_Event& event, std::vector<RawInput>& out) {
  switch (event.type) {
    // For an added pad `which` is a device index, for a removed one an instance id.
    case SDL_CONTROLLERDEVICEADDED: plugged(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: unplugged(event.cdevice.which, out); return true;
    // A stick at its negative end gives -32768 / 32767, slightly below -1.
    case SDL_CONTROLLERAXISMOTION:
      if (!open_.count(event.caxis.which)) return true;
      followMouse(out);
      // SDL's sticks run -32768..32767 (down positive), its triggers 0..32767.
      mapper_.axis(event.caxis.which, axisOf(event.caxis.axis), event.caxis.value / 32767.0f, out);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (!open_.count(event.cbutton.which)) return true;
      followMouse(out);
      mapper_.button(event.cbutton.which, buttonOf(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN, out);
      return true;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) mapper_.releaseAll(out);
      // False leaves the window event for the caller to handle as well.
      return false;
    default: return false;
  }
}

void SdlGamepad::endOfPoll(int columns, int rows, std::vector<RawInput>& out, bool listen) {
  if (!tried_ && listen) start();
  mapper_.setView(columns, rows);
  // Read afresh at each poll, so a changed setting applies from the next one; 150 gives 1.5.
  mapper_.setAimSpeed(bindings().aimSpeed() / 100.0f);
  followMouse(out);
  mapper_.frame(out);
}

}  // namespace ink::platform
