/*
 * Turns one SDL event into at most one new entry at the end of the caller's list: the switch fills
 * in a single record, and an event of no use here returns before the push at the end. Keys go
 * through keyFromScancode, pointer positions through the caller's toCell. The list is also the
 * only memory between calls, since a move looks at its last entry.
 */
#include "SdlInput.h"

#include "SdlKeys.h"

namespace ink::platform {

void translateInput(const SDL_Event& event, const PointerToCell& toCell, std::vector<RawInput>& out) {
  RawInput in;
  switch (event.type) {
    case SDL_QUIT: in.kind = RawInput::QUIT; break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) in.kind = RawInput::FOCUS_LOST;
      else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN)
        in.kind = RawInput::SCREEN_HIDDEN;
      else return;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event.key.repeat != 0) return;  // auto-repeat is not a press
      in.key = keyFromScancode(event.key.keysym.scancode);
      if (in.key == Keyboard::UNDEFINED_KEY) return;
      in.kind = event.type == SDL_KEYDOWN ? RawInput::KEY_DOWN : RawInput::KEY_UP;
      break;
    case SDL_MOUSEMOTION:
      in.kind = RawInput::MOUSE_MOVE;
      in.position = toCell(event.motion.x, event.motion.y);
      // Only where the pointer ended up matters for a frame: one move per poll.
      if (!out.empty() && out.back().kind == RawInput::MOUSE_MOVE) {
        // Only the very last entry is overwritten: a move, a press and another move stay three
        // entries, so the press keeps its place in the order.
        out.back().position = in.position;
        return;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      switch (event.button.button) {
        case SDL_BUTTON_LEFT: in.button = Mouse::LEFT; break;
        case SDL_BUTTON_RIGHT: in.button = Mouse::RIGHT; break;
        case SDL_BUTTON_MIDDLE: in.button = Mouse::MIDDLE; break;
        default: return;
      }
      in.kind = event.type == SDL_MOUSEBUTTONDOWN ? RawInput::BUTTON_DOWN : RawInput::BUTTON_UP;
      in.position = toCell(event.button.x, event.button.y);
      break;
    default: return;
  }
  out.push_back(in);
}

}  // namespace ink::platform
