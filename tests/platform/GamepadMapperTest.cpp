// The gamepad's translation into keys and clicks: each case is a list of pad changes, each with
// the input it must give (as words), so a fault shows the step where it went wrong.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "GamepadMapper.h"

namespace ink::platform {
namespace {

using M = GamepadMapper;

std::string words(const std::vector<RawInput>& out) {
  std::string s;
  for (const RawInput& in : out) {
    char buf[64];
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
      case RawInput::MOUSE_MOVE:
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
  enum What { AXIS, BUTTON, FRAME, POINTER, UNPLUG } what;
  int pad = 0, control = 0;
  float value = 0, value2 = 0;
  std::string expect;
};
Step stick(float x, float y, std::string expect, int pad = 0) {  // the left stick, both axes
  return {Step::AXIS, pad, -1, x, y, std::move(expect)};
}
Step axis(M::Axis a, float v, std::string expect, int pad = 0) { return {Step::AXIS, pad, a, v, 0, std::move(expect)}; }
Step press(M::Button b, std::string expect, int pad = 0) { return {Step::BUTTON, pad, b, 1, 0, std::move(expect)}; }
Step lift(M::Button b, std::string expect, int pad = 0) { return {Step::BUTTON, pad, b, 0, 0, std::move(expect)}; }
Step frames(int n, std::string expect) { return {Step::FRAME, 0, n, 0, 0, std::move(expect)}; }
Step mouseAt(float x, float y) { return {Step::POINTER, 0, 0, x, y, ""}; }
Step unplug(int pad, std::string expect) { return {Step::UNPLUG, pad, 0, 0, 0, std::move(expect)}; }

// "move x,row" for x = from, from + 2, ... to: the aim's path at full tilt to the right.
std::string movesRight(int from, int to, int row) {
  std::string s;
  for (int x = from; x <= to; x += 2)
    s += (s.empty() ? "move " : ", move ") + std::to_string(x) + "," + std::to_string(row);
  return s;
}

struct Case {
  const char* name;
  std::vector<Step> steps;
};

class GamepadMapperTest : public ::testing::TestWithParam<Case> {};

TEST_P(GamepadMapperTest, GivesTheKeysAndClicks) {
  M mapper;
  mapper.setView(160, 48);
  int n = 0;
  for (const Step& s : GetParam().steps) {
    std::vector<RawInput> out;
    switch (s.what) {
      case Step::AXIS:
        if (s.control < 0) {
          mapper.axis(s.pad, M::LEFT_X, s.value, out);
          mapper.axis(s.pad, M::LEFT_Y, s.value2, out);
        } else {
          mapper.axis(s.pad, static_cast<M::Axis>(s.control), s.value, out);
        }
        break;
      case Step::BUTTON: mapper.button(s.pad, static_cast<M::Button>(s.control), s.value > 0, out); break;
      case Step::FRAME:
        for (int i = 0; i < s.control; ++i) mapper.frame(out);
        break;
      case Step::POINTER: mapper.pointerAt(Vector(s.value, s.value2)); break;
      case Step::UNPLUG: mapper.release(s.pad, out); break;
    }
    EXPECT_EQ(words(out), s.expect) << "step " << n;
    ++n;
  }
}

// 0.42 and 0.91 put the stick 25 degrees off its axis (inside a direction's slack), 0.57 and
// 0.82 35 degrees off (past it).
INSTANTIATE_TEST_SUITE_P(
    Pad, GamepadMapperTest,
    ::testing::Values(
        Case{"DeadZoneThenPress", {stick(0.49f, 0, ""), stick(0.5f, 0, "press D"), stick(0.9f, 0, "")}},
        Case{"HysteresisHoldsUntilWellBack",
             {stick(0, -0.6f, "press W"), stick(0, -0.4f, ""), stick(0, -0.36f, ""), stick(0, -0.34f, "release W"),
              stick(0, -0.45f, ""), stick(0, -0.5f, "press W")}},
        Case{"Diagonals",
             {stick(0.4f, -0.4f, "press W, press D"), stick(-0.6f, 0.6f, "release D, press A, release W, press S"),
              stick(0, 0, "release A, release S")}},
        Case{"TurningNeedsMoreThanTheEdge",
             {stick(0.91f, 0, "press D"), stick(0.91f, -0.42f, ""), stick(0.82f, -0.57f, "press W"),
              stick(0.91f, -0.42f, ""), stick(1, 0, "release W"), stick(-1, 0, "release D, press A")}},
        Case{"DpadWalksAndSharesKeysWithTheStick",
             {press(M::DPAD_RIGHT, "press D"), stick(0.8f, 0, ""), lift(M::DPAD_RIGHT, ""), stick(0, 0, "release D"),
              press(M::DPAD_UP, "press W"), press(M::DPAD_LEFT, "press A"), lift(M::DPAD_UP, "release W")}},
        Case{"TriggersClickAtTheAimWithHysteresis",
             {axis(M::RIGHT_TRIGGER, 0.4f, ""), axis(M::RIGHT_TRIGGER, 0.6f, "left down 80,24"),
              axis(M::RIGHT_TRIGGER, 0.35f, ""), axis(M::RIGHT_TRIGGER, 0.2f, "left up 80,24"),
              axis(M::LEFT_TRIGGER, 1, "right down 80,24"), axis(M::LEFT_TRIGGER, 0, "right up 80,24")}},
        Case{"ShouldersClickToo",
             {press(M::RIGHT_SHOULDER, "press 4, left down 80,24"), axis(M::RIGHT_TRIGGER, 1, ""),
              lift(M::RIGHT_SHOULDER, "release 4"), axis(M::RIGHT_TRIGGER, 0, "left up 80,24"),
              press(M::LEFT_SHOULDER, "right down 80,24"), lift(M::LEFT_SHOULDER, "right up 80,24")}},
        Case{"ButtonsAreTheTitleAndMenuKeys",
             {press(M::FACE_SOUTH, "press P"), press(M::FACE_WEST, "press 1"), press(M::FACE_NORTH, "press 2"),
              press(M::FACE_EAST, "press 3"), press(M::START, "press F10"), press(M::BACK, "press Q"),
              press(M::BACK, ""), lift(M::FACE_SOUTH, "release P"), lift(M::START, "release F10")}},
        Case{"AimMovesFromTheCentreAndStopsAtTheEdge",
             {axis(M::RIGHT_X, 1, ""), frames(1, "move 82,24"),
              frames(39, movesRight(84, 158, 24) + ", move 159.875,24"), frames(1, ""),
              axis(M::RIGHT_TRIGGER, 1, "left down 159.875,24")}},
        Case{"AimDiagonalIsNoFasterThanStraight",
             {axis(M::RIGHT_X, 1, ""), axis(M::RIGHT_Y, -1, ""), frames(1, "move 81.375,23.25")}},
        Case{"AimDeadZoneAndSlowCreep",
             {axis(M::RIGHT_X, 0.19f, ""), frames(5, ""), axis(M::RIGHT_X, 0.28f, ""), frames(3, ""),
              frames(1, "move 80.125,24")}},
        Case{"AimCarriesOnFromTheMouse",
             {mouseAt(10.5f, 7), axis(M::RIGHT_Y, 1, ""), frames(1, "move 10.5,8"),
              axis(M::LEFT_TRIGGER, 1, "right down 10.5,8")}},
        Case{"UnplugReleasesEverythingItHeld",
             {stick(0.6f, 0.6f, "press D, press S"), axis(M::RIGHT_TRIGGER, 1, "left down 80,24"),
              press(M::START, "press F10"), press(M::DPAD_DOWN, ""),
              unplug(0, "release S, release F10, left up 80,24, release D"), unplug(0, ""),
              stick(0.6f, 0.6f, "press D, press S")}},
        Case{"TwoPadsLetGoOnlyWhenBothHave",
             {stick(0.8f, 0, "press D", 1), stick(0.8f, 0, "", 2), axis(M::RIGHT_TRIGGER, 1, "left down 80,24", 2),
              unplug(1, ""), unplug(2, "left up 80,24, release D")}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ink::platform
