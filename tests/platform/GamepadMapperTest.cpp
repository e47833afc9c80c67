// The gamepad's translation into the engine's pad controls and pointer moves: each case is a list
// of pad changes, each with the input it must give (as words), so a fault shows the step where it
// went wrong. What a control does for the game is the binding table's (BindingsTest).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "GamepadMapper.h"
#include "ink/Bindings.h"

namespace ink::platform {
namespace {

using M = GamepadMapper;

// Turns a step's inputs into one line, in the order the mapper gave them, joined by ", ". No input
// gives an empty string, which is how a step states that the mapper must stay silent.
std::string words(const std::vector<RawInput>& out) {
  std::string s;
  for (const RawInput& in : out) {
    char buf[64];
    // Put into the text only for the two BUTTON kinds. A button that is neither left nor right
    // reads as "middle".
    const char* button = in.button == Mouse::LEFT ? "left" : in.button == Mouse::RIGHT ? "right" : "middle";
    switch (in.kind) {
      case RawInput::KEY_DOWN: std::snprintf(buf, sizeof buf, "press %s", Keyboard::keyName(in.key).data()); break;
      case RawInput::KEY_UP: std::snprintf(buf, sizeof buf, "release %s", Keyboard::keyName(in.key).data()); break;
      case RawInput::BUTTON_DOWN:
        std::snprintf(buf, sizeof buf, "%s down %g,%g", button, in.position.getX(), in.position.getY());
        break;
      case RawInput::BUTTON_UP:
        std::snprintf(buf, sizeof buf, "%s up %g,%g", button, in.position.getX(), in.position.getY());
        break;
      case RawInput::PAD_DOWN: std::snprintf(buf, sizeof buf, "%s down", padButtonName(in.pad).data()); break;
      case RawInput::PAD_UP: std::snprintf(buf, sizeof buf, "%s up", padButtonName(in.pad).data()); break;
      case RawInput::MOUSE_MOVE:
        // %g drops trailing zeros, so a whole position reads "82" and a fractional one "159.875";
        // the expected strings are written that way.
        std::snprintf(buf, sizeof buf, "move %g,%g", in.position.getX(), in.position.getY());
        break;
      default: std::snprintf(buf, sizeof buf, "other"); break;
    }
    s += (s.empty() ? "" : ", ") + std::string(buf);
  }
  return s;
}

// One change (the left stick's two axes are sent one after the other, x first, as a pad does): an axis, a button, a
// frame, a pointer seen, or a pad let go.
struct Step {
  // Selects the mapper call the test makes, and with it the meaning of the number fields below.
  enum What { AXIS, BUTTON, FRAME, POINTER, UNPLUG } what;
  // For AXIS and BUTTON, control is the mapper's enumerator, with -1 standing for both axes of the
  // left stick; for FRAME it is the number of frames to run.
  int pad = 0, control = 0;
  // An axis position, 1 or 0 for a button down or up, or the pointer's x. The second value is used
  // only for the left stick's y and the pointer's y.
  float value = 0, value2 = 0;
  std::string expect;
};
// Any change on the way counts too, since the output of both axis calls is compared as one. From
// rest, 0.4 on x alone is below the 0.5 that presses; adding -0.4 on y brings the tilt to about
// 0.57, and up and right go down together.
Step stick(float x, float y, std::string expect, int pad = 0) {  // the left stick, both axes
  return {Step::AXIS, pad, -1, x, y, std::move(expect)};
}
Step axis(M::Axis a, float v, std::string expect, int pad = 0) { return {Step::AXIS, pad, a, v, 0, std::move(expect)}; }
Step press(M::Button b, std::string expect, int pad = 0) { return {Step::BUTTON, pad, b, 1, 0, std::move(expect)}; }
Step lift(M::Button b, std::string expect, int pad = 0) { return {Step::BUTTON, pad, b, 0, 0, std::move(expect)}; }
// The count travels in control, and the expected text covers the moves of all n frames together.
Step frames(int n, std::string expect) { return {Step::FRAME, 0, n, 0, 0, std::move(expect)}; }
// Expects nothing: telling the mapper where the pointer is gives no input of its own, and shows
// only in where the next aim move starts.
Step mouseAt(float x, float y) { return {Step::POINTER, 0, 0, x, y, ""}; }
Step unplug(int pad, std::string expect) { return {Step::UNPLUG, pad, 0, 0, 0, std::move(expect)}; }

// "move x,row" for x = from, from + 2, ... to: the aim's path at full tilt to the right.
std::string movesRight(int from, int to, int row) {
  // Whole numbers print the same here as through %g in words(). From 84 to 158 this gives 38
  // moves; with the last one to 159.875 they fill the 39 frames of the edge case.
  std::string s;
  for (int x = from; x <= to; x += 2)
    s += (s.empty() ? "move " : ", move ") + std::to_string(x) + "," + std::to_string(row);
  return s;
}

struct Case {
  // Becomes part of the test's name, so it must be unique in the list and hold only letters,
  // digits and underscores, as GoogleTest requires.
  const char* name;
  std::vector<Step> steps;
};

class GamepadMapperTest : public ::testing::TestWithParam<Case> {};

// One mapper lives through all the steps of a case, so what is held, the aim and the stick's last
// position carry over, and a step's expected text depends on those before it.
TEST_P(GamepadMapperTest, GivesTheKeysAndClicks) {
  M mapper;
  // The aim starts at the centre of this view, 80,24, and stops at 159.875 on the right; the
  // positions in the cases follow from these sizes.
  mapper.setView(160, 48);
  int n = 0;
  for (const Step& s : GetParam().steps) {
    // Fresh for each step, so an input that comes a step early or late fails at that step.
    std::vector<RawInput> out;
    switch (s.what) {
      case Step::AXIS:
        if (s.control < 0) {
          // Between these two calls the mapper sees the new x with the old y. Going from 0.4,-0.4
          // to -0.6,0.6, it first swaps right for left and only then up for down, which fixes the
          // order of the expected words.
          mapper.axis(s.pad, M::LEFT_X, s.value, out);
          mapper.axis(s.pad, M::LEFT_Y, s.value2, out);
        } else {
          mapper.axis(s.pad, static_cast<M::Axis>(s.control), s.value, out);
        }
        break;
      case Step::BUTTON: mapper.button(s.pad, static_cast<M::Button>(s.control), s.value > 0, out); break;
      case Step::FRAME:
        // All the frames append to the same list. At full tilt each moves the aim 2 across or 1
        // down, while a slight tilt can pass several frames without a move: at 0.28 the fourth is
        // the first to give one.
        for (int i = 0; i < s.control; ++i) mapper.frame(out);
        break;
      case Step::POINTER: mapper.pointerAt(Vector(s.value, s.value2)); break;
      // Lets go of what this pad alone still held; a control that another pad also holds stays
      // down, and a second release of the same pad gives nothing.
      case Step::UNPLUG: mapper.release(s.pad, out); break;
    }
    // A mismatch does not end the case: the later steps still run, and the number, counted from 0,
    // tells which one differed.
    EXPECT_EQ(words(out), s.expect) << "step " << n;
    ++n;
  }
}

// 0.42 and 0.91 put the stick 25 degrees off its axis (inside a direction's slack), 0.57 and
// 0.82 35 degrees off (past it).
INSTANTIATE_TEST_SUITE_P(
    Pad, GamepadMapperTest,
    ::testing::Values(
        Case{"DeadZoneThenPress",
             {stick(0.49f, 0, ""), stick(0.5f, 0, "STICK_RIGHT down"), stick(0.9f, 0, "")}},
        Case{"HysteresisHoldsUntilWellBack",
             {stick(0, -0.6f, "STICK_UP down"), stick(0, -0.4f, ""), stick(0, -0.36f, ""),
              stick(0, -0.34f, "STICK_UP up"), stick(0, -0.45f, ""), stick(0, -0.5f, "STICK_UP down")}},
        Case{"Diagonals",
             {stick(0.4f, -0.4f, "STICK_UP down, STICK_RIGHT down"),
              stick(-0.6f, 0.6f, "STICK_RIGHT up, STICK_LEFT down, STICK_UP up, STICK_DOWN down"),
              stick(0, 0, "STICK_LEFT up, STICK_DOWN up")}},
        Case{"TurningNeedsMoreThanTheEdge",
             {stick(0.91f, 0, "STICK_RIGHT down"), stick(0.91f, -0.42f, ""), stick(0.82f, -0.57f, "STICK_UP down"),
              stick(0.91f, -0.42f, ""), stick(1, 0, "STICK_UP up"), stick(-1, 0, "STICK_RIGHT up, STICK_LEFT down")}},
        Case{"DpadIsApartFromTheStick",
             {press(M::DPAD_RIGHT, "DPAD_RIGHT down"), stick(0.8f, 0, "STICK_RIGHT down"),
              lift(M::DPAD_RIGHT, "DPAD_RIGHT up"), stick(0, 0, "STICK_RIGHT up"), press(M::DPAD_UP, "DPAD_UP down"),
              press(M::DPAD_LEFT, "DPAD_LEFT down"), lift(M::DPAD_UP, "DPAD_UP up")}},
        Case{"TriggersPressWithHysteresis",
             {axis(M::RIGHT_TRIGGER, 0.4f, ""), axis(M::RIGHT_TRIGGER, 0.6f, "RIGHT_TRIGGER down"),
              axis(M::RIGHT_TRIGGER, 0.35f, ""), axis(M::RIGHT_TRIGGER, 0.2f, "RIGHT_TRIGGER up"),
              axis(M::LEFT_TRIGGER, 1, "LEFT_TRIGGER down"), axis(M::LEFT_TRIGGER, 0, "LEFT_TRIGGER up")}},
        Case{"ShouldersAreTheirOwn",
             {press(M::RIGHT_SHOULDER, "RIGHT_SHOULDER down"), axis(M::RIGHT_TRIGGER, 1, "RIGHT_TRIGGER down"),
              lift(M::RIGHT_SHOULDER, "RIGHT_SHOULDER up"), axis(M::RIGHT_TRIGGER, 0, "RIGHT_TRIGGER up"),
              press(M::LEFT_SHOULDER, "LEFT_SHOULDER down"), lift(M::LEFT_SHOULDER, "LEFT_SHOULDER up")}},
        Case{"ButtonsAreThemselves",
             {press(M::FACE_SOUTH, "SOUTH down"), press(M::FACE_WEST, "WEST down"), press(M::FACE_NORTH, "NORTH down"),
              press(M::FACE_EAST, "EAST down"), press(M::START, "START down"), press(M::BACK, "BACK down"),
              press(M::BACK, ""), lift(M::FACE_SOUTH, "SOUTH up"), lift(M::START, "START up")}},
        Case{"AimMovesFromTheCentreAndStopsAtTheEdge",
             {axis(M::RIGHT_X, 1, ""), frames(1, "move 82,24"),
              frames(39, movesRight(84, 158, 24) + ", move 159.875,24"), frames(1, ""),
              axis(M::RIGHT_TRIGGER, 1, "RIGHT_TRIGGER down")}},
        Case{"AimDiagonalIsNoFasterThanStraight",
             {axis(M::RIGHT_X, 1, ""), axis(M::RIGHT_Y, -1, ""), frames(1, "move 81.375,23.25")}},
        Case{"AimDeadZoneAndSlowCreep",
             {axis(M::RIGHT_X, 0.19f, ""), frames(5, ""), axis(M::RIGHT_X, 0.28f, ""), frames(3, ""),
              frames(1, "move 80.125,24")}},
        Case{"AimCarriesOnFromTheMouse",
             {mouseAt(10.5f, 7), axis(M::RIGHT_Y, 1, ""), frames(1, "move 10.5,8"),
              axis(M::LEFT_TRIGGER, 1, "LEFT_TRIGGER down")}},
        Case{"UnplugReleasesEverythingItHeld",
             {stick(0.6f, 0.6f, "STICK_RIGHT down, STICK_DOWN down"), axis(M::RIGHT_TRIGGER, 1, "RIGHT_TRIGGER down"),
              press(M::START, "START down"), press(M::DPAD_DOWN, "DPAD_DOWN down"),
              unplug(0, "DPAD_DOWN up, START up, RIGHT_TRIGGER up, STICK_DOWN up, STICK_RIGHT up"), unplug(0, ""),
              stick(0.6f, 0.6f, "STICK_RIGHT down, STICK_DOWN down")}},
        Case{"TwoPadsLetGoOnlyWhenBothHave",
             {stick(0.8f, 0, "STICK_RIGHT down", 1), stick(0.8f, 0, "", 2),
              axis(M::RIGHT_TRIGGER, 1, "RIGHT_TRIGGER down", 2), unplug(1, ""),
              unplug(2, "RIGHT_TRIGGER up, STICK_RIGHT up")}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ink::platform
