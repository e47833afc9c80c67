/*
 * Turns the player's keys, mouse buttons and pad buttons into the keys and clicks the game's
 * actions give. The action table must be declared first; until then input passes through
 * untouched. Each raw input goes through translate, which finds the live actions bound to it and
 * remembers what the control gave, so that its release undoes exactly that. Below it, hold counts
 * how many controls keep the same output down, and endOfInput moves the aim that keys or a pad
 * steer.
 */
#include "ink/Bindings.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "ink/Config.h"
#include "ink/EchoText.h"
#include "ink/WorldManager.h"
#include "ink/utility.h"

namespace ink {
namespace {

// A held control is known by one number: a key by its own code, a mouse button from 1000 up, a pad
// button from 2000 up. The ranges must not overlap, or one control's release would let go of
// another's actions.
constexpr int kMouseSource = 1000, kPadSource = 2000;
constexpr float kAimStep = 0.125f;  // pointer positions go out in eighths of a cell, as the pad's do
// The aim keys' speed in view cells per frame: a cell is twice as tall as wide, so rows go at half.
constexpr float kAimColumnsPerFrame = 1.0f, kAimRowsPerFrame = 0.5f;
// Where a kept aim starts when no pointer was ever seen: a stride ahead of the hero.
const Vector kFirstAim(10, 0);

bool isKey(const RawInput& r) { return r.kind == RawInput::KEY_DOWN || r.kind == RawInput::KEY_UP; }

// The menu's keys on a pad: the d-pad and the left stick move, South chooses, East, Back and
// Start go back.
Keyboard::Key menuKeyOf(Pad::Button b) {
  switch (b) {
    case Pad::DPAD_UP:
    case Pad::STICK_UP: return Keyboard::UPARROW;
    case Pad::DPAD_DOWN:
    case Pad::STICK_DOWN: return Keyboard::DOWNARROW;
    case Pad::DPAD_LEFT:
    case Pad::STICK_LEFT: return Keyboard::LEFTARROW;
    case Pad::DPAD_RIGHT:
    case Pad::STICK_RIGHT: return Keyboard::RIGHTARROW;
    case Pad::SOUTH: return Keyboard::RETURN;
    case Pad::EAST:
    case Pad::BACK:
    case Pad::START: return Keyboard::ESCAPE;
    default: return Keyboard::UNDEFINED_KEY;
  }
}

// Where the hero stands in the view (the view follows it); the view's middle without one.
Vector heroInView() {
  // Both branches answer in view coordinates, the same ones pointer_ uses, so the two can be
  // subtracted in anchorAim.
  if (const Object* hero = world().getViewFollowing()) return worldToView(hero->getPosition());
  const Box view = world().getView();
  return Vector(view.getHorizontal() / 2.0f, view.getVertical() / 2.0f);
}

}  // namespace

std::string_view padButtonName(Pad::Button b) {
  // The button's value is the index, so the names must stand in the order of the Pad::Button
  // values.
  static constexpr std::string_view kNames[Pad::BUTTON_COUNT] = {
      "SOUTH",   "EAST",      "WEST",      "NORTH",        "BACK",          "START",
      "LEFT_SHOULDER", "RIGHT_SHOULDER", "DPAD_UP", "DPAD_DOWN", "DPAD_LEFT", "DPAD_RIGHT",
      "LEFT_TRIGGER",  "RIGHT_TRIGGER",  "STICK_UP", "STICK_DOWN", "STICK_LEFT", "STICK_RIGHT"};
  return b >= 0 && b < Pad::BUTTON_COUNT ? kNames[b] : "UNDEFINED";
}

Bindings& Bindings::getInstance() {
  static Bindings instance;
  return instance;
}

// The order matters: the reset sizes keys_ and buttons_ to the new table, which the other methods
// index alongside actions_. Held controls refer to actions by index, so they are forgotten with
// the old table.
void Bindings::declare(std::vector<Action> actions) {
  actions_ = std::move(actions);
  resetToDefaults();
  forgetInput();
}

// An exact match, the first one winning if a name occurs twice; -1 when there is none.
int Bindings::find(std::string_view name) const {
  for (std::size_t i = 0; i < actions_.size(); ++i)
    if (actions_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Held controls are left alone, so a key that is down during the reset still releases what it
// gave. Pad bindings need no copy: translate reads them straight from the actions.
void Bindings::resetToDefaults() {
  keys_.clear();
  buttons_.clear();
  for (const Action& a : actions_) {
    keys_.push_back(a.keys);
    buttons_.push_back(a.buttons);
  }
  mouseSwapped_ = false;
  aimSpeed_ = 100;
}

// Drops everything held without sending any release, so whoever receives the output must clear its
// own state too. The aim offset may stay, as anchorAim sets it anew before its next use.
void Bindings::forgetInput() {
  held_.clear();
  holders_.clear();
  std::fill(std::begin(aimHeld_), std::end(aimHeld_), 0);
  aimKept_ = mouseSeen_ = false;
  pointer_ = Vector();
  menu_ = false;
}

// Lays the configured keys over the present ones. An action the config does not set keeps its
// keys, and a single unknown word rejects that action's whole list while the others are still
// read.
void Bindings::loadConfig() {
  Config& cfg = config();
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    const std::string key = "bind_" + actions_[i].name;
    if (!cfg.isSet(key)) continue;
    std::stringstream words(cfg.getString(key));
    std::vector<Keyboard::Key> keys;
    bool ok = true;
    for (std::string word; words >> word;) {
      const Keyboard::Key k = Keyboard::keyFromName(word);
      if (k == Keyboard::UNDEFINED_KEY) {
        cfg.addProblem(key + ": " + quoteText(word) + " is not a key name (A, SPACE, UP, F5, ...); keeping " +
                       "the default");
        ok = false;
        break;
      }
      keys.push_back(k);
    }
    if (ok) keys_[i] = keys;  // an empty value leaves the action without a key
  }
  mouseSwapped_ = cfg.getBool("mouse_swap");
  aimSpeed_ = cfg.getInt("pad_aim_speed", 25, 400);
}

// Writes the form loadConfig reads: key names parted by spaces, so an action on A and SPACE gives
// "A SPACE", and one without keys an empty value.
std::vector<std::pair<std::string, std::string>> Bindings::settings() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    std::string value;
    for (Keyboard::Key k : keys_[i]) value += (value.empty() ? "" : " ") + std::string(Keyboard::keyName(k));
    out.emplace_back("bind_" + actions_[i].name, value);
  }
  out.emplace_back("mouse_swap", mouseSwapped_ ? "1" : "0");
  out.emplace_back("pad_aim_speed", std::to_string(aimSpeed_));
  return out;
}

// Compares only actions whose group is the same string, so two groups may share a key. Returns the
// first other holder or -1; an action index out of range throws.
int Bindings::clashOf(int action, Keyboard::Key key) const {
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    if (static_cast<int>(i) == action || actions_[i].group != actions_.at(action).group) continue;
    if (std::find(keys_[i].begin(), keys_[i].end(), key) != keys_[i].end()) return static_cast<int>(i);
  }
  return -1;
}

// Replaces the action's first key and keeps its further ones. Say jump has SPACE and W, and fire
// has F: binding F to jump with swap leaves jump with F and W, and fire with SPACE. Without swap,
// fire loses F and gets nothing back.
void Bindings::bindKey(int action, Keyboard::Key key, bool swap) {
  std::vector<Keyboard::Key>& mine = keys_.at(action);
  const Keyboard::Key old = mine.empty() ? Keyboard::UNDEFINED_KEY : mine.front();
  if (old == key) return;
  if (const int other = clashOf(action, key); other >= 0) {
    auto& theirs = keys_[other];
    auto at = std::find(theirs.begin(), theirs.end(), key);
    // A swap hands them my old key, unless they hold it already.
    if (swap && old != Keyboard::UNDEFINED_KEY && std::find(theirs.begin(), theirs.end(), old) == theirs.end())
      *at = old;
    else
      theirs.erase(at);
  }
  // Had the key been a further one of this action, it would now stand twice. With A and B bound,
  // choosing B removes the later B and then overwrites A, leaving B alone.
  mine.erase(std::remove(mine.begin(), mine.end(), key), mine.end());
  if (mine.empty()) mine.push_back(key);
  else mine.front() = key;
}

// Starts from the defaults, so actions the preset does not name get their default keys, and the
// mouse swap and aim speed are reset too. Names not in the table are skipped.
void Bindings::applyPreset(const BindingPreset& preset) {
  resetToDefaults();
  for (const auto& [name, keys] : preset.keys)
    if (const int i = find(name); i >= 0) keys_[i] = keys;
  if (!preset.mouse)
    for (auto& b : buttons_) b.clear();
}

// An action without a group works everywhere, and while no group is set every action does.
bool Bindings::live(int action) const {
  const std::string& g = actions_[action].group;
  return g.empty() || group_.empty() || g == group_;
}

// Only new presses look at this flag. A control held across the switch still releases what it
// gave, because releases go by held_.
void Bindings::setMenuMode(bool on) { menu_ = on; }

// Counts the controls behind one output. If two keys both give SPACE, the first press sends the
// key down, the second only raises the count to 2, and the key goes up when the last is released.
// The kind is part of the match, so callers pass the DOWN kind for releases as well.
void Bindings::hold(const RawInput& what, bool down, std::vector<RawInput>& out) {
  auto same = [&](const std::pair<RawInput, int>& h) {
    return h.first.kind == what.kind && h.first.key == what.key && h.first.button == what.button;
  };
  auto it = std::find_if(holders_.begin(), holders_.end(), same);
  if (down) {
    if (it == holders_.end()) {
      holders_.emplace_back(what, 1);
      RawInput r = what;
      r.kind = isKey(what) ? RawInput::KEY_DOWN : RawInput::BUTTON_DOWN;
      r.position = pointer_;
      out.push_back(r);
    } else {
      ++it->second;
    }
    return;
  }
  // Nothing holds this output any more, as after a loss of focus cleared the list; no second
  // release is sent.
  if (it == holders_.end()) return;
  if (--it->second > 0) return;
  holders_.erase(it);
  RawInput r = what;
  r.kind = isKey(what) ? RawInput::KEY_UP : RawInput::BUTTON_UP;
  r.position = pointer_;
  out.push_back(r);
}

void Bindings::anchorAim() {
  if (aimKept_) return;
  aimKept_ = true;
  // What is kept is the distance from the hero, not a place in the view, so the aim follows when
  // the hero moves.
  aimOffset_ = mouseSeen_ ? pointer_ - heroInView() : kFirstAim;
}

void Bindings::press(int action, bool down, std::vector<RawInput>& out) {
  const ActionOutput& o = actions_[action].output;
  switch (o.kind) {
    case ActionOutput::KEY: hold(RawInput::ofKey(RawInput::KEY_DOWN, o.key), down, out); break;
    case ActionOutput::CLICK:
      // A click with no pointer ever seen lands at the aim kept beside the hero, not in a corner.
      if (down && !mouseSeen_ && !aimKept_) {
        anchorAim();
        // Run before the press below, so the move goes out first and pointer_ already holds the
        // aim when the click takes its position.
        endOfInput(out);
      }
      hold(RawInput::ofMouse(RawInput::BUTTON_DOWN, o.button, pointer_), down, out);
      break;
    case ActionOutput::AIM: {
      // Slots are 0 left, 1 right, 2 up, 3 down; a sideways part wins over a vertical one. Each
      // slot counts its controls, so letting go of one of two keeps the aim moving.
      const int dir = o.aimX < 0 ? 0 : o.aimX > 0 ? 1 : o.aimY < 0 ? 2 : 3;
      aimHeld_[dir] = std::max(0, aimHeld_[dir] + (down ? 1 : -1));
      if (down) anchorAim();
      break;
    }
  }
}

void Bindings::translate(const RawInput& in, std::vector<RawInput>& out) {
  if (actions_.empty()) {
    out.push_back(in);
    return;
  }
  auto heldFrom = [&](int source) {
    return std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.source == source; });
  };
  // A control going down remembers what it gave; going up it lets go of exactly that.
  auto pressSource = [&](int source, std::vector<int> acts, Keyboard::Key menuKey) {
    if (heldFrom(source) != held_.end()) return;  // a repeat
    for (int a : acts) press(a, true, out);
    if (menuKey != Keyboard::UNDEFINED_KEY) hold(RawInput::ofKey(RawInput::KEY_DOWN, menuKey), true, out);
    held_.push_back(Held{source, std::move(acts), menuKey});
  };
  auto releaseSource = [&](int source) {
    auto it = heldFrom(source);
    if (it == held_.end()) return false;
    // Copied out first, because the erase ends the iterator's use and the actions are still
    // needed.
    Held h = *it;
    held_.erase(it);
    for (int a : h.actions) press(a, false, out);
    if (h.menuKey != Keyboard::UNDEFINED_KEY) hold(RawInput::ofKey(RawInput::KEY_DOWN, h.menuKey), false, out);
    return true;
  };

  switch (in.kind) {
    case RawInput::MOUSE_MOVE:
      mouseSeen_ = true;
      aimKept_ = false;  // the pointer is the player's again
      pointer_ = in.position;
      out.push_back(in);
      return;
    case RawInput::BUTTON_DOWN:
    case RawInput::BUTTON_UP: {
      mouseSeen_ = true;
      aimKept_ = false;
      pointer_ = in.position;
      const int source = kMouseSource + in.button;
      // Releases come before the menu check, so a button pressed in play and let go in a menu
      // still ends its action. One that gave nothing passes on raw.
      if (in.kind == RawInput::BUTTON_UP) {
        if (!releaseSource(source)) out.push_back(in);
        return;
      }
      if (menu_) {
        out.push_back(in);
        return;
      }
      Mouse::Button b = in.button;
      // The swap changes which bindings are looked up, not the raw button: with it on, a right
      // press finds the actions bound to LEFT.
      if (mouseSwapped_ && (b == Mouse::LEFT || b == Mouse::RIGHT)) b = b == Mouse::LEFT ? Mouse::RIGHT : Mouse::LEFT;
      std::vector<int> acts;
      bool given = false;  // a click some action gives is the game's: unbound, it does nothing
      for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!live(static_cast<int>(i))) continue;
        if (actions_[i].output.kind == ActionOutput::CLICK && actions_[i].output.button == in.button) given = true;
        if (std::count(buttons_[i].begin(), buttons_[i].end(), b)) acts.push_back(static_cast<int>(i));
      }
      if (!acts.empty()) pressSource(source, acts, Keyboard::UNDEFINED_KEY);
      else if (!given) out.push_back(in);
      return;
    }
    case RawInput::KEY_DOWN:
    case RawInput::KEY_UP: {
      const int source = in.key;
      if (in.kind == RawInput::KEY_UP) {
        if (!releaseSource(source)) out.push_back(in);
        return;
      }
      // Checked before the menu, so the repeats of a key held since play do not reach the menu as
      // fresh presses.
      if (heldFrom(source) != held_.end()) return;
      if (menu_) {
        out.push_back(in);
        return;
      }
      std::vector<int> acts;
      bool given = false;
      for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!live(static_cast<int>(i))) continue;
        const ActionOutput& o = actions_[i].output;
        // If jump gives SPACE but is bound to another key, SPACE itself must not reach the game
        // raw, or it would still jump.
        if (o.kind == ActionOutput::KEY && o.key == in.key) given = true;
        if (std::count(keys_[i].begin(), keys_[i].end(), in.key)) acts.push_back(static_cast<int>(i));
      }
      if (!acts.empty()) pressSource(source, acts, Keyboard::UNDEFINED_KEY);
      else if (!given) out.push_back(in);
      return;
    }
    case RawInput::PAD_DOWN:
    case RawInput::PAD_UP: {
      const int source = kPadSource + in.pad;
      if (in.kind == RawInput::PAD_UP) {
        // Unlike keys, an unmatched pad release is dropped, as the input manager does nothing with
        // raw pad input.
        releaseSource(source);
        return;
      }
      if (menu_) {
        if (Keyboard::Key k = menuKeyOf(in.pad); k != Keyboard::UNDEFINED_KEY) pressSource(source, {}, k);
        return;
      }
      std::vector<int> acts;
      for (std::size_t i = 0; i < actions_.size(); ++i)
        if (live(static_cast<int>(i)) && std::count(actions_[i].pads.begin(), actions_[i].pads.end(), in.pad))
          acts.push_back(static_cast<int>(i));
      if (!acts.empty()) pressSource(source, acts, Keyboard::UNDEFINED_KEY);
      return;
    }
    case RawInput::FOCUS_LOST:
    case RawInput::SCREEN_HIDDEN:
    case RawInput::RESUMED_AFTER_STOP:
      // The input manager lets go of every key and button; so does the table.
      held_.clear();
      holders_.clear();
      std::fill(std::begin(aimHeld_), std::end(aimHeld_), 0);
      out.push_back(in);
      return;
    case RawInput::QUIT: out.push_back(in); return;
  }
}

// Meant to run once a frame after the frame's inputs, since each call moves a steered aim one
// step.
void Bindings::endOfInput(std::vector<RawInput>& out) {
  if (!aimKept_) return;
  const float speed = aimSpeed_ / 100.0f;
  // Opposite directions held together cancel out to 0.
  const int dx = (aimHeld_[1] > 0) - (aimHeld_[0] > 0), dy = (aimHeld_[3] > 0) - (aimHeld_[2] > 0);
  const Box view = world().getView();
  const float columns = view.getHorizontal(), rows = view.getVertical();
  if (dx != 0 || dy != 0) {
    // In a view of 80 by 24 the offset stays within 39 columns and 11 rows of the hero.
    const float limitX = columns / 2.0f - 1, limitY = rows / 2.0f - 1;
    aimOffset_ = Vector(std::clamp(aimOffset_.getX() + dx * kAimColumnsPerFrame * speed, -limitX, limitX),
                        std::clamp(aimOffset_.getY() + dy * kAimRowsPerFrame * speed, -limitY, limitY));
  }
  // The kept aim rides with the hero, inside the view.
  const Vector at = heroInView() + aimOffset_;
  // Rounds to the nearest eighth: 10.3 becomes 10.25. The upper limit is one step short of the
  // edge, as 80 columns end at 79.875.
  auto snap = [](float v, float most) { return std::clamp(std::round(v / kAimStep) * kAimStep, 0.0f, most); };
  const Vector next(snap(at.getX(), columns - kAimStep), snap(at.getY(), rows - kAimStep));
  // An aim that has not moved sends nothing, which keeps needless moves out of events and
  // recordings.
  if (next == pointer_) return;
  pointer_ = next;
  out.push_back(RawInput::ofMouse(RawInput::MOUSE_MOVE, Mouse::UNDEFINED_MOUSE_BUTTON, next));
}

}  // namespace ink
