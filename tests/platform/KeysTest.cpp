// Physical keys to engine keys: checked against SDL's own names for the keys, so an off-by-one
// in a range (SDL puts 0 after 9, on the main row and on the keypad) shows up.
#include <gtest/gtest.h>

#include <SDL.h>

#include <map>
#include <set>
#include <string>

#include "SdlKeys.h"

namespace ink::platform {
namespace {

// SDL's name for a key, in the words of input scripts.
std::string scriptName(const std::string& sdl) {
  // clang-format off
  static const std::map<std::string, std::string> named = {
      {"Return", "RETURN"},     {"Escape", "ESCAPE"},    {"Backspace", "BACKSPACE"}, {"Tab", "TAB"},
      {"Space", "SPACE"},       {"-", "MINUS"},          {"=", "EQUALS"},            {"[", "LBRACKET"},
      {"]", "RBRACKET"},        {"\\", "BACKSLASH"},     {";", "SEMICOLON"},         {"'", "APOSTROPHE"},
      {"`", "GRAVE"},           {",", "COMMA"},          {".", "PERIOD"},            {"/", "SLASH"},
      {"Pause", "PAUSE"},       {"Insert", "INSERT"},    {"Home", "HOME"},           {"PageUp", "PAGEUP"},
      {"Delete", "DELETE"},     {"End", "END"},          {"PageDown", "PAGEDOWN"},   {"Right", "RIGHT"},
      {"Left", "LEFT"},         {"Down", "DOWN"},        {"Up", "UP"},               {"Keypad Enter", "KP_ENTER"},
      {"Left Ctrl", "LCTRL"},   {"Left Shift", "LSHIFT"}, {"Left Alt", "LALT"},      {"Right Ctrl", "RCTRL"},
      {"Right Shift", "RSHIFT"}, {"Right Alt", "RALT"},
  };
  // clang-format on
  if (auto it = named.find(sdl); it != named.end()) return it->second;
  if (sdl.rfind("Keypad ", 0) == 0) return "KP" + sdl.substr(7);
  return sdl;  // letters, digits, F1..F12 are spelt the same
}

TEST(Keys, EveryMappedScancodeIsTheKeyOfTheSameName) {
  std::set<int> reached;
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
    Keyboard::Key key = keyFromScancode(static_cast<SDL_Scancode>(sc));
    if (key == Keyboard::UNDEFINED_KEY) continue;
    SCOPED_TRACE(SDL_GetScancodeName(static_cast<SDL_Scancode>(sc)));
    EXPECT_EQ(std::string(Keyboard::keyName(key)), scriptName(SDL_GetScancodeName(static_cast<SDL_Scancode>(sc))));
    EXPECT_TRUE(reached.insert(key).second) << "two scancodes give " << Keyboard::keyName(key);
  }
  // Every key the engine names can be typed.
  for (int k = 0; k < Keyboard::KEY_COUNT; ++k)
    EXPECT_TRUE(reached.count(k)) << Keyboard::keyName(static_cast<Keyboard::Key>(k)) << " has no scancode";
}

}  // namespace
}  // namespace ink::platform
