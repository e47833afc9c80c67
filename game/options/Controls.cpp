/*
 * Fills the engine's binding table with the game's actions and supplies the alternative key sets.
 * declareControls gives each action a fixed output (a key, a click or an aim direction) apart from
 * the inputs that trigger it, and a preset replaces only inputs. Presets find their actions by
 * name, so a name changed in one function has to change in the other.
 */
#include "options/Controls.h"

namespace stinkbane {
namespace {

using ink::ActionOutput;
using K = ink::Keyboard::Key;
namespace Keys = ink::Keyboard;
namespace Pad = ink::Pad;

// Pad controls and mouse buttons may be left out, as the aim actions do, which leaves those with
// keys alone.
ink::Action action(const char* name, const char* label, const char* group, ActionOutput out, std::vector<K> keys,
                   std::vector<Pad::Button> pads = {}, std::vector<ink::Mouse::Button> buttons = {}) {
  return ink::Action{name, label, group, out, std::move(keys), std::move(pads), std::move(buttons)};
}

}  // namespace

void declareControls() {
  const auto key = ActionOutput::ofKey;
  // Rows grow downward, so aiming up is (0, -1).
  const auto aim = ActionOutput::ofAim;
  // The key inside key() is what the game hears, and the list after it is what the player presses.
  // Under the arrow preset the Up arrow therefore still produces W. Inputs may repeat across
  // groups (Q is both give_up and quit, the right shoulder both attack and hero_rogue), but within
  // one group the defaults don't overlap.
  ink::bindings().declare({
      action("walk_up", "Walk up", kPlayGroup, key(Keys::W), {Keys::W}, {Pad::DPAD_UP, Pad::STICK_UP}),
      action("walk_left", "Walk left", kPlayGroup, key(Keys::A), {Keys::A}, {Pad::DPAD_LEFT, Pad::STICK_LEFT}),
      action("walk_down", "Walk down", kPlayGroup, key(Keys::S), {Keys::S}, {Pad::DPAD_DOWN, Pad::STICK_DOWN}),
      action("walk_right", "Walk right", kPlayGroup, key(Keys::D), {Keys::D}, {Pad::DPAD_RIGHT, Pad::STICK_RIGHT}),
      // The heroes attack with a left click and use their ability with a right one, at the aim.
      action("attack", "Attack", kPlayGroup, ActionOutput::ofClick(ink::Mouse::LEFT), {Keys::SPACE},
             {Pad::RIGHT_TRIGGER, Pad::RIGHT_SHOULDER}, {ink::Mouse::LEFT}),
      action("ability", "Ability", kPlayGroup, ActionOutput::ofClick(ink::Mouse::RIGHT), {Keys::E, Keys::RIGHTSHIFT},
             {Pad::LEFT_TRIGGER, Pad::LEFT_SHOULDER}, {ink::Mouse::RIGHT}),
      action("aim_up", "Aim up", kPlayGroup, aim(0, -1), {Keys::UPARROW}),
      action("aim_left", "Aim left", kPlayGroup, aim(-1, 0), {Keys::LEFTARROW}),
      action("aim_down", "Aim down", kPlayGroup, aim(0, 1), {Keys::DOWNARROW}),
      action("aim_right", "Aim right", kPlayGroup, aim(1, 0), {Keys::RIGHTARROW}),
      action("give_up", "Give up at once", kPlayGroup, key(Keys::Q), {Keys::Q}, {Pad::BACK}),
      action("menu", "Menu", kPlayGroup, key(Keys::ESCAPE), {Keys::ESCAPE}, {Pad::START}),
      action("pause", "Pause", "", key(Keys::F10), {Keys::F10}),
      action("hero_plain", "Plain hero", kTitleGroup, key(Keys::P), {Keys::P}, {Pad::SOUTH}),
      action("hero_wizard", "Wizard", kTitleGroup, key(Keys::NUM1), {Keys::NUM1}, {Pad::WEST}),
      action("hero_cleric", "Cleric", kTitleGroup, key(Keys::NUM2), {Keys::NUM2}, {Pad::NORTH}),
      action("hero_warrior", "Warrior", kTitleGroup, key(Keys::NUM3), {Keys::NUM3}, {Pad::EAST}),
      action("hero_rogue", "Rogue", kTitleGroup, key(Keys::NUM4), {Keys::NUM4}, {Pad::RIGHT_SHOULDER}),
      action("options", "Options", kTitleGroup, key(Keys::O), {Keys::O}, {Pad::START}),
      action("quit", "Quit", kTitleGroup, key(Keys::Q), {Keys::Q}, {Pad::BACK}),
  });
}

const std::vector<ink::BindingPreset>& controlPresets() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The options screen remembers a preset by its index here. The arrow set moves aiming to
  // W A S D because the arrows, which aim by default, now walk.
  static const std::vector<ink::BindingPreset> presets = {
      {"WASD + mouse", {}, true},
      {"Arrow keys + mouse",
       {{"walk_up", {Keys::UPARROW}},
        {"walk_left", {Keys::LEFTARROW}},
        {"walk_down", {Keys::DOWNARROW}},
        {"walk_right", {Keys::RIGHTARROW}},
        {"attack", {Keys::RIGHTCONTROL}},
        {"ability", {Keys::RIGHTSHIFT}},
        {"aim_up", {Keys::W}},
        {"aim_left", {Keys::A}},
        {"aim_down", {Keys::S}},
        {"aim_right", {Keys::D}}},
       true},
      // The mouse in the left hand, walking with the right.
      {"IJKL for the left hand",
       {{"walk_up", {Keys::I}},
        {"walk_left", {Keys::J}},
        {"walk_down", {Keys::K}},
        {"walk_right", {Keys::L}},
        {"attack", {Keys::SPACE}},
        {"ability", {Keys::U, Keys::RIGHTSHIFT}},
        {"give_up", {Keys::BACKSPACE}}},
       true},
      {"Keyboard only", {}, false},
  };
  return presets;
}

}  // namespace stinkbane
