#include "ink/Keyboard.h"

#include <array>
#include <string>

namespace ink::Keyboard {
namespace {

struct Name {
  Key key;
  std::string_view name;
};

// clang-format off
constexpr std::array<Name, 35> kSpecial{{
    {SPACE, "SPACE"},       {RETURN, "RETURN"},         {ESCAPE, "ESCAPE"},       {TAB, "TAB"},
    {BACKSPACE, "BACKSPACE"}, {LEFTARROW, "LEFT"},      {RIGHTARROW, "RIGHT"},    {UPARROW, "UP"},
    {DOWNARROW, "DOWN"},    {INSERT, "INSERT"},         {DELETE_KEY, "DELETE"},   {HOME, "HOME"},
    {END, "END"},           {PAGEUP, "PAGEUP"},         {PAGEDOWN, "PAGEDOWN"},   {MINUS, "MINUS"},
    {EQUALS, "EQUALS"},     {COMMA, "COMMA"},           {PERIOD, "PERIOD"},       {SLASH, "SLASH"},
    {LEFTSHIFT, "LSHIFT"},  {RIGHTSHIFT, "RSHIFT"},     {LEFTCONTROL, "LCTRL"},   {RIGHTCONTROL, "RCTRL"},
    {KP_ENTER, "KP_ENTER"}, {SEMICOLON, "SEMICOLON"},   {APOSTROPHE, "APOSTROPHE"}, {LEFTBRACKET, "LBRACKET"},
    {RIGHTBRACKET, "RBRACKET"}, {BACKSLASH, "BACKSLASH"}, {GRAVE, "GRAVE"},       {LEFTALT, "LALT"},
    {RIGHTALT, "RALT"},     {PAUSE, "PAUSE"},           {UNDEFINED_KEY, ""},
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
    for (const auto& s : kSpecial)
      if (s.key != UNDEFINED_KEY) t[s.key] = std::string(s.name);
    return t;
  }();
  return table;
}

// What a player reads where the display cannot say what the keyboard prints (a terminal, a
// browser page): the signs as signs, the rest in words, as the window's keyboard names them.
// clang-format off
constexpr std::array<Name, 35> kLabels{{
    {SPACE, "Space"},       {RETURN, "Return"},         {ESCAPE, "Escape"},       {TAB, "Tab"},
    {BACKSPACE, "Backspace"}, {LEFTARROW, "Left"},      {RIGHTARROW, "Right"},    {UPARROW, "Up"},
    {DOWNARROW, "Down"},    {INSERT, "Insert"},         {DELETE_KEY, "Delete"},   {HOME, "Home"},
    {END, "End"},           {PAGEUP, "PageUp"},         {PAGEDOWN, "PageDown"},   {MINUS, "-"},
    {EQUALS, "="},          {COMMA, ","},               {PERIOD, "."},            {SLASH, "/"},
    {LEFTSHIFT, "Left Shift"}, {RIGHTSHIFT, "Right Shift"}, {LEFTCONTROL, "Left Ctrl"}, {RIGHTCONTROL, "Right Ctrl"},
    {KP_ENTER, "Keypad Enter"}, {SEMICOLON, ";"},       {APOSTROPHE, "'"},        {LEFTBRACKET, "["},
    {RIGHTBRACKET, "]"},    {BACKSLASH, "\\"},          {GRAVE, "`"},             {LEFTALT, "Left Alt"},
    {RIGHTALT, "Right Alt"}, {PAUSE, "Pause"},          {UNDEFINED_KEY, ""},
}};
// clang-format on

}  // namespace

std::string keyLabel(Key key) {
  if (key >= KP0 && key <= KP9) return "Keypad " + std::to_string(key - KP0);
  for (const auto& l : kLabels)
    if (l.key == key && key != UNDEFINED_KEY) return std::string(l.name);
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
