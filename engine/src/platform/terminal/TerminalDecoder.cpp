#include "TerminalDecoder.h"

#include <algorithm>
#include <array>

namespace ink::platform {
namespace {

using Keyboard::Key;

constexpr std::size_t kLongestSequence = 64;  // longer is garbage, not a key
constexpr std::size_t kLongestString = 4096;   // a terminal's string (DCS, OSC, APC): longer is dropped as it comes

// ESC P, ESC ], ESC X, ESC ^, ESC _: a string up to BEL or ESC \, answers (a pasted one too),
// never keys. Alt+shift with those letters is given up for it.
bool startsString(unsigned char next) { return next == 'P' || next == ']' || next == 'X' || next == '^' || next == '_'; }

// The key a character is typed with, by its place on a US keyboard (shifted or not).
Key keyOfCharacter(char32_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<Key>(Keyboard::A + (c - 'a'));
  if (c >= 'A' && c <= 'Z') return static_cast<Key>(Keyboard::A + (c - 'A'));
  if (c >= '1' && c <= '9') return static_cast<Key>(Keyboard::NUM1 + (c - '1'));
  switch (c) {
    case '0':
    case ')': return Keyboard::NUM0;
    case '!': return Keyboard::NUM1;
    case '@': return Keyboard::NUM2;
    case '#': return Keyboard::NUM3;
    case '$': return Keyboard::NUM4;
    case '%': return Keyboard::NUM5;
    case '^': return Keyboard::NUM6;
    case '&': return Keyboard::NUM7;
    case '*': return Keyboard::NUM8;
    case '(': return Keyboard::NUM9;
    case ' ': return Keyboard::SPACE;
    case '-':
    case '_': return Keyboard::MINUS;
    case '=':
    case '+': return Keyboard::EQUALS;
    case ',':
    case '<': return Keyboard::COMMA;
    case '.':
    case '>': return Keyboard::PERIOD;
    case '/':
    case '?': return Keyboard::SLASH;
    case ';':
    case ':': return Keyboard::SEMICOLON;
    case '\'':
    case '"': return Keyboard::APOSTROPHE;
    case '[':
    case '{': return Keyboard::LEFTBRACKET;
    case ']':
    case '}': return Keyboard::RIGHTBRACKET;
    case '\\':
    case '|': return Keyboard::BACKSLASH;
    case '`':
    case '~': return Keyboard::GRAVE;
    case 13: return Keyboard::RETURN;
    case 9: return Keyboard::TAB;
    case 8:
    case 127: return Keyboard::BACKSPACE;
    case 27: return Keyboard::ESCAPE;
    default: return Keyboard::UNDEFINED_KEY;
  }
}

// The kitty protocol's own numbers for keys that have no character.
Key keyOfKittyCode(int code) {
  if (code >= 57399 && code <= 57408) return static_cast<Key>(Keyboard::KP0 + (code - 57399));
  switch (code) {
    case 57414: return Keyboard::KP_ENTER;
    // The keypad with Num Lock off: its keys by where they are.
    case 57417: return Keyboard::KP4;
    case 57418: return Keyboard::KP6;
    case 57419: return Keyboard::KP8;
    case 57420: return Keyboard::KP2;
    case 57421: return Keyboard::KP9;
    case 57422: return Keyboard::KP3;
    case 57423: return Keyboard::KP7;
    case 57424: return Keyboard::KP1;
    case 57425: return Keyboard::KP0;
    case 57427: return Keyboard::KP5;
    case 57362: return Keyboard::PAUSE;
    case 57441: return Keyboard::LEFTSHIFT;
    case 57442: return Keyboard::LEFTCONTROL;
    case 57443: return Keyboard::LEFTALT;
    case 57447: return Keyboard::RIGHTSHIFT;
    case 57448: return Keyboard::RIGHTCONTROL;
    case 57449: return Keyboard::RIGHTALT;
    default: return code >= 0 && code < 128 ? keyOfCharacter(static_cast<char32_t>(code)) : Keyboard::UNDEFINED_KEY;
  }
}

// The number in `CSI n ~`.
Key keyOfTilde(int n) {
  switch (n) {
    case 1:
    case 7: return Keyboard::HOME;
    case 2: return Keyboard::INSERT;
    case 3: return Keyboard::DELETE_KEY;
    case 4:
    case 8: return Keyboard::END;
    case 5: return Keyboard::PAGEUP;
    case 6: return Keyboard::PAGEDOWN;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return static_cast<Key>(Keyboard::F1 + (n - 11));
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return static_cast<Key>(Keyboard::F6 + (n - 17));
    case 23: return Keyboard::F11;
    case 24: return Keyboard::F12;
    default: return Keyboard::UNDEFINED_KEY;
  }
}

// The final letter of a cursor or function key sequence (CSI or SS3).
Key keyOfLetter(char c) {
  switch (c) {
    case 'A': return Keyboard::UPARROW;
    case 'B': return Keyboard::DOWNARROW;
    case 'C': return Keyboard::RIGHTARROW;
    case 'D': return Keyboard::LEFTARROW;
    case 'H': return Keyboard::HOME;
    case 'F': return Keyboard::END;
    case 'E': return Keyboard::KP5;  // the keypad's middle key without Num Lock
    case 'P': return Keyboard::F1;
    case 'Q': return Keyboard::F2;
    case 'R': return Keyboard::F3;
    case 'S': return Keyboard::F4;
    case 'Z': return Keyboard::TAB;  // shift+tab
    default: return Keyboard::UNDEFINED_KEY;
  }
}

// Parameters: fields split by ';', each split into sub-fields by ':'; -1 where one is empty.
struct Params {
  static constexpr int kFields = 8, kSubs = 4;
  std::array<std::array<int, kSubs>, kFields> v{};
  int count = 0;
  int get(int field, int sub, int fallback) const {
    if (field >= count) return fallback;
    int x = v[field][sub];
    return x < 0 ? fallback : x;
  }
};

Params parseParams(std::string_view s) {
  Params p;
  for (auto& f : p.v) f.fill(-1);
  if (s.empty()) return p;
  int field = 0, sub = 0;
  p.count = 1;
  for (char c : s) {
    if (c == ';') {
      if (++field >= Params::kFields) break;
      p.count = field + 1;
      sub = 0;
    } else if (c == ':') {
      ++sub;
    } else if (c >= '0' && c <= '9' && sub < Params::kSubs) {
      int& x = p.v[field][sub];
      x = x < 0 ? c - '0' : x < 10000000 ? x * 10 + (c - '0') : x;  // huge numbers stop growing
    }
  }
  return p;
}

TerminalEvent keyEvent(Key key, int modifiers, bool typed, TerminalEvent::Action action = TerminalEvent::PRESS) {
  TerminalEvent e;
  e.kind = TerminalEvent::KEY;
  e.key = key;
  e.modifiers = modifiers;
  e.typed = typed;
  e.action = action;
  return e;
}

// Kitty's modifier field is 1 + the bits, its event type 1 press, 2 repeat, 3 release.
void addKey(std::vector<TerminalEvent>& out, Key key, const Params& p, int modField) {
  if (key == Keyboard::UNDEFINED_KEY) return;
  const int mods = std::max(0, p.get(modField, 0, 1) - 1) & 0xF;
  const int type = p.get(modField, 1, 1);
  auto action = type == 2 ? TerminalEvent::REPEAT : type == 3 ? TerminalEvent::RELEASE : TerminalEvent::PRESS;
  out.push_back(keyEvent(key, mods, false, action));
}

void addMouse(std::vector<TerminalEvent>& out, int code, int column, int row, bool release) {
  if (code & 64) return;  // the wheel, and buttons beyond it: not used
  TerminalEvent e;
  e.kind = TerminalEvent::MOUSE;
  e.column = column;
  e.row = row;
  const int b = code & 3;
  e.button = b == 0 ? Mouse::LEFT : b == 1 ? Mouse::MIDDLE : b == 2 ? Mouse::RIGHT : Mouse::UNDEFINED_MOUSE_BUTTON;
  if (code & 32) e.action = TerminalEvent::MOVE;
  else e.action = release || b == 3 ? TerminalEvent::RELEASE : TerminalEvent::PRESS;
  out.push_back(e);
}

// The length of the UTF-8 character a lead byte starts; 0 for a byte that cannot start one.
std::size_t utf8Length(unsigned char c) {
  return c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
}

}  // namespace

void TerminalDecoder::feed(std::string_view bytes, std::vector<TerminalEvent>& out) {
  buffer_.append(bytes);
  decode(false, out);
}

void TerminalDecoder::flush(std::vector<TerminalEvent>& out) {
  decode(true, out);
  // What still waits is the start of a sequence that never ended (a paste or a link cut it):
  // its bytes were never typed as keys, so none of them become one.
  buffer_.clear();
}

void TerminalDecoder::decode(bool final, std::vector<TerminalEvent>& out) {
  std::size_t at = 0;
  while (at < buffer_.size()) {
    std::size_t used = decodeOne(std::string_view(buffer_).substr(at), final, out);
    if (used == 0) break;
    at += used;
  }
  buffer_.erase(0, at);
}

std::size_t TerminalDecoder::decodeOne(std::string_view d, bool final, std::vector<TerminalEvent>& out) {
  const auto c = static_cast<unsigned char>(d[0]);
  if (c == 0x1B) {
    if (d.size() < 2) {
      if (!final) return 0;
      out.push_back(keyEvent(Keyboard::ESCAPE, 0, true));
      return 1;
    }
    const auto next = static_cast<unsigned char>(d[1]);
    if (next == '[' || next == 'O') return next == '[' ? decodeCsi(d, out) : decodeSs3(d, out);
    if (startsString(next)) return skipString(d);
    if (next >= 0x20 && next < 0x7F) {  // alt + a character
      Key k = keyOfCharacter(next);
      if (k != Keyboard::UNDEFINED_KEY) out.push_back(keyEvent(k, kModAlt, true));
      return 2;
    }
    out.push_back(keyEvent(Keyboard::ESCAPE, 0, true));
    return 1;
  }
  if (c < 0x20) {
    switch (c) {
      case 13:
      case 10: out.push_back(keyEvent(Keyboard::RETURN, 0, true)); break;
      case 9: out.push_back(keyEvent(Keyboard::TAB, 0, true)); break;
      case 8: out.push_back(keyEvent(Keyboard::BACKSPACE, 0, true)); break;
      case 0: out.push_back(keyEvent(Keyboard::SPACE, kModCtrl, true)); break;
      case 0x1C: out.push_back(keyEvent(Keyboard::BACKSLASH, kModCtrl, true)); break;
      case 0x1D: out.push_back(keyEvent(Keyboard::RIGHTBRACKET, kModCtrl, true)); break;
      case 0x1E: out.push_back(keyEvent(Keyboard::NUM6, kModCtrl, true)); break;
      case 0x1F: out.push_back(keyEvent(Keyboard::MINUS, kModCtrl, true)); break;
      default: out.push_back(keyEvent(static_cast<Key>(Keyboard::A + (c - 1)), kModCtrl, true)); break;
    }
    return 1;
  }
  if (c < 0x80) {
    Key k = keyOfCharacter(c);
    if (k != Keyboard::UNDEFINED_KEY) out.push_back(keyEvent(k, c >= 'A' && c <= 'Z' ? kModShift : 0, true));
    return 1;
  }
  // A character beyond ASCII (another layout's letter): no key of ours. Skipped whole.
  const std::size_t n = utf8Length(c);
  if (n == 0) return 1;
  if (d.size() < n) return final ? d.size() : 0;
  for (std::size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(d[i]) >> 6) != 0x2) return i;  // broken: drop what was read
  return n;
}

std::size_t TerminalDecoder::skipString(std::string_view d) {
  for (std::size_t i = 2; i < d.size(); ++i) {
    if (d[i] == '\a') return i + 1;
    if (d[i] == 0x1B) {
      if (i + 1 >= d.size()) return 0;       // ESC \ perhaps: wait
      return d[i + 1] == '\\' ? i + 2 : i;  // any other ESC begins something new
    }
  }
  return d.size() >= kLongestString ? d.size() : 0;
}

std::size_t TerminalDecoder::decodeSs3(std::string_view d, std::vector<TerminalEvent>& out) {
  // ESC O, a modifier digit or two (some terminals), a final letter.
  std::size_t i = 2;
  while (i < d.size() && i < 4 && d[i] >= '0' && d[i] <= '9') ++i;
  if (i >= d.size()) return 0;  // more to come (or, when final, not a sequence)
  const char f = d[i];
  if (f < 0x40 || f > 0x7E) return 2;  // not a sequence after all: ESC O is dropped
  Key k = Keyboard::UNDEFINED_KEY;
  if (f >= 'p' && f <= 'y') k = static_cast<Key>(Keyboard::KP0 + (f - 'p'));  // the application keypad
  else if (f == 'M') k = Keyboard::KP_ENTER;
  else k = keyOfLetter(f);
  if (k != Keyboard::UNDEFINED_KEY) out.push_back(keyEvent(k, 0, false));
  return i + 1;
}

std::size_t TerminalDecoder::decodeCsi(std::string_view d, std::vector<TerminalEvent>& out) {
  // Only so far is looked at, so a sequence reads the same however the reads cut it.
  const std::size_t limit = std::min(d.size(), kLongestSequence);
  std::size_t i = 2;
  char marker = 0;
  if (i < limit && (d[i] == '<' || d[i] == '=' || d[i] == '>' || d[i] == '?')) marker = d[i++];
  const std::size_t paramStart = i;
  while (i < limit && d[i] >= 0x30 && d[i] <= 0x3F) ++i;
  const std::size_t paramEnd = i;
  while (i < limit && d[i] >= 0x20 && d[i] <= 0x2F) ++i;  // intermediates: none of ours has any
  const bool intermediates = i != paramEnd;
  if (i >= limit) {
    if (limit == kLongestSequence) return limit;  // endless: dropped
    return 0;                                     // more to come (or, when final, not a sequence)
  }
  const auto f = static_cast<unsigned char>(d[i]);
  if (f < 0x40 || f > 0x7E) return i;  // a byte that cannot be there: drop what came before it
  const std::size_t end = i + 1;
  const Params p = parseParams(d.substr(paramStart, paramEnd - paramStart));
  if (intermediates) return end;

  if (marker == '<' && (f == 'M' || f == 'm')) {  // SGR mouse: button;column;row, M press/motion, m release
    const int b = p.get(0, 0, 0), x = p.get(1, 0, 0), y = p.get(2, 0, 0);
    if (p.count >= 3 && b <= 255 && x >= 1 && y >= 1 && x <= 65535 && y <= 65535)
      addMouse(out, b, x - 1, y - 1, f == 'm');
    return end;
  }
  if (marker == '?' && f == 'u') {  // the kitty protocol answers with its flags
    TerminalEvent e;
    e.kind = TerminalEvent::KEYBOARD_FLAGS;
    e.flags = p.get(0, 0, 0);
    out.push_back(e);
    return end;
  }
  if (marker == '?' && f == 'c') {  // device attributes: the end of our queries' answers
    TerminalEvent e;
    e.kind = TerminalEvent::DEVICE_ATTRIBUTES;
    out.push_back(e);
    return end;
  }
  if (marker) return end;

  if (f == 'M' && paramStart == paramEnd) {  // X10 mouse: three bytes, each 32 + its value
    if (d.size() < end + 3) return 0;
    const int b = static_cast<unsigned char>(d[end]) - 32, x = static_cast<unsigned char>(d[end + 1]) - 33,
              y = static_cast<unsigned char>(d[end + 2]) - 33;
    if (b >= 0 && x >= 0 && y >= 0) addMouse(out, b, x, y, false);
    return end + 3;
  }
  if (f == '[' && paramStart == paramEnd) {  // the Linux console's F1..F5: ESC [ [ A..E
    if (d.size() < end + 1) return 0;
    const char c = d[end];
    if (c >= 'A' && c <= 'E') out.push_back(keyEvent(static_cast<Key>(Keyboard::F1 + (c - 'A')), 0, false));
    return end + 1;
  }
  switch (f) {
    case 'u': {  // kitty: code[:shifted[:base layout]] ; modifiers[:event type] ; text
      const int base = p.get(0, 2, -1);
      addKey(out, keyOfKittyCode(base >= 0 ? base : p.get(0, 0, -1)), p, 1);
      break;
    }
    case '~':
      if (p.get(0, 0, 0) == 27) addKey(out, keyOfKittyCode(p.get(2, 0, -1)), p, 1);  // xterm's modifyOtherKeys
      else addKey(out, keyOfTilde(p.get(0, 0, 0)), p, 1);
      break;
    case 'I': out.push_back(TerminalEvent{TerminalEvent::FOCUS_IN}); break;
    case 'n':  // the answer to the status query: "all is well"
      if (p.get(0, 0, -1) == 0 && p.count == 1) out.push_back(TerminalEvent{TerminalEvent::STATUS_OK});
      break;
    case 'O': out.push_back(TerminalEvent{TerminalEvent::FOCUS_OUT}); break;
    default: addKey(out, keyOfLetter(static_cast<char>(f)), p, 1); break;
  }
  return end;
}

}  // namespace ink::platform
