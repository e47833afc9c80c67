/*
 * Turns a browser key code such as "KeyA" into the engine's Key value. Lettered and numbered
 * families are computed as an offset from their first key, after a length and range check; the
 * rest need an exact, case-sensitive match in a table.
 */
#include "WebKeys.h"

namespace ink::web {

Keyboard::Key keyFromCode(std::string_view code) {
  using namespace Keyboard;
  // "KeyA".."KeyZ", "Digit0".."Digit9", "Numpad0".."Numpad9", "F1".."F12".
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return static_cast<Key>(A + (code[3] - 'A'));
  // NUM0 is chosen by name, so only NUM1 to NUM9 must be consecutive in Key: "Digit3" gives NUM1 +
  // 2.
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
    return code[5] == '0' ? NUM0 : static_cast<Key>(NUM1 + (code[5] - '1'));
  if (code.size() == 7 && code.substr(0, 6) == "Numpad" && code[6] >= '0' && code[6] <= '9')
    return static_cast<Key>(KP0 + (code[6] - '0'));
  if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F' && code[1] >= '1' && code[1] <= '9') {
    int n = code[1] - '0';
    // "F12" starts as 1 and becomes 1 * 10 + 2 = 12, so F1 + 11. A non-digit third character gives
    // 0, which the range check below rejects, as it does 13 from "F13".
    if (code.size() == 3) n = code[2] >= '0' && code[2] <= '9' ? n * 10 + (code[2] - '0') : 0;
    if (n >= 1 && n <= 12) return static_cast<Key>(F1 + n - 1);
  }
  // clang-format off
  static const struct {
    std::string_view code;
    Key key;
  } named[] = {
      {"Space", SPACE}, {"Enter", RETURN}, {"NumpadEnter", KP_ENTER}, {"Escape", ESCAPE}, {"Tab", TAB},
      {"Backspace", BACKSPACE}, {"ArrowLeft", LEFTARROW}, {"ArrowRight", RIGHTARROW}, {"ArrowUp", UPARROW},
      {"ArrowDown", DOWNARROW}, {"Insert", INSERT}, {"Delete", DELETE_KEY}, {"Home", HOME}, {"End", END},
      {"PageUp", PAGEUP}, {"PageDown", PAGEDOWN}, {"Minus", MINUS}, {"Equal", EQUALS}, {"Comma", COMMA},
      {"Period", PERIOD}, {"Slash", SLASH}, {"Semicolon", SEMICOLON}, {"Quote", APOSTROPHE},
      {"BracketLeft", LEFTBRACKET}, {"BracketRight", RIGHTBRACKET}, {"Backslash", BACKSLASH},
      {"Backquote", GRAVE}, {"ShiftLeft", LEFTSHIFT}, {"ShiftRight", RIGHTSHIFT}, {"ControlLeft", LEFTCONTROL},
      {"ControlRight", RIGHTCONTROL}, {"AltLeft", LEFTALT}, {"AltRight", RIGHTALT}, {"Pause", PAUSE},
  };
  // clang-format on
  for (const auto& n : named)
    if (n.code == code) return n.key;
  // Rejected family codes also end here, after the table finds no match.
  return UNDEFINED_KEY;
}

}  // namespace ink::web
