// Any bytes as an input script: the reader never crashes, a refusal names a line, and what it
// accepts reads back the same after being written out again (what recording relies on).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ink/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ink::InputScript s = ink::parseInputScript(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!s.ok()) {
    if (s.errorLine < 1 || s.error.empty() || !s.actions.empty()) std::abort();
    for (char c : s.error)  // what the script said is echoed escaped, never raw
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
    return 0;
  }
  std::string text;
  int last = 0;
  for (const ink::InputAction& a : s.actions) {
    if (a.frame < last) std::abort();  // non-decreasing frames
    last = a.frame;
    text += ink::formatInputAction(a) + "\n";
  }
  ink::InputScript again = ink::parseInputScript(text);
  if (!again.ok() || again.actions.size() != s.actions.size()) std::abort();
  for (std::size_t i = 0; i < s.actions.size(); ++i) {
    const ink::InputAction &a = s.actions[i], &b = again.actions[i];
    bool hasButton = a.kind == ink::InputAction::MOUSE_PRESS || a.kind == ink::InputAction::MOUSE_RELEASE;
    if (a.frame != b.frame || a.kind != b.kind || a.key != b.key || a.position != b.position ||
        (hasButton && a.button != b.button))
      std::abort();
  }
  return 0;
}
