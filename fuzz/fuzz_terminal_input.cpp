// Any bytes from a terminal: the decoder never crashes, every event it makes is in range, the
// bytes decode the same however the reads cut them, and a flush leaves nothing waiting and
// makes no key of an unfinished sequence (only a lone ESC at the end is the Escape key).
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "TerminalDecoder.h"

using ink::platform::TerminalDecoder;
using ink::platform::TerminalEvent;

namespace {

void checkRange(const std::vector<TerminalEvent>& events) {
  for (const TerminalEvent& e : events) {
    if (e.key < ink::Keyboard::UNDEFINED_KEY || e.key >= ink::Keyboard::KEY_COUNT) std::abort();
    if (e.kind == TerminalEvent::KEY && e.key == ink::Keyboard::UNDEFINED_KEY) std::abort();
    if (e.kind == TerminalEvent::MOUSE && (e.column < 0 || e.row < 0 || e.column > 65535 || e.row > 65535))
      std::abort();
    if (e.button < ink::Mouse::UNDEFINED_MOUSE_BUTTON || e.button > ink::Mouse::MIDDLE) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks where the reads are cut; the rest is what the terminal sent.
  std::uint32_t cuts = data[0] * 2654435761u + 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  TerminalDecoder whole, pieces;
  std::vector<TerminalEvent> a, b;
  whole.feed(bytes, a);
  for (std::size_t at = 0; at < bytes.size();) {
    cuts = cuts * 1103515245u + 12345u;
    const std::size_t n = std::min<std::size_t>(bytes.size() - at, 1 + (cuts >> 16) % 9);
    pieces.feed(bytes.substr(at, n), b);
    at += n;
  }
  if (a != b) std::abort();
  checkRange(a);
  const std::size_t before = a.size();
  whole.flush(a);
  if (whole.pending()) std::abort();
  if (a.size() > before + 1) std::abort();
  if (a.size() == before + 1 &&
      (a.back().kind != TerminalEvent::KEY || a.back().key != ink::Keyboard::ESCAPE || a.back().modifiers != 0 ||
       bytes.back() != '\x1b'))
    std::abort();
  checkRange(a);
  return 0;
}
