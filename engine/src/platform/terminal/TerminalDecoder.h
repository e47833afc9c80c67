#pragma once
// Turns the bytes a terminal sends into keys, mouse input and answers to our queries: plain
// bytes, the common escape sequences of xterm, rxvt, the Linux console and tmux, xterm's SGR
// and X10 mouse reports, and the kitty keyboard protocol (which says press, repeat or release).
// Plain C++, so it is tested and fuzzed on its own. A sequence split across reads waits for
// its end, and one that never ends is dropped, never taken as typed; bytes that make no sense
// are dropped too. Ours rather than libtermkey, which reads
// neither the kitty protocol's repeats and releases (what makes keys exact) nor its
// base-layout keys (what makes W A S D work on any layout).
#include <string>
#include <string_view>
#include <vector>

#include "ink/EventMouse.h"
#include "ink/Keyboard.h"

namespace ink::platform {

// One decoded input.
struct TerminalEvent {
  enum Kind { KEY, MOUSE, FOCUS_IN, FOCUS_OUT, KEYBOARD_FLAGS, DEVICE_ATTRIBUTES, STATUS_OK };
  enum Action { PRESS, REPEAT, RELEASE, MOVE };
  Kind kind = KEY;
  Action action = PRESS;
  Keyboard::Key key = Keyboard::UNDEFINED_KEY;
  int modifiers = 0;   // shift 1, alt 2, ctrl 4, super 8
  bool typed = false;  // plain bytes: the terminal cannot say when the key is let go
  Mouse::Button button = Mouse::UNDEFINED_MOUSE_BUTTON;
  int column = 0, row = 0;  // the pointer's terminal cell, from 0
  int flags = 0;            // KEYBOARD_FLAGS: the kitty enhancements now in force
  friend bool operator==(const TerminalEvent&, const TerminalEvent&) = default;
};

class TerminalDecoder {
 public:
  static constexpr int kModShift = 1, kModAlt = 2, kModCtrl = 4, kModSuper = 8;

  // Decodes what it can of the bytes so far; an unfinished sequence is kept for the next feed.
  void feed(std::string_view bytes, std::vector<TerminalEvent>& out);
  // True while an unfinished sequence waits for more bytes.
  bool pending() const { return !buffer_.empty(); }
  // No more bytes came in time: a lone ESC is the Escape key; an unfinished sequence is dropped.
  void flush(std::vector<TerminalEvent>& out);

 private:
  // Decodes one input at the front of `data`; the bytes it used, or 0 when it needs more.
  std::size_t decodeOne(std::string_view data, bool final, std::vector<TerminalEvent>& out);
  std::size_t decodeCsi(std::string_view data, std::vector<TerminalEvent>& out);
  std::size_t decodeSs3(std::string_view data, std::vector<TerminalEvent>& out);
  std::size_t skipString(std::string_view data);  // a string sequence up to its end, or 0 to wait
  void decode(bool final, std::vector<TerminalEvent>& out);

  std::string buffer_;
};

}  // namespace ink::platform
