// The terminal's bytes to keys, mouse input and answers: a table of byte sequences as the
// common terminals send them, whole or split across reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TerminalDecoder.h"

namespace ink::platform {
namespace {

// One event in words: "press W", "typed press Q alt", "mouse press left 9 4", "focus out".
std::string describe(const TerminalEvent& e) {
  static const char* const actions[] = {"press", "repeat", "release", "move"};
  switch (e.kind) {
    case TerminalEvent::KEY: {
      std::string s =
          std::string(e.typed ? "typed " : "") + actions[e.action] + " " + std::string(Keyboard::keyName(e.key));
      if (e.modifiers & TerminalDecoder::kModShift) s += " shift";
      if (e.modifiers & TerminalDecoder::kModAlt) s += " alt";
      if (e.modifiers & TerminalDecoder::kModCtrl) s += " ctrl";
      return s;
    }
    case TerminalEvent::MOUSE: {
      static const char* const buttons[] = {"left", "right", "middle"};
      std::string s = std::string("mouse ") + actions[e.action];
      if (e.button != Mouse::UNDEFINED_MOUSE_BUTTON) s += std::string(" ") + buttons[e.button];
      return s + " " + std::to_string(e.column) + " " + std::to_string(e.row);
    }
    case TerminalEvent::FOCUS_IN: return "focus in";
    case TerminalEvent::FOCUS_OUT: return "focus out";
    case TerminalEvent::KEYBOARD_FLAGS: return "flags " + std::to_string(e.flags);
    case TerminalEvent::DEVICE_ATTRIBUTES: return "attributes";
    case TerminalEvent::STATUS_OK: return "status ok";
  }
  return "?";
}

struct Case {
  const char* name;
  std::vector<std::string> reads;  // what each read returned
  bool flush;                      // then no more bytes came in time
  std::vector<std::string> events;
};

std::vector<std::string> decodeAll(const Case& c) {
  TerminalDecoder d;
  std::vector<TerminalEvent> out;
  for (const std::string& r : c.reads) d.feed(r, out);
  if (c.flush) d.flush(out);
  std::vector<std::string> words;
  for (const TerminalEvent& e : out) words.push_back(describe(e));
  return words;
}

// clang-format off
const Case kCases[] = {
    // Typed bytes: letters by their key (shifted or not), digits, the controls a terminal sends.
    {"letters and digits", {"wA3"}, false, {"typed press W", "typed press A shift", "typed press 3"}},
    {"shifted punctuation is its key", {"!_?"}, false, {"typed press 1", "typed press MINUS", "typed press SLASH"}},
    {"return, tab, backspace, space", {"\r\t\x7f "}, false,
     {"typed press RETURN", "typed press TAB", "typed press BACKSPACE", "typed press SPACE"}},
    {"control letters", {"\x01\x17"}, false, {"typed press A ctrl", "typed press W ctrl"}},
    {"alt is ESC before the character", {"\x1bq"}, false, {"typed press Q alt"}},
    {"a lone ESC waits, then is Escape", {"\x1b"}, true, {"typed press ESCAPE"}},
    {"a lone ESC without the wait is nothing yet", {"\x1b"}, false, {}},
    {"ESC ESC", {"\x1b\x1b"}, true, {"typed press ESCAPE", "typed press ESCAPE"}},
    {"another layout's letter is no key", {"\xc3\xa9x"}, false, {"typed press X"}},

    // Cursor, editing and function keys in the encodings of xterm, rxvt, VT100 and the console.
    {"arrows, normal and application mode", {"\x1b[A\x1b[D\x1bOB\x1bOC"}, false,
     {"press UP", "press LEFT", "press DOWN", "press RIGHT"}},
    {"F1..F4, SS3", {"\x1bOP\x1bOQ\x1bOR\x1bOS"}, false, {"press F1", "press F2", "press F3", "press F4"}},
    {"F1..F5, rxvt", {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~"}, false,
     {"press F1", "press F2", "press F3", "press F4", "press F5"}},
    {"F6..F12", {"\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~"}, false,
     {"press F6", "press F7", "press F8", "press F9", "press F10", "press F11", "press F12"}},
    {"F1..F5, Linux console", {"\x1b[[A\x1b[[E"}, false, {"press F1", "press F5"}},
    {"modified keys keep their key", {"\x1b[1;5A\x1b[15;2~\x1b[1;2P"}, false, {"press UP ctrl", "press F5 shift", "press F1 shift"}},
    {"home, end, insert, delete, pages", {"\x1b[H\x1b[F\x1b[1~\x1b[4~\x1b[2~\x1b[3~\x1b[5~\x1b[6~"}, false,
     {"press HOME", "press END", "press HOME", "press END", "press INSERT", "press DELETE", "press PAGEUP", "press PAGEDOWN"}},
    {"the application keypad", {"\x1bOp\x1bOq\x1bOy\x1bOM"}, false, {"press KP0", "press KP1", "press KP9", "press KP_ENTER"}},
    {"xterm's modifyOtherKeys", {"\x1b[27;5;119~"}, false, {"press W ctrl"}},

    // The mouse: SGR reports (1-based cells) and the old X10 form (32 + value, bytes).
    {"SGR left press and release", {"\x1b[<0;10;5M\x1b[<0;10;5m"}, false, {"mouse press left 9 4", "mouse release left 9 4"}},
    {"SGR right press", {"\x1b[<2;1;1M"}, false, {"mouse press right 0 0"}},
    {"SGR motion, no button and dragging", {"\x1b[<35;20;8M\x1b[<32;21;8M"}, false, {"mouse move 19 7", "mouse move left 20 7"}},
    {"SGR with shift, the wheel ignored", {"\x1b[<4;3;3M\x1b[<64;3;3M\x1b[<65;3;3M"}, false, {"mouse press left 2 2"}},
    {"SGR far beyond 223 columns", {"\x1b[<0;300;100M"}, false, {"mouse press left 299 99"}},
    {"X10 press and release", {"\x1b[M !!\x1b[M#!!"}, false, {"mouse press left 0 0", "mouse release 0 0"}},

    // The kitty keyboard protocol: press (type 1 or none), repeat 2, release 3; base-layout keys.
    {"kitty press, repeat, release", {"\x1b[119u\x1b[119;1:2u\x1b[119;1:3u"}, false, {"press W", "repeat W", "release W"}},
    {"kitty shifted letter", {"\x1b[97:65;2u"}, false, {"press A shift"}},
    {"kitty base layout key decides (AZERTY a is the Q key)", {"\x1b[97::113;1u"}, false, {"press Q"}},
    {"kitty functional keys", {"\x1b[27u\x1b[13u\x1b[57399u\x1b[57414;1:3u\x1b[57441u"}, false,
     {"press ESCAPE", "press RETURN", "press KP0", "release KP_ENTER", "press LSHIFT"}},
    {"kitty keypad without Num Lock, by place", {"\x1b[57417u\x1b[57427u"}, false, {"press KP4", "press KP5"}},
    {"kitty F-keys and arrows with event types", {"\x1b[21;1:3~\x1b[1;1:3P\x1b[13;1:2~\x1b[1;1:3A"}, false,
     {"release F10", "release F1", "repeat F3", "release UP"}},
    {"kitty ctrl+c comes as a key", {"\x1b[99;5u"}, false, {"press C ctrl"}},
    {"kitty with text after the key", {"\x1b[97;1;97u"}, false, {"press A"}},

    // Answers to our queries, and focus.
    {"kitty flags answer", {"\x1b[?15u"}, false, {"flags 15"}},
    {"device attributes", {"\x1b[?62;22c"}, false, {"attributes"}},
    // The status answer that says a frame arrived; a fault report or a cursor report is not it.
    {"status answers", {"\x1b[0", "n\x1b[3n\x1b[0;1n"}, false, {"status ok"}},
    {"focus", {"\x1b[I\x1b[O"}, false, {"focus in", "focus out"}},

    // Split across reads: a sequence waits for its end, whatever byte it was cut after.
    {"CSI cut after ESC", {"\x1b", "[A"}, false, {"press UP"}},
    {"CSI cut after [", {"\x1b[", "21~"}, false, {"press F10"}},
    {"SGR mouse cut in a number", {"\x1b[<0;1", "2;7M"}, false, {"mouse press left 11 6"}},
    {"kitty cut at the colon", {"\x1b[119;1:", "3u"}, false, {"release W"}},
    {"SS3 cut", {"\x1bO", "P"}, false, {"press F1"}},
    {"X10 mouse cut in its bytes", {"\x1b[M ", "!!"}, false, {"mouse press left 0 0"}},
    {"UTF-8 cut", {"\xc3", "\xa9" "d"}, false, {"typed press D"}},
    {"one byte a read", {"\x1b", "[", "<", "2", ";", "5", ";", "6", "M"}, false, {"mouse press right 4 5"}},

    // Unfinished when the wait runs out (a paste, a link that cut it): dropped whole, never keys.
    {"an unfinished CSI is dropped", {"\x1b["}, true, {}},
    {"an unfinished SGR mouse report is dropped", {"\x1b[<0;10"}, true, {}},
    {"an unfinished modified key is dropped", {"\x1b[1;5"}, true, {}},
    {"an unfinished SS3 is dropped", {"\x1bO"}, true, {}},
    {"an unfinished X10 report is dropped", {"\x1b[M "}, true, {}},
    {"an unfinished DCS is dropped", {"\x1bP"}, true, {}},
    {"an unfinished OSC is dropped", {"\x1b]11;rgb:00"}, true, {}},
    {"keys before an unfinished sequence stay", {"a\x1b[<0;1"}, true, {"typed press A"}},
    {"an ESC after an unfinished one is still Escape", {"\x1b[1;5\x1b"}, true, {"typed press ESCAPE"}},
    // Terminal strings (answers, a pasted one): skipped to BEL or ESC \, never typed.
    {"DCS to ESC backslash", {"\x1bP1$r0m\x1b\\" "a"}, false, {"typed press A"}},
    {"OSC to BEL", {"\x1b]11;rgb:0000/0000/0000\x07" "b"}, false, {"typed press B"}},
    {"APC split across reads", {"\x1b_Gi=1", ";OK\x1b", "\\c"}, false, {"typed press C"}},
    {"a string cut by a new sequence", {"\x1bPjunk\x1b[A"}, false, {"press UP"}},

    // Garbage: dropped, and what follows it is still read.
    {"unknown CSI finals", {"\x1b[99X\x1b[5;5z" "a"}, false, {"typed press A"}},
    {"a control inside a CSI ends it", {"\x1b[12\x01" "b"}, false, {"typed press A ctrl", "typed press B"}},
    {"CSI with intermediates", {"\x1b[1 q" "c"}, false, {"typed press C"}},
    {"private markers we do not read", {"\x1b[>1;2c\x1b[=5u" "d"}, false, {"typed press D"}},
    {"stray continuation and invalid bytes", {"\x80\xbf\xff" "e"}, false, {"typed press E"}},
    {"a broken UTF-8 character", {"\xe2\x28" "f"}, false, {"typed press 9", "typed press F"}},
    {"huge numbers", {"\x1b[<99999999999;99999999999;5M\x1b[99999999999u" "g"}, false, {"typed press G"}},
    {"SGR mouse with too few fields", {"\x1b[<0;5M" "h"}, false, {"typed press H"}},
};
// clang-format on

class Decoder : public ::testing::TestWithParam<Case> {};

TEST_P(Decoder, Decodes) { EXPECT_EQ(decodeAll(GetParam()), GetParam().events); }

INSTANTIATE_TEST_SUITE_P(Sequences, Decoder, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string n;
  for (const char* p = info.param.name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
});

// After an unfinished sequence is dropped, what comes next is read as usual.
TEST(DecoderLimits, ReadingGoesOnAfterADroppedSequence) {
  TerminalDecoder d;
  std::vector<TerminalEvent> out;
  d.feed("\x1b[<0;10", out);
  d.flush(out);
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(d.pending());
  d.feed("\x1b[A", out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(describe(out[0]), "press UP");
}

// An endless sequence is dropped before it grows without bound, and reading goes on after it.
TEST(DecoderLimits, EndlessSequenceIsDroppedAndReadingGoesOn) {
  TerminalDecoder d;
  std::vector<TerminalEvent> out;
  d.feed("\x1b[", out);
  for (int i = 0; i < 1000; ++i) d.feed("1;", out);
  EXPECT_FALSE(d.pending());
  d.feed("w", out);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(describe(out.back()), "typed press W");
}

}  // namespace
}  // namespace ink::platform
