#pragma once
// Turns gamepads into the engine's pad controls: the buttons as they are, the triggers pulled
// past a point, the left stick as its four directions (with a gap against chatter), and the
// right stick as pointer moves. What a control does is the game's, in the binding table
// (Bindings.h). Plain C++: the SDL side only reads the pads and hands their changes in here.
#include <array>
#include <map>
#include <vector>

#include "ink/Backend.h"

namespace ink::platform {

class GamepadMapper {
 public:
  enum Axis { LEFT_X, LEFT_Y, RIGHT_X, RIGHT_Y, LEFT_TRIGGER, RIGHT_TRIGGER, AXIS_COUNT };
  // clang-format off
  enum Button {  // in the order of the engine's pad controls (Pad::Button)
    FACE_SOUTH, FACE_EAST, FACE_WEST, FACE_NORTH,  // A B X Y on an Xbox-style pad
    BACK, START, LEFT_SHOULDER, RIGHT_SHOULDER, DPAD_UP, DPAD_DOWN, DPAD_LEFT, DPAD_RIGHT, BUTTON_COUNT
  };
  // clang-format on
  static_assert(static_cast<int>(DPAD_RIGHT) == static_cast<int>(ink::Pad::DPAD_RIGHT));

  // Stick travel (0..1 from the centre) that presses a direction, and the lower travel it
  // must fall under to let go: the gap keeps a stick resting on the edge from chattering.
  static constexpr float kWalkPress = 0.5f, kWalkRelease = 0.35f;
  // The same for the triggers' pull (0..1).
  static constexpr float kTriggerPress = 0.5f, kTriggerRelease = 0.3f;
  // The aim stick's dead zone, and its pointer speed at full tilt in view cells per frame
  // (a cell is twice as tall as it is wide, so rows go at half the speed of columns).
  static constexpr float kAimDeadZone = 0.2f, kAimColumnsPerFrame = 2.0f, kAimRowsPerFrame = 1.0f;
  // Degrees past a direction's edge the stick may stray before the direction changes.
  static constexpr float kTurnSlack = 8.0f;

  // The view the pointer stays in, in cells; the aim starts at its centre.
  void setView(int columns, int rows);
  // The mouse put the pointer here (view cells): the pad's aim carries on from it.
  void pointerAt(Vector cell);
  // A stick axis (-1..1, right and down positive) or a trigger (0..1) of pad `pad` changed.
  void axis(int pad, Axis which, float value, std::vector<RawInput>& out);
  // A button of pad `pad` went down or up.
  void button(int pad, Button which, bool down, std::vector<RawInput>& out);
  // Once a frame: the pointer moves on while an aim stick is tilted.
  void frame(std::vector<RawInput>& out);
  // The pad went away (or the window lost the input): everything it held is let go.
  void release(int pad, std::vector<RawInput>& out);
  // Every pad lets go of everything (the window lost the focus).
  void releaseAll(std::vector<RawInput>& out);
  Vector pointer() const { return pointer_; }  // where the pad's clicks land now
  void setAimSpeed(float factor) { aimSpeed_ = factor; }  // 1 = the speeds above

 private:
  // What a pad holds down, counted over every pad so that two pads holding one control let go
  // of it only when both have.
  using Output = ink::Pad::Button;
  struct Pad {
    std::array<float, AXIS_COUNT> axes{};
    int walkSector = -1;                          // 0..7 counter-clockwise from right, -1 at rest
    std::array<bool, BUTTON_COUNT> buttons{};
    bool triggers[2] = {false, false};  // left, right, as pressed with hysteresis
    std::vector<Output> held;           // what this pad holds, for letting go of it all
  };

  void updateWalk(Pad& pad, std::vector<RawInput>& out);
  void updateTrigger(Pad& pad, int side, std::vector<RawInput>& out);
  void hold(Pad& pad, Output what, bool down, std::vector<RawInput>& out);
  void emit(Output what, bool down, std::vector<RawInput>& out) const;

  std::map<int, Pad> pads_;
  std::map<Output, int> holders_;  // how many controls hold each output
  Vector pointer_;                 // as last sent, or as the mouse left it
  float aimX_ = 0, aimY_ = 0;      // the same, unrounded
  bool pointerKnown_ = false;
  float aimSpeed_ = 1;
  int columns_ = 0, rows_ = 0;
};

}  // namespace ink::platform
