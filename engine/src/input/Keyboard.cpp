#include "ink/Keyboard.h"

#include <array>
#include <string>

namespace ink::Keyboard {
namespace {

// A key the letters, digits and F keys do not cover: its name in input scripts, and what a
// player reads where the display cannot say what the keyboard prints (a terminal, a browser
// page): the signs as signs, the rest in words, as the window's keyboard names them.
struct Name {
  Key key;
  std::string_view name, label;
};

// clang-format off
constexpr std::array<Name, 34> kSpecial{{
    {SPACE, "SPACE", "Space"},               {RETURN, "RETURN", "Return"},         {ESCAPE, "ESCAPE", "Escape"},
    {TAB, "TAB", "Tab"},                     {BACKSPACE, "BACKSPACE", "Backspace"}, {LEFTARROW, "LEFT", "Left"},
    {RIGHTARROW, "RIGHT", "Right"},          {UPARROW, "UP", "Up"},                {DOWNARROW, "DOWN", "Down"},
    {INSERT, "INSERT", "Insert"},            {DELETE_KEY, "DELETE", "Delete"},     {HOME, "HOME", "Home"},
    {END, "END", "End"},                     {PAGEUP, "PAGEUP", "PageUp"},         {PAGEDOWN, "PAGEDOWN", "PageDown"},
    {MINUS, "MINUS", "-"},                   {EQUALS, "EQUALS", "="},              {COMMA, "COMMA", ","},
    {PERIOD, "PERIOD", "."},                 {SLASH, "SLASH", "/"},                {LEFTSHIFT, "LSHIFT", "Left Shift"},
    {RIGHTSHIFT, "RSHIFT", "Right Shift"},   {LEFTCONTROL, "LCTRL", "Left Ctrl"},  {RIGHTCONTROL, "RCTRL", "Right Ctrl"},
    {KP_ENTER, "KP_ENTER", "Keypad Enter"},  {SEMICOLON, "SEMICOLON", ";"},        {APOSTROPHE, "APOSTROPHE", "'"},
    {LEFTBRACKET, "LBRACKET", "["},          {RIGHTBRACKET, "RBRACKET", "]"},      {BACKSLASH, "BACKSLASH", "\\"},
    {GRAVE, "GRAVE", "`"},                   {LEFTALT, "LALT", "Left Alt"},        {RIGHTALT, "RALT", "Right Alt"},
    {PAUSE, "PAUSE", "Pause"},
}};
// clang-format on

const std::array<std::string, KEY_COUNT>& names() {
  static const std::array<std::string, KEY_COUNT> table = [] {
    std::array<std::string, KEY_COUNT> t;
    for (int i = 0; i < 12; ++i) t[F1 + i] = "F" + std::to_string(i + 1);
    for (int i = 0; i < 26; ++i) t[A + i] = std::string(1, static_cast<char>('A' + i));
    for (int i = 0; i < 9; ++i) t[NUM1 + i] = std::string(1, static_cast<char>('1' + i));
    t[NUM0] = "0";
    for (int i = 0; i < 10; ++i) t[KP0 + i] = "KP" + std::to_string(i);
    for (const auto& s : kSpecial) t[s.key] = std::string(s.name);
    return t;
  }();
  return table;
}

}  // namespace

std::string keyLabel(Key key) {
  if (key >= KP0 && key <= KP9) return "Keypad " + std::to_string(key - KP0);
  for (const auto& s : kSpecial)
    if (s.key == key) return std::string(s.label);
  return std::string(keyName(key));  // letters, digits and F keys read as they are named
}

std::string_view keyName(Key key) {
  if (key < 0 || key >= KEY_COUNT) return "UNDEFINED";
  return names()[key];
}

Key keyFromName(std::string_view name) {
  const auto& t = names();
  for (int i = 0; i < KEY_COUNT; ++i)
    if (!t[i].empty() && t[i] == name) return static_cast<Key>(i);
  return UNDEFINED_KEY;
}

}  // namespace ink::Keyboard
