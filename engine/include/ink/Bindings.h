#pragma once
// The binding table: the game declares its actions (what each gives the game: a key, a click at
// the aim, or a push of the aim) with their default keys, pad controls and mouse buttons; the
// engine turns the player's physical input into those keys and clicks before anything is
// delivered or recorded, so a recording made with any bindings replays with the defaults.
#include <string>
#include <string_view>
#include <vector>

#include "ink/Backend.h"
#include "ink/EventMouse.h"
#include "ink/Keyboard.h"
#include "ink/Vector.h"

namespace ink {

// What an action gives the game.
struct ActionOutput {
  enum Kind { KEY, CLICK, AIM };
  Kind kind = KEY;
  Keyboard::Key key = Keyboard::UNDEFINED_KEY;           // KEY: the key the game hears
  Mouse::Button button = Mouse::UNDEFINED_MOUSE_BUTTON;  // CLICK: clicked where the aim is
  int aimX = 0, aimY = 0;                                // AIM: the way it pushes the aim (-1..1)

  static ActionOutput ofKey(Keyboard::Key k) { return {KEY, k, Mouse::UNDEFINED_MOUSE_BUTTON, 0, 0}; }
  static ActionOutput ofClick(Mouse::Button b) { return {CLICK, Keyboard::UNDEFINED_KEY, b, 0, 0}; }
  static ActionOutput ofAim(int x, int y) { return {AIM, Keyboard::UNDEFINED_KEY, Mouse::UNDEFINED_MOUSE_BUTTON, x, y}; }
};

// One thing the player can do, as the game declares it.
struct Action {
  std::string name;   // "walk_up": its setting is bind_walk_up
  std::string label;  // as shown: "Walk up"
  std::string group;  // the screen it belongs to ("play", "title"); keys clash only within one
  ActionOutput output;
  std::vector<Keyboard::Key> keys;     // default keys
  std::vector<Pad::Button> pads;       // pad controls (not remapped)
  std::vector<Mouse::Button> buttons;  // default mouse buttons
};

// A named set of keys for some actions (the others keep theirs).
struct BindingPreset {
  std::string name;
  std::vector<std::pair<std::string, std::vector<Keyboard::Key>>> keys;  // action name -> keys
  bool mouse = true;                                                     // false: mouse buttons unbound
};

class Bindings {
 public:
  static Bindings& getInstance();

  // The game's actions, every binding back to its default; an empty list turns translation off.
  void declare(std::vector<Action> actions);
  const std::vector<Action>& actions() const { return actions_; }
  int find(std::string_view name) const;  // index of an action, -1 if none
  void resetToDefaults();
  // Reads bind_<action>, mouse_swap and pad_aim_speed from the configuration; bad values are
  // reported there and the defaults kept.
  void loadConfig();
  // The setting lines that say the current bindings (key and value), for the configuration file.
  std::vector<std::pair<std::string, std::string>> settings() const;

  const std::vector<Keyboard::Key>& keysOf(int action) const { return keys_.at(action); }
  const std::vector<Mouse::Button>& buttonsOf(int action) const { return buttons_.at(action); }
  // The other action of the same group already bound to `key`, or -1.
  int clashOf(int action, Keyboard::Key key) const;
  // `key` becomes the action's first key; an action of its group that had it is given the old
  // first key in exchange (a swap), or loses it when `swap` is false.
  void bindKey(int action, Keyboard::Key key, bool swap = true);
  void applyPreset(const BindingPreset& preset);
  void setMouseSwapped(bool swapped) { mouseSwapped_ = swapped; }
  bool mouseSwapped() const { return mouseSwapped_; }
  void setAimSpeed(int percent) { aimSpeed_ = percent; }  // the aim keys' speed, 100 = normal
  int aimSpeed() const { return aimSpeed_; }
  // Only actions of this group (and of none) are live: the title's keys are not the run's.
  void setActiveGroup(std::string group) { group_ = std::move(group); }
  // While the game is paused (a menu open, or the plain pause) keys pass as they are, and the
  // pad's d-pad, stick and face buttons give the arrows, Return and Escape.
  void setMenuMode(bool on);
  bool menuMode() const { return menu_; }

  // One physical change in, the game's input out. Unbound keys that no live action gives pass as
  // they are; a key a live action gives is the game's and means nothing unbound.
  void translate(const RawInput& in, std::vector<RawInput>& out);
  // Once a frame after the input: held aim keys push the aim, and a kept aim follows the hero.
  void endOfInput(std::vector<RawInput>& out);
  bool mouseSeen() const { return mouseSeen_; }  // a real pointer moved or clicked this run
  void forgetInput();                            // nothing held, no aim kept (a new run)

 private:
  Bindings() = default;
  void press(int action, bool down, std::vector<RawInput>& out);
  void hold(const RawInput& what, bool down, std::vector<RawInput>& out);
  bool live(int action) const;
  void anchorAim();

  std::vector<Action> actions_;
  std::vector<std::vector<Keyboard::Key>> keys_;
  std::vector<std::vector<Mouse::Button>> buttons_;
  bool mouseSwapped_ = false;
  int aimSpeed_ = 100;
  std::string group_;
  bool menu_ = false;

  // What physical controls hold: each held physical control remembers the outputs it gave, so
  // a release lets go of exactly those, whatever was rebound meanwhile.
  struct Held {
    int source;                // key code, 1000 + mouse button, 2000 + pad control
    std::vector<int> actions;  // the actions it pressed
    Keyboard::Key menuKey;     // or the menu key a pad control gave
  };
  std::vector<Held> held_;
  std::vector<std::pair<RawInput, int>> holders_;  // an output and how many controls hold it
  int aimHeld_[4] = {0, 0, 0, 0};                  // left, right, up, down
  Vector pointer_;                                 // where the game's pointer is
  bool aimKept_ = false;                           // the aim keys moved it: it rides with the hero
  Vector aimOffset_;                               // from the hero, view cells
  bool mouseSeen_ = false;
};

// A pad control's name as the configuration and the tests write it ("START", "STICK_UP").
std::string_view padButtonName(Pad::Button b);

inline Bindings& bindings() { return Bindings::getInstance(); }

}  // namespace ink
