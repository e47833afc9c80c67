#include "GamepadMapper.h"

#include <algorithm>
#include <cmath>

namespace ink::platform {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kAimStep = 0.125f;  // pointer positions are sent in eighths of a cell

// The stick's directions held in each walking sector, counter-clockwise from right.
// clang-format off
const std::vector<ink::Pad::Button> kSectorControls[8] = {
    {Pad::STICK_RIGHT}, {Pad::STICK_UP, Pad::STICK_RIGHT}, {Pad::STICK_UP}, {Pad::STICK_UP, Pad::STICK_LEFT},
    {Pad::STICK_LEFT}, {Pad::STICK_LEFT, Pad::STICK_DOWN}, {Pad::STICK_DOWN}, {Pad::STICK_DOWN, Pad::STICK_RIGHT},
};
// clang-format on

float angularDistance(float a, float b) {
  float d = std::fabs(a - b);
  return std::min(d, 360.0f - d);
}

}  // namespace

void GamepadMapper::setView(int columns, int rows) {
  columns_ = std::max(0, columns);
  rows_ = std::max(0, rows);
  if (!pointerKnown_) {
    pointer_ = Vector(columns_ / 2.0f, rows_ / 2.0f);
    aimX_ = pointer_.getX();
    aimY_ = pointer_.getY();
  }
}

void GamepadMapper::pointerAt(Vector cell) {
  pointerKnown_ = true;
  if (cell == pointer_) return;  // where the pad itself put it: keep the exact aim
  pointer_ = cell;
  aimX_ = cell.getX();
  aimY_ = cell.getY();
}

void GamepadMapper::emit(Output what, bool down, std::vector<RawInput>& out) const {
  out.push_back(RawInput::ofPad(down ? RawInput::PAD_DOWN : RawInput::PAD_UP, what));
}

void GamepadMapper::hold(Pad& pad, Output what, bool down, std::vector<RawInput>& out) {
  int& holders = holders_[what];
  if (down) {
    pad.held.push_back(what);
    if (holders++ == 0) emit(what, true, out);
    return;
  }
  auto it = std::find(pad.held.begin(), pad.held.end(), what);
  if (it == pad.held.end()) return;  // not this pad's to let go
  pad.held.erase(it);
  if (--holders == 0) emit(what, false, out);
}

void GamepadMapper::updateWalk(Pad& pad, std::vector<RawInput>& out) {
  const float x = pad.axes[LEFT_X], y = pad.axes[LEFT_Y];
  const float travel = std::min(1.0f, std::hypot(x, y));
  int sector = -1;
  if (travel >= (pad.walkSector < 0 ? kWalkPress : kWalkRelease)) {
    float angle = std::atan2(-y, x) * 180.0f / kPi;  // up is positive here, as on a compass rose
    if (angle < 0) angle += 360.0f;
    sector = static_cast<int>(std::lround(angle / 45.0f)) % 8;
    // Near the edge between two directions the one already held wins.
    if (pad.walkSector >= 0 && angularDistance(angle, pad.walkSector * 45.0f) <= 22.5f + kTurnSlack)
      sector = pad.walkSector;
  }
  if (sector == pad.walkSector) return;
  const std::vector<ink::Pad::Button> none;
  const auto& before = pad.walkSector < 0 ? none : kSectorControls[pad.walkSector];
  const auto& after = sector < 0 ? none : kSectorControls[sector];
  pad.walkSector = sector;
  for (ink::Pad::Button b : before)
    if (std::find(after.begin(), after.end(), b) == after.end()) hold(pad, b, false, out);
  for (ink::Pad::Button b : after)
    if (std::find(before.begin(), before.end(), b) == before.end()) hold(pad, b, true, out);
}

void GamepadMapper::updateTrigger(Pad& pad, int side, std::vector<RawInput>& out) {
  const float pull = pad.axes[side == 0 ? LEFT_TRIGGER : RIGHT_TRIGGER];
  const bool pressed = pull >= (pad.triggers[side] ? kTriggerRelease : kTriggerPress);
  if (pressed == pad.triggers[side]) return;
  pad.triggers[side] = pressed;
  hold(pad, side == 0 ? ink::Pad::LEFT_TRIGGER : ink::Pad::RIGHT_TRIGGER, pressed, out);
}

void GamepadMapper::axis(int id, Axis which, float value, std::vector<RawInput>& out) {
  if (which < 0 || which >= AXIS_COUNT || std::isnan(value)) return;
  Pad& pad = pads_[id];
  pad.axes[which] = std::clamp(value, -1.0f, 1.0f);
  if (which == LEFT_X || which == LEFT_Y) updateWalk(pad, out);
  if (which == LEFT_TRIGGER) updateTrigger(pad, 0, out);
  if (which == RIGHT_TRIGGER) updateTrigger(pad, 1, out);
}

void GamepadMapper::button(int id, Button which, bool down, std::vector<RawInput>& out) {
  if (which < 0 || which >= BUTTON_COUNT) return;
  Pad& pad = pads_[id];
  if (pad.buttons[which] == down) return;
  pad.buttons[which] = down;
  // The buttons are numbered as the engine's pad controls are; what each does is the game's.
  hold(pad, static_cast<ink::Pad::Button>(which), down, out);
}

void GamepadMapper::frame(std::vector<RawInput>& out) {
  float dx = 0, dy = 0;
  for (const auto& [id, pad] : pads_) {
    const float x = pad.axes[RIGHT_X], y = pad.axes[RIGHT_Y];
    const float length = std::hypot(x, y), travel = std::min(1.0f, length);
    if (travel <= kAimDeadZone) continue;
    // Squared past the dead zone: small tilts creep for fine aim, full tilt crosses the view fast.
    const float t = (travel - kAimDeadZone) / (1.0f - kAimDeadZone);
    const float speed = t * t / length;
    dx += x * speed * kAimColumnsPerFrame * aimSpeed_;
    dy += y * speed * kAimRowsPerFrame * aimSpeed_;
  }
  if (dx == 0 && dy == 0) return;
  auto snap = [](float v) { return std::round(v / kAimStep) * kAimStep; };
  const float maxX = columns_ > 0 ? columns_ - kAimStep : 1e9f, maxY = rows_ > 0 ? rows_ - kAimStep : 1e9f;
  // Kept exact between frames, so a slow creep adds up; sent rounded, so recordings read cleanly.
  aimX_ = std::clamp(aimX_ + dx, 0.0f, maxX);
  aimY_ = std::clamp(aimY_ + dy, 0.0f, maxY);
  Vector next(snap(aimX_), snap(aimY_));
  pointerKnown_ = true;
  if (next == pointer_) return;
  pointer_ = next;
  RawInput move;
  move.kind = RawInput::MOUSE_MOVE;
  move.position = pointer_;
  out.push_back(move);
}

void GamepadMapper::release(int id, std::vector<RawInput>& out) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  Pad& pad = it->second;
  while (!pad.held.empty()) hold(pad, pad.held.back(), false, out);
  pads_.erase(it);
}

void GamepadMapper::releaseAll(std::vector<RawInput>& out) {
  while (!pads_.empty()) release(pads_.begin()->first, out);
}

}  // namespace ink::platform
