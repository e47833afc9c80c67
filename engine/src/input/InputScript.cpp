/*
 * Turns a text script of timed key and mouse input into a list of actions, and one action back
 * into a line of such text. readInputScript loads the file and passes its text to
 * parseInputScript, which splits each line into words and checks the frame, the device, then what
 * that device needs. The first bad line ends the parse, and the result then carries an error and
 * no actions.
 */
#include "ink/InputScript.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/FileReader.h"
#include "base/FloatText.h"
#include "base/TextLines.h"
#include "ink/EchoText.h"

namespace ink {
namespace {

// Stopping at 16 words is enough: the longest valid line has 6, so a line cut here still fails the
// exact counts checked later. The views point into the given line, whose text must outlive them.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size() && out.size() < 16) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

bool parseCoordinate(std::string_view s, float& out) {
  // Empty text must be refused here: strtof would consume nothing, the end check below would still
  // pass, and the result would be 0.
  if (s.empty() || s.size() > 32) return false;
  std::string text(s);
  char* end = nullptr;
  float v = std::strtof(text.c_str(), &end);
  // The whole word must be used, so 12x fails. The words inf and nan parse but are not finite, and
  // 1e6 itself is still accepted.
  if (end != text.c_str() + text.size() || !std::isfinite(v) || std::fabs(v) > 1e6f) return false;
  out = v;
  return true;
}

}  // namespace

InputScript parseInputScript(std::string_view text) {
  InputScript script;
  TextLines lines(withoutByteOrderMark(text));
  int lastFrame = 0;
  auto fail = [&](std::string why) {
    // A failed script must not keep the actions read before the bad line.
    script.actions.clear();
    script.errorLine = lines.number();
    script.error = std::move(why);
    return script;
  };
  std::string_view line;
  while (lines.next(line)) {
    auto w = words(withoutComment(line));
    if (w.empty()) continue;
    InputAction a;
    auto [p, ec] = std::from_chars(w[0].data(), w[0].data() + w[0].size(), a.frame);
    // from_chars stops at the first character it cannot use, so 12x leaves p short of the end; a
    // number too large sets ec, and -1 parses but is negative.
    if (ec != std::errc() || p != w[0].data() + w[0].size() || a.frame < 0)
      return fail(quoteText(w[0]) + " is not a frame number");
    // Equal frames pass, so several actions can share a frame, kept in script order.
    if (a.frame < lastFrame)
      return fail("frame " + std::to_string(a.frame) + " comes after frame " + std::to_string(lastFrame));
    lastFrame = a.frame;
    if (w.size() < 2) return fail("expected 'key' or 'mouse' after the frame");
    if (w[1] == "key") {
      if (w.size() != 4) return fail("expected '<frame> key press|release <KEY>'");
      if (w[2] == "press") a.kind = InputAction::KEY_PRESS;
      else if (w[2] == "release") a.kind = InputAction::KEY_RELEASE;
      else return fail(quoteText(w[2]) + " is neither press nor release");
      a.key = Keyboard::keyFromName(w[3]);
      if (a.key == Keyboard::UNDEFINED_KEY) return fail("unknown key " + quoteText(w[3]));
    } else if (w[1] == "mouse") {
      if (w.size() < 3) return fail("expected 'move', 'press' or 'release' after 'mouse'");
      // Index of the column word: 3 in '5 mouse move 10 4', but 4 in '5 mouse press left 10 4',
      // where the button comes first.
      std::size_t at = 3;
      if (w[2] == "move") {
        a.kind = InputAction::MOUSE_MOVE;
        if (w.size() != 5) return fail("expected '<frame> mouse move <col> <row>'");
      } else if (w[2] == "press" || w[2] == "release") {
        a.kind = w[2] == "press" ? InputAction::MOUSE_PRESS : InputAction::MOUSE_RELEASE;
        if (w.size() != 6) return fail("expected '<frame> mouse press|release left|right <col> <row>'");
        if (w[3] == "left") a.button = Mouse::LEFT;
        else if (w[3] == "right") a.button = Mouse::RIGHT;
        else if (w[3] == "middle") a.button = Mouse::MIDDLE;
        else return fail("unknown mouse button " + quoteText(w[3]));
        at = 4;
      } else {
        return fail("unknown mouse action " + quoteText(w[2]));
      }
      float x = 0, y = 0;
      if (!parseCoordinate(w[at], x) || !parseCoordinate(w[at + 1], y))
        return fail("bad mouse position " + quoteText(w[at]) + " " + quoteText(w[at + 1]));
      a.position = Vector(x, y);
    } else {
      return fail("unknown input " + quoteText(w[1]) + " (expected key or mouse)");
    }
    script.actions.push_back(a);
  }
  return script;
}

InputScript readInputScript(const std::string& path) {
  std::string text, why;
  if (!readBoundedFile(path, kMaxInputScriptBytes, text, why)) {
    InputScript script;
    script.error = "cannot read the input script '" + printableText(path) + "': " + why;
    return script;
  }
  InputScript script = parseInputScript(text);
  // The parser knows only the line number, so the path is put in front here.
  if (!script.ok())
    script.error = "input script " + printableText(path) + ":" + std::to_string(script.errorLine) + ": " + script.error;
  return script;
}

std::string formatInputAction(const InputAction& a) {
  char buf[160];
  auto button = [&] { return a.button == Mouse::RIGHT ? "right" : a.button == Mouse::MIDDLE ? "middle" : "left"; };
  switch (a.kind) {
    case InputAction::KEY_PRESS:
    case InputAction::KEY_RELEASE:
      std::snprintf(buf, sizeof buf, "%d key %s %s", a.frame, a.kind == InputAction::KEY_PRESS ? "press" : "release",
                    std::string(Keyboard::keyName(a.key)).c_str());
      break;
    case InputAction::MOUSE_MOVE:
      std::snprintf(buf, sizeof buf, "%d mouse move %s %s", a.frame, shortestFloatText(a.position.getX()).c_str(),
                    shortestFloatText(a.position.getY()).c_str());
      break;
    // Both mouse button kinds end here, and a button that is neither right nor middle is written
    // as left.
    default:
      std::snprintf(buf, sizeof buf, "%d mouse %s %s %s %s", a.frame,
                    a.kind == InputAction::MOUSE_PRESS ? "press" : "release", button(),
                    shortestFloatText(a.position.getX()).c_str(), shortestFloatText(a.position.getY()).c_str());
      break;
  }
  return buf;
}

}  // namespace ink
