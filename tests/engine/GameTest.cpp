// The game loop: starting and stopping, frames and steps, the pause, and input timing.
#include "EngineFixture.h"
#include "ink/DisplayManager.h"
#include "ink/InputManager.h"
#include "ink/InputScript.h"
#include "ink/Pause.h"

namespace {

using inktest::Engine;
using inktest::Probe;
using Journal = std::vector<std::string>;

// Writes "<frame> <event>" for the input and steps it hears.
struct Listener : Probe {
  // Entries stand in the order the events were delivered, so a test that compares the whole
  // journal checks the order of events as well as their content.
  Journal events;
  // The callback captures this and stays registered for as long as the engine delivers events, so
  // tests create a Listener with new and keep the pointer instead of copying the object.
  Listener() : Probe("listener") {
    setSolidness(ink::SPECTRAL);
    registerInterest(ink::KEYBOARD_EVENT);
    registerInterest(ink::MSE_EVENT);
    registerInterest(ink::STEP_EVENT);
    react = [this](Probe&, const ink::Event& e) {
      // The frame count is read at delivery and goes up only when a frame is finished, so events
      // of the very first frame are marked 0.
      events.push_back(std::to_string(ink::game().getFrameCount()) + " " + inktest::describe(e));
      return 1;
    };
  }
  // The space put before type anchors the match at the start of a word after the frame number.
  // "ink-keyboard" therefore keeps "10 ink-keyboard A down" and drops the "ink-step" entries; no
  // match gives an empty journal.
  Journal only(const std::string& type) const {
    Journal out;
    for (const std::string& e : events)
      if (e.find(" " + type) != std::string::npos) out.push_back(e);
    return out;
  }
};

// ASSERT_TRUE returns from this helper alone, so after a parse error the calling test runs on
// without the script and its later checks fail too.
void script(const std::string& text) {
  ink::InputScript s = ink::parseInputScript(text);
  ASSERT_TRUE(s.ok()) << s.errorLine << ": " << s.error;
  ink::input().setScript(s.actions);
}

// The default key serves kinds that concern no single key, such as FOCUS_LOST.
ink::RawInput raw(ink::RawInput::Kind kind, ink::Keyboard::Key key = ink::Keyboard::UNDEFINED_KEY) {
  return ink::RawInput::ofKey(kind, key);
}

ink::RawInput mouse(ink::RawInput::Kind kind, ink::Mouse::Button b, float x, float y) {
  return ink::RawInput::ofMouse(kind, b, ink::Vector(x, y));
}

// --- Start, stop, frames ------------------------------------------------------------------

class Game : public Engine {};

TEST_F(Game, StepsCountFromZeroOncePerFrame) {
  auto* l = new Listener;
  EXPECT_EQ(ink::game().getStepCount(), 0);
  ink::game().runFrames(3);
  // Each step event carries the count from before it is raised: three frames send 0, 1 and 2 and
  // leave the counter at 3.
  EXPECT_EQ(l->events, (Journal{"0 ink-step 0", "1 ink-step 1", "2 ink-step 2"}));
  EXPECT_EQ(ink::game().getStepCount(), 3);
  EXPECT_EQ(ink::game().getFrameCount(), 3);
  EXPECT_EQ(ink::game().getFrameTime(), 0);
}

TEST_F(Game, RunStopsAtGameOver) {
  auto* p = new Probe("p");
  p->registerInterest(ink::STEP_EVENT);
  p->react = [](Probe&, const ink::Event& e) {
    // Step 4 is the fifth step, since counting starts at 0. The frame that sets game over is still
    // finished and counted, hence the 5 expected below.
    if (static_cast<const ink::EventStep&>(e).getStepCount() == 4) ink::game().setGameOver();
    return 1;
  };
  ink::game().run();
  EXPECT_EQ(ink::game().getFrameCount(), 5);
  EXPECT_TRUE(ink::game().getGameOver());
}

TEST_F(Game, RunStopsAfterTheFrameLimit) {
  // The fixture has already started the engine, and the frame limit has to be in the configuration
  // before startUp, so the engine is stopped, configured and started again.
  ink::game().shutDown();
  inktest::headlessConfig();
  ink::config().set("frames", "7");
  ASSERT_EQ(ink::game().startUp(), 0);
  ink::game().run();
  EXPECT_EQ(ink::game().getFrameCount(), 7);
  // Reaching the limit ends run() without setting game over, so the two ways of stopping can be
  // told apart.
  EXPECT_FALSE(ink::game().getGameOver());
}

TEST_F(Game, ShutDownIsSafeTwiceAndTheEngineRestarts) {
  new Probe("left over");
  // Moves the step and frame counters off zero; otherwise the checks for 0 after the restart would
  // prove nothing.
  ink::game().runFrames(5);
  ink::game().shutDown();
  ink::game().shutDown();
  EXPECT_FALSE(ink::game().isStarted());
  // The probe made above is never deleted by the test; shutDown has to empty the world of it.
  EXPECT_EQ(ink::world().objectCount(), 0u);
  inktest::headlessConfig();
  ASSERT_EQ(ink::game().startUp(), 0);
  EXPECT_EQ(ink::game().getStepCount(), 0);
  EXPECT_EQ(ink::game().getFrameCount(), 0);
  auto* l = new Listener;
  ink::game().runFrames(1);
  EXPECT_EQ(l->events, (Journal{"0 ink-step 0"}));
}

TEST_F(Game, TheSplashCountsNoFramesAndLeavesABlankScreen) {
  ink::game().shutDown();
  inktest::headlessConfig();
  ink::config().set("splash", "1");
  ASSERT_EQ(ink::game().startUp(), 0);
  // Made before the splash so that it would hear any step sent during it. The empty journal shows
  // there were none, and the first real frame still sends step 0.
  auto* l = new Listener;
  EXPECT_EQ(ink::game().splash(), 0);
  EXPECT_TRUE(l->events.empty());
  EXPECT_EQ(ink::game().getFrameCount(), 0);
  // Each row is compared with blanks of its own length, so the check holds for any screen width.
  for (const std::string& row : ink::display().screen().text()) EXPECT_EQ(row, std::string(row.size(), ' '));
  ink::game().runFrames(1);
  EXPECT_EQ(l->events, (Journal{"0 ink-step 0"}));
}

// A value that is not a number does not make startUp fail; the frame time becomes 33 ms, about 30
// frames a second.
TEST_F(Game, BadFrameTimeFallsBackToTheDefault) {
  ink::game().shutDown();
  inktest::headlessConfig();
  ink::config().set("frame_ms", "fast");
  ASSERT_EQ(ink::game().startUp(), 0);
  EXPECT_EQ(ink::game().getFrameTime(), 33);
}

// Uses no fixture, because startUp itself must fail here. Each case therefore does its own
// configuring and shutting down.
TEST(GameStart, FailsWithAReasonOnBadReplayFiles) {
  // The first line is valid and the second has an unknown verb, so the error must name the file
  // followed by ":2:".
  inktest::writeFile("bad-script.txt", "0 key press A\n3 key jump B\n");
  struct Case {
    const char* key;
    const char* value;
    // A piece of text that must appear both in lastError() and on standard error.
    const char* reason;
  };
  for (const Case& c :
       {Case{"input", "no-such-script.txt", "no-such-script.txt"}, Case{"input", "bad-script.txt", "bad-script.txt:2:"},
        Case{"record", "no-such-folder/rec.txt", "no-such-folder/rec.txt"},
        Case{"dump", "no-such-folder/dump.jsonl", "no-such-folder/dump.jsonl"}}) {
    // Drops the bad value of the previous case, so each start fails for its own reason only.
    inktest::headlessConfig();
    ink::config().set(c.key, c.value);
    testing::internal::CaptureStderr();
    EXPECT_NE(ink::game().startUp(), 0) << c.value;
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(ink::game().lastError().find(c.reason), std::string::npos) << ink::game().lastError();
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    EXPECT_FALSE(ink::game().isStarted());
    // shutDown is also called after a failed start, before the next case configures the engine
    // again.
    ink::game().shutDown();
  }
  // And it starts cleanly again afterwards.
  inktest::headlessConfig();
  ASSERT_EQ(ink::game().startUp(), 0);
  ink::game().runFrames(1);
  ink::game().shutDown();
  ink::config().clear();
}

// --- Pause --------------------------------------------------------------------------------

TEST_F(Game, PauseStopsStepsMovesAndInputAndItsResumeKeyIsSwallowed) {
  // F10 begins the pause. Its own release in frame 3 does not end it; the next key press does,
  // here A in frame 5.
  new ink::Pause(ink::Keyboard::F10);
  auto* l = new Listener;
  auto* mover = new Probe("mover");
  mover->setVelocity(ink::Vector(1, 0));
  script("2 key press F10\n3 key release F10\n5 key press A\n6 key release A\n8 key press B\n");
  ink::game().runFrames(3);
  EXPECT_TRUE(ink::game().isPaused());
  // The mover advances in frames 0 and 1. In frame 2 the key press is handled before the step and
  // the move, so the pause already holds both back.
  EXPECT_EQ(mover->getPosition(), ink::Vector(2, 0));
  bool notice = false;
  for (const std::string& row : ink::display().screen().text()) notice |= row.find("PAUSED") != std::string::npos;
  EXPECT_TRUE(notice);
  ink::game().runFrames(2);
  EXPECT_EQ(mover->getPosition(), ink::Vector(2, 0));
  // Steps stand still at 2 while frames go on counting; at the end there are 9 frames but only 6
  // steps, numbered 0 to 5.
  EXPECT_EQ(ink::game().getStepCount(), 2);
  // A resumes the game in frame 5, and neither its press nor its release in frame 6 reaches the
  // listener. Frames 5 to 8 each move the mover by one, from 2 to 6.
  ink::game().runFrames(4);  // frames 5..8
  EXPECT_FALSE(ink::game().isPaused());
  // F10, held when the pause began and let go during it, is released for the game on resuming.
  EXPECT_EQ(l->events, (Journal{"0 ink-step 0", "1 ink-step 1", "2 ink-keyboard F10 pressed",
                                "5 ink-keyboard F10 released", "5 ink-step 2", "6 ink-step 3", "7 ink-step 4",
                                "8 ink-keyboard B pressed", "8 ink-keyboard B down", "8 ink-step 5"}));
  EXPECT_EQ(mover->getPosition(), ink::Vector(6, 0));
  EXPECT_EQ(ink::game().getFrameCount(), 9);
}

// W goes down before the pause and up during it. Without the release sent on resuming, the game
// would go on believing W is held.
TEST_F(Game, AKeyReleasedDuringThePauseIsReleasedForTheGameOnResuming) {
  new ink::Pause(ink::Keyboard::F10);
  auto* l = new Listener;
  script("0 key press W\n1 key press F10\n2 key release W\n2 key release F10\n4 key press SPACE\n"
         "5 key release SPACE\n");
  // W has a "down" in frame 0 but none in frame 1, as the F10 press starts the pause before the
  // held keys are reported. The releases come in frame 4, F10 first, although W was let go first
  // in the script.
  ink::game().runFrames(6);
  EXPECT_EQ(l->only("ink-keyboard"),
            (Journal{"0 ink-keyboard W pressed", "0 ink-keyboard W down", "1 ink-keyboard F10 pressed",
                     "4 ink-keyboard F10 released", "4 ink-keyboard W released"}));
}

// --- Input timing -------------------------------------------------------------------------

class Input : public Engine {};

TEST_F(Input, AKeyHeldFromTenToFortyIsPressedDownAndReleased) {
  auto* l = new Listener;
  script("10 key press A\n40 key release A\n");
  ink::game().runFrames(45);
  Journal want;
  want.push_back("10 ink-keyboard A pressed");
  // The frame of the press also reports the key as down, but the frame of the release does not, so
  // "down" is heard in frames 10 to 39, thirty times.
  for (int f = 10; f < 40; ++f) want.push_back(std::to_string(f) + " ink-keyboard A down");
  want.push_back("40 ink-keyboard A released");
  EXPECT_EQ(l->only("ink-keyboard"), want);
}

TEST_F(Input, TapsRepeatsAndFocusLoss) {
  auto* l = new Listener;
  // A press and release within one frame must both be heard, with no "down" between them, because
  // the key is no longer held when held keys are reported.
  script("1 key press SPACE\n1 key release SPACE\n");
  ink::game().runFrames(2);  // frames 0, 1
  ink::input().feed(raw(ink::RawInput::KEY_DOWN, ink::Keyboard::W));
  // A second KEY_DOWN for a key already held gives no second "pressed"; W is reported once as
  // pressed in frame 2 and then only as down.
  ink::input().feed(raw(ink::RawInput::KEY_DOWN, ink::Keyboard::W));  // auto-repeat
  ink::input().feed(raw(ink::RawInput::KEY_DOWN, ink::Keyboard::KP3));
  ink::game().runFrames(1);                                           // frame 2
  ink::input().feed(raw(ink::RawInput::KEY_DOWN, ink::Keyboard::W));  // auto-repeat again
  ink::game().runFrames(1);                                           // frame 3
  // Losing focus counts as letting go of every held key, so W and KP3 are both released in frame 4
  // without a KEY_UP.
  ink::input().feed(raw(ink::RawInput::FOCUS_LOST));
  ink::game().runFrames(2);  // frames 4, 5
  EXPECT_FALSE(ink::input().isKeyDown(ink::Keyboard::W));
  EXPECT_EQ(l->only("ink-keyboard"),
            (Journal{"1 ink-keyboard SPACE pressed", "1 ink-keyboard SPACE released", "2 ink-keyboard W pressed",
                     "2 ink-keyboard KP3 pressed", "2 ink-keyboard W down", "2 ink-keyboard KP3 down",
                     "3 ink-keyboard W down", "3 ink-keyboard KP3 down", "4 ink-keyboard W released",
                     "4 ink-keyboard KP3 released"}));
}

TEST_F(Input, MouseMovesClicksAndPressesAfterTheKeys) {
  auto* l = new Listener;
  // In frame 2 the press at 10,5 differs from the last position 3.5,4, so a move is reported
  // before the click. In frame 5 the click keeps its own place, 1,1, while the one move reported
  // gives the final position, 9.25,7.
  script("1 mouse move 3.5 4\n"
         "2 key press Z\n2 key release Z\n"
         "2 mouse press left 10 5\n"
         "4 mouse release left 10 5\n"
         "5 mouse press right 1 1\n5 mouse release right 1 1\n5 mouse move 9.25 7\n");
  ink::game().runFrames(6);
  // Only the press and release of Z: a tap within one frame gives no "down".
  EXPECT_EQ(l->only("ink-keyboard").size(), 2u);
  Journal all;
  for (const std::string& e : l->events)
    if (e.find("ink-step") == std::string::npos) all.push_back(e);
  // A held button repeats as "pressed" in each frame, here 2 and 3, and its release in frame 4
  // sends nothing. The right button, let go in the frame it was pressed, gives a click alone.
  EXPECT_EQ(all, (Journal{"1 ink-mouse moved -1 3.5,4", "2 ink-keyboard Z pressed", "2 ink-keyboard Z released",
                          "2 ink-mouse moved -1 10,5", "2 ink-mouse clicked 0 10,5", "2 ink-mouse pressed 0 10,5",
                          "3 ink-mouse pressed 0 10,5", "5 ink-mouse moved -1 9.25,7", "5 ink-mouse clicked 1 1,1"}));
}

// --- Scripts ------------------------------------------------------------------------------

TEST(InputScript, ReadsEveryKindOfLine) {
  // Nine lines give seven actions: the comment line and the blank one add none. A trailing
  // comment, a carriage return, leading spaces and a tab are all accepted.
  ink::InputScript s = ink::parseInputScript("# a replay\n"
                                             "\n"
                                             "0 key press A   # the first\r\n"
                                             "0 key release 7\n"
                                             "  3\tkey press KP0\n"
                                             "3 mouse move 12.5 -1\n"
                                             "4 mouse press right 0 0\n"
                                             "9 mouse release left 159.75 47\n"
                                             "9 key press F12\n");
  ASSERT_TRUE(s.ok()) << s.errorLine << ": " << s.error;
  ASSERT_EQ(s.actions.size(), 7u);
  EXPECT_EQ(s.actions[0].kind, ink::InputAction::KEY_PRESS);
  EXPECT_EQ(s.actions[0].key, ink::Keyboard::A);
  // A bare digit names the NUM key; keypad keys need the KP prefix, as KP0 does below.
  EXPECT_EQ(s.actions[1].key, ink::Keyboard::NUM7);
  EXPECT_EQ(s.actions[1].kind, ink::InputAction::KEY_RELEASE);
  EXPECT_EQ(s.actions[2].key, ink::Keyboard::KP0);
  EXPECT_EQ(s.actions[2].frame, 3);
  EXPECT_EQ(s.actions[3].kind, ink::InputAction::MOUSE_MOVE);
  EXPECT_EQ(s.actions[3].position, ink::Vector(12.5f, -1));
  EXPECT_EQ(s.actions[4].button, ink::Mouse::RIGHT);
  EXPECT_EQ(s.actions[5].kind, ink::InputAction::MOUSE_RELEASE);
  EXPECT_EQ(s.actions[5].position, ink::Vector(159.75f, 47));
  EXPECT_EQ(s.actions[6].key, ink::Keyboard::F12);
  EXPECT_TRUE(ink::parseInputScript("").ok());
  EXPECT_TRUE(ink::parseInputScript("# nothing\n\n").ok());
}

TEST(InputScript, AMalformedLineIsReportedWithItsNumber) {
  struct Case {
    const char* text;
    // Counted from 1 with comment lines included, so the bad third line after "# c" is reported as
    // 3.
    int line;
    const char* reason;
  };
  // clang-format off
  const Case cases[] = {
      {"x key press A\n", 1, "frame"},
      {"-1 key press A\n", 1, "frame"},
      {"1.5 key press A\n", 1, "frame"},
      {"0 key press A\n# c\n2 key hold A\n", 3, "press nor release"},
      {"0 key press\n", 1, "key press"},
      {"0 key press A B\n", 1, "key press"},
      {"0 key press QQ\n", 1, "QQ"},
      {"0 key press a\n", 1, "unknown key"},
      {"5 key press A\n4 key release A\n", 2, "after frame"},
      {"0 joystick left\n", 1, "joystick"},
      {"0\n", 1, "key"},
      {"0 mouse move 1\n", 1, "mouse move"},
      {"0 mouse move 1 2 3\n", 1, "mouse move"},
      {"0 mouse move one 2\n", 1, "mouse position"},
      {"0 mouse move nan 2\n", 1, "mouse position"},
      {"0 mouse move inf 2\n", 1, "mouse position"},
      {"0 mouse press up 1 2\n", 1, "button"},
      {"0 mouse press left 1\n", 1, "mouse press"},
      {"0 mouse wheel 1 2\n", 1, "wheel"},
      {"99999999999999 key press A\n", 1, "frame"},
  };
  // clang-format on
  for (const Case& c : cases) {
    ink::InputScript s = ink::parseInputScript(c.text);
    EXPECT_FALSE(s.ok()) << c.text;
    EXPECT_EQ(s.errorLine, c.line) << c.text;
    EXPECT_NE(s.error.find(c.reason), std::string::npos) << c.text << " -> " << s.error;
    // One bad line discards the whole script, even the valid actions read before it, so half a
    // replay can never be run.
    EXPECT_TRUE(s.actions.empty()) << c.text;
  }
}

// The button is compared only for mouse presses and releases, since the text of the other kinds
// does not carry it. Key and position are compared for every kind, so a field the text leaves out
// must come back with its default value.
bool sameAction(const ink::InputAction& a, const ink::InputAction& b) {
  return a.frame == b.frame && a.kind == b.kind && a.key == b.key && a.position == b.position &&
         (a.kind == ink::InputAction::MOUSE_MOVE || a.kind == ink::InputAction::KEY_PRESS ||
          a.kind == ink::InputAction::KEY_RELEASE || a.button == b.button);
}

TEST(InputScript, FormattingThenParsingGivesTheSameActions) {
  std::vector<ink::InputAction> actions;
  int frame = 0;
  for (int k = 0; k < ink::Keyboard::KEY_COUNT; ++k) {
    ink::InputAction a;
    // Frames must not go backwards in a script. Each key gets the next frame, and all mouse
    // actions below share the one after the last key, which also covers equal frames.
    a.frame = frame++;
    a.kind = k % 2 ? ink::InputAction::KEY_RELEASE : ink::InputAction::KEY_PRESS;
    a.key = static_cast<ink::Keyboard::Key>(k);
    actions.push_back(a);
  }
  // Most of these have no short exact decimal form, so a format with too few digits would change
  // them on the way back.
  const float awkward[] = {0, 0.1f, 1.0f / 3, 159.97917f, 47.999f, -0.0625f, 123456.7f};
  for (float x : awkward)
    for (auto kind : {ink::InputAction::MOUSE_MOVE, ink::InputAction::MOUSE_PRESS, ink::InputAction::MOUSE_RELEASE}) {
      ink::InputAction a;
      a.frame = frame;
      a.kind = kind;
      a.button = kind == ink::InputAction::MOUSE_MOVE ? ink::Mouse::UNDEFINED_MOUSE_BUTTON : ink::Mouse::RIGHT;
      // Gives y an awkward value too, including large negative ones: 123456.7 makes y about
      // -123409.7.
      a.position = ink::Vector(x, 47 - x);
      actions.push_back(a);
    }
  std::string text;
  for (const ink::InputAction& a : actions) text += ink::formatInputAction(a) + "\n";
  ink::InputScript back = ink::parseInputScript(text);
  ASSERT_TRUE(back.ok()) << back.errorLine << ": " << back.error;
  // Must stop the test on a mismatch, because the loop below indexes both lists by the same i.
  ASSERT_EQ(back.actions.size(), actions.size());
  for (std::size_t i = 0; i < actions.size(); ++i)
    EXPECT_TRUE(sameAction(back.actions[i], actions[i])) << ink::formatInputAction(actions[i]);
}

TEST(InputScript, RecordingWritesTheLiveInputAsAScript) {
  inktest::headlessConfig();
  ink::config().set("record", "recorded.txt");
  ASSERT_EQ(ink::game().startUp(), 0);
  // Frames 0 and 1 pass without input, so what is fed next is recorded under frame 2.
  ink::game().runFrames(2);
  ink::input().feed(raw(ink::RawInput::KEY_DOWN, ink::Keyboard::D));
  ink::input().feed(raw(ink::RawInput::KEY_DOWN, ink::Keyboard::D));  // a repeat is not written
  ink::input().feed(mouse(ink::RawInput::MOUSE_MOVE, ink::Mouse::UNDEFINED_MOUSE_BUTTON, 20.125f, 3));
  ink::game().runFrames(1);
  ink::input().feed(mouse(ink::RawInput::BUTTON_DOWN, ink::Mouse::LEFT, 21, 4));
  ink::input().feed(raw(ink::RawInput::KEY_DOWN, ink::Keyboard::NUM5));
  // Runs frames 3, 4 and 5; the button and keys stay held without adding lines, and the next input
  // falls in frame 6.
  ink::game().runFrames(3);
  ink::input().feed(mouse(ink::RawInput::BUTTON_UP, ink::Mouse::LEFT, 21, 4));
  ink::input().feed(raw(ink::RawInput::FOCUS_LOST));  // releases D and 5
  ink::game().runFrames(1);
  // The recording is read only after the engine has shut down and is done with the file.
  ink::game().shutDown();
  ink::config().clear();
  std::string text = inktest::readFile("recorded.txt");
  ink::InputScript s = ink::parseInputScript(text);
  ASSERT_TRUE(s.ok()) << s.errorLine << ": " << s.error << "\n" << text;
  std::string lines;
  // The parsed actions are formatted again, so the comparison ignores any comments or spacing in
  // the recorded file.
  for (const ink::InputAction& a : s.actions) lines += ink::formatInputAction(a) + "\n";
  // The press at 21,4 adds no move line of its own, as its position is part of the press. Focus
  // loss has no script form and appears as a release for each held key, D and then 5.
  EXPECT_EQ(lines, "2 key press D\n"
                   "2 mouse move 20.125 3\n"
                   "3 mouse press left 21 4\n"
                   "3 key press 5\n"
                   "6 mouse release left 21 4\n"
                   "6 key release D\n"
                   "6 key release 5\n");
}

}  // namespace
