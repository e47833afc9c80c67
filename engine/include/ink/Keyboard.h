#pragma once
// Engine key codes. Keys are named by their place on a US keyboard (scancodes), so WASD and the
// digit row work on every layout.
#include <string>
#include <string_view>

namespace ink::Keyboard {

// clang-format off
enum Key {
  UNDEFINED_KEY = -1,
  SPACE = 0, RETURN, ESCAPE, TAB, BACKSPACE, LEFTARROW, RIGHTARROW, UPARROW, DOWNARROW,
  INSERT, DELETE_KEY, HOME, END, PAGEUP, PAGEDOWN, MINUS, EQUALS, COMMA, PERIOD, SLASH,
  LEFTSHIFT, RIGHTSHIFT, LEFTCONTROL, RIGHTCONTROL,
  F1 = 24, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  A = 36, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  NUM1 = 62, NUM2, NUM3, NUM4, NUM5, NUM6, NUM7, NUM8, NUM9, NUM0,
  KP0 = 72, KP1, KP2, KP3, KP4, KP5, KP6, KP7, KP8, KP9, KP_ENTER,
  SEMICOLON, APOSTROPHE, LEFTBRACKET, RIGHTBRACKET, BACKSLASH, GRAVE, LEFTALT, RIGHTALT, PAUSE,
  KEY_COUNT
};
// clang-format on

// The name used in input scripts ("A", "5", "KP3", "F10", "SPACE", ...).
std::string_view keyName(Key key);

// The key as a player reads it, on a display that cannot ask the keyboard's layout (";",
// "Space", "Left Shift", "Keypad 3"); a key that is no key reads "UNDEFINED".
std::string keyLabel(Key key);

// The key of a script name; UNDEFINED_KEY if there is none.
Key keyFromName(std::string_view name);

}  // namespace ink::Keyboard
