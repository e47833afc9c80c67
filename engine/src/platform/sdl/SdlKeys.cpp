/*
 * Maps a scancode by its offset within a run where SDL and the engine share an order, and by a
 * switch for the rest. The runs hold only while both enums keep their order without gaps; a key
 * put inside one would shift those after it, and the casts would hide it. SdlVideo::keyLabel
 * searches this mapping backwards and stops at the first scancode that fits, so each key should
 * have one scancode.
 */
#include "SdlKeys.h"

namespace ink::platform {

Keyboard::Key keyFromScancode(SDL_Scancode sc) {
  using namespace Keyboard;
  // SDL orders the letters A..Z, the main row 1..9 then 0, and F1..F12 as the engine does.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return static_cast<Key>(A + (sc - SDL_SCANCODE_A));
  // Zero comes last in this run: SDL_SCANCODE_0 is nine past SDL_SCANCODE_1 and gives NUM1 + 9.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) return static_cast<Key>(NUM1 + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return static_cast<Key>(F1 + (sc - SDL_SCANCODE_F1));
  // The keypad runs 1..9 then 0 in SDL, but 0..9 in the engine.
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return static_cast<Key>(KP1 + (sc - SDL_SCANCODE_KP_1));
  switch (sc) {
    // Left out of the run above, where it would land on KP1 + 9 instead of KP0.
    case SDL_SCANCODE_KP_0: return KP0;
    case SDL_SCANCODE_KP_ENTER: return KP_ENTER;
    case SDL_SCANCODE_SPACE: return SPACE;
    case SDL_SCANCODE_RETURN: return RETURN;
    case SDL_SCANCODE_ESCAPE: return ESCAPE;
    case SDL_SCANCODE_TAB: return TAB;
    case SDL_SCANCODE_BACKSPACE: return BACKSPACE;
    case SDL_SCANCODE_LEFT: return LEFTARROW;
    case SDL_SCANCODE_RIGHT: return RIGHTARROW;
    case SDL_SCANCODE_UP: return UPARROW;
    case SDL_SCANCODE_DOWN: return DOWNARROW;
    case SDL_SCANCODE_INSERT: return INSERT;
    case SDL_SCANCODE_DELETE: return DELETE_KEY;
    case SDL_SCANCODE_HOME: return HOME;
    case SDL_SCANCODE_END: return END;
    case SDL_SCANCODE_PAGEUP: return PAGEUP;
    case SDL_SCANCODE_PAGEDOWN: return PAGEDOWN;
    case SDL_SCANCODE_MINUS: return MINUS;
    case SDL_SCANCODE_EQUALS: return EQUALS;
    case SDL_SCANCODE_COMMA: return COMMA;
    case SDL_SCANCODE_PERIOD: return PERIOD;
    case SDL_SCANCODE_SLASH: return SLASH;
    case SDL_SCANCODE_SEMICOLON: return SEMICOLON;
    case SDL_SCANCODE_APOSTROPHE: return APOSTROPHE;
    case SDL_SCANCODE_LEFTBRACKET: return LEFTBRACKET;
    case SDL_SCANCODE_RIGHTBRACKET: return RIGHTBRACKET;
    case SDL_SCANCODE_BACKSLASH: return BACKSLASH;
    case SDL_SCANCODE_GRAVE: return GRAVE;
    case SDL_SCANCODE_LSHIFT: return LEFTSHIFT;
    case SDL_SCANCODE_RSHIFT: return RIGHTSHIFT;
    case SDL_SCANCODE_LCTRL: return LEFTCONTROL;
    case SDL_SCANCODE_RCTRL: return RIGHTCONTROL;
    case SDL_SCANCODE_LALT: return LEFTALT;
    case SDL_SCANCODE_RALT: return RIGHTALT;
    case SDL_SCANCODE_PAUSE: return PAUSE;
    // translateInput drops the press and the release of such a key alike.
    default: return UNDEFINED_KEY;
  }
}

}  // namespace ink::platform
