// The recording (INK_RECORD): on disk as soon as its frame is over, with only what changes the
// state, and its replay gives the game the same events as the live play did.
#include <algorithm>
#include <stdexcept>

#include "EngineFixture.h"
#include "ink/InputManager.h"
#include "ink/InputScript.h"
#include "ink/Pause.h"

namespace {

using Journal = std::vector<std::string>;

// Writes "<frame> <event>" for every keyboard and mouse event it hears.
struct InputListener : inktest::Probe {
  Journal* heard;
  explicit InputListener(Journal* out) : Probe("listener"), heard(out) {
    setSolidness(ink::SPECTRAL);
    registerInterest(ink::KEYBOARD_EVENT);
    registerInterest(ink::MSE_EVENT);
    react = [this](Probe&, const ink::Event& e) {
      heard->push_back(std::to_string(ink::game().getFrameCount()) + " " + inktest::describe(e));
      return 1;
    };
  }
};

ink::RawInput live(ink::RawInput::Kind kind, float x = 0, float y = 0, ink::Mouse::Button b = ink::Mouse::LEFT,
                   ink::Keyboard::Key key = ink::Keyboard::UNDEFINED_KEY) {
  ink::RawInput r = ink::RawInput::ofMouse(kind, b, ink::Vector(x, y));
  r.key = key;
  return r;
}

ink::RawInput live_key(ink::Keyboard::Key key) { return ink::RawInput::ofKey(ink::RawInput::KEY_DOWN, key); }

class Recording : public ::testing::Test {
 protected:
  void TearDown() override {
    ink::game().shutDown();
    ink::config().clear();
  }
  // Starts the engine with one more setting, and a listener writing into `journal`.
  void start(const char* key, const std::string& value, Journal& journal) {
    inktest::headlessConfig();
    ink::config().set("frames", "100");  // a bound for run()
    ink::config().set(key, value);
    ASSERT_EQ(ink::game().startUp(), 0) << ink::game().lastError();
    new InputListener(&journal);
  }
  const std::string path_ =
      "recording-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".txt";
};

// Live input by frame: what the player does just before that frame.
using Play = std::vector<std::pair<int, std::vector<ink::RawInput>>>;

TEST_F(Recording, ItsReplayGivesTheSameEventsAsTheLivePlay) {
  const Play play = {
      {1, {live(ink::RawInput::MOUSE_MOVE, 10, 5)}},
      {2,
       {live(ink::RawInput::MOUSE_MOVE, 10, 5), live(ink::RawInput::BUTTON_DOWN, 10, 5),
        live(ink::RawInput::KEY_DOWN, 0, 0, ink::Mouse::LEFT, ink::Keyboard::W)}},
      // The window loses the focus with the button and W held: the engine lets go of both.
      {4, {live(ink::RawInput::FOCUS_LOST)}},
      // Back in the window, the player clicks again: a second click, live as in the replay.
      {6, {live(ink::RawInput::MOUSE_MOVE, 10, 5), live(ink::RawInput::BUTTON_DOWN, 10, 5)}},
      {8, {live(ink::RawInput::BUTTON_UP, 10, 5)}},
  };
  Journal livePlay, replay;
  start("record", path_, livePlay);
  for (int frame = 0, next = 0; frame < 10; ++frame) {
    if (next < static_cast<int>(play.size()) && play[next].first == frame)
      for (const ink::RawInput& r : play[next++].second) ink::input().feed(r);
    ink::game().runFrames(1);
  }
  const std::string recorded = inktest::readFile(path_);  // before the shut-down: already on disk
  ink::game().shutDown();
  EXPECT_EQ(recorded, "# ink input script, recorded live\n"
                      "1 mouse move 10 5\n"
                      "2 mouse press left 10 5\n"
                      "2 key press W\n"
                      "4 key release W\n"
                      "4 mouse release left 10 5\n"
                      "6 mouse press left 10 5\n"
                      "8 mouse release left 10 5\n");

  start("input", path_, replay);
  ink::game().runFrames(10);
  EXPECT_EQ(replay, livePlay);
  int clicks = 0;
  for (const std::string& e : replay) clicks += e.find("clicked") != std::string::npos;
  EXPECT_EQ(clicks, 2);
}

TEST_F(Recording, EachFrameIsOnDiskWhenItEnds) {
  Journal journal;
  start("record", path_, journal);
  for (int frame = 0; frame < 3; ++frame) {
    ink::input().feed(live(ink::RawInput::MOUSE_MOVE, static_cast<float>(frame), 1));
    ink::game().runFrames(1);
    const Journal lines = inktest::lines(inktest::readFile(path_));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(frame + 2)) << "frame " << frame;
    EXPECT_EQ(lines.back(), std::to_string(frame) + " mouse move " + std::to_string(frame) + " 1");
  }
}

TEST_F(Recording, AnErrorThatEndsTheRunKeepsItAndSaysWhy) {
  Journal journal;
  start("record", path_, journal);
  auto* failing = new inktest::Probe("failing");
  failing->registerInterest(ink::STEP_EVENT);
  failing->react = [](inktest::Probe&, const ink::Event& e) -> int {
    if (static_cast<const ink::EventStep&>(e).getStepCount() == 3) throw std::runtime_error("a broken rule");
    return 1;
  };
  ink::input().feed(live(ink::RawInput::KEY_DOWN, 0, 0, ink::Mouse::LEFT, ink::Keyboard::Q));
  ink::game().run();
  EXPECT_EQ(ink::game().exitStatus(), 1);
  EXPECT_EQ(ink::game().lastError(), "stopped by an error in frame 3: a broken rule");
  EXPECT_EQ(inktest::readFile(path_), "# ink input script, recorded live\n0 key press Q\n");
}


// Out of sight, every display's way: the window or the page losing the focus, a minimised
// window, a hidden page or a terminal too small, a terminal brought back after Ctrl-Z. Each
// pauses the game as the pause key would (and is recorded so), any key resumes, and the
// replay pauses and resumes on the same frames.
struct LossCase {
  const char* name;
  ink::RawInput::Kind kind;
};

TEST_F(Recording, OutOfSightPausesAsThePauseKeyWouldAndReplaysTheSame) {
  const LossCase cases[] = {
      {"the window or the page loses the focus", ink::RawInput::FOCUS_LOST},
      {"minimised, hidden, or a terminal too small", ink::RawInput::SCREEN_HIDDEN},
      {"a terminal brought back with fg", ink::RawInput::RESUMED_AFTER_STOP},
  };
  for (const LossCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto play = [&](const char* key, const std::string& value, Journal& heard, std::vector<bool>& paused) {
      start(key, value, heard);
      new ink::Pause(ink::Keyboard::F10);
      for (int frame = 0; frame < 12; ++frame) {
        if (std::string(key) == "record") {
          if (frame == 2) ink::input().feed(live(ink::RawInput::KEY_DOWN, 0, 0, ink::Mouse::LEFT, ink::Keyboard::D));
          if (frame == 4) ink::input().feed(live(c.kind));  // with D held
          if (frame == 6) ink::input().feed(live(c.kind));  // again while paused: nothing more
          if (frame == 7) ink::input().feed(live(ink::RawInput::BUTTON_DOWN, 3, 3));  // a click does not resume
          if (frame == 8) ink::input().feed(live(ink::RawInput::KEY_DOWN, 0, 0, ink::Mouse::LEFT, ink::Keyboard::X));
        }
        ink::game().runFrames(1);
        paused.push_back(ink::game().isPaused());
      }
    };
    Journal livePlay, replay;
    std::vector<bool> livePaused, replayPaused;
    play("record", path_, livePlay, livePaused);
    const std::string recorded = inktest::readFile(path_);
    ink::game().shutDown();
    EXPECT_EQ(livePaused, (std::vector<bool>{false, false, false, false, true, true, true, true, false, false, false,
                                             false}));
    EXPECT_EQ(recorded, "# ink input script, recorded live\n"
                        "2 key press D\n"
                        "4 key release D\n"
                        "4 key press F10\n"
                        "4 key release F10\n"
                        "7 mouse press left 3 3\n"
                        "8 key press X\n");
    // The game heard D let go before the pause, and nothing of the resuming X.
    EXPECT_NE(std::find(livePlay.begin(), livePlay.end(), "4 ink-keyboard D released"), livePlay.end());
    for (const std::string& e : livePlay) EXPECT_EQ(e.find(" X "), std::string::npos) << e;

    play("input", path_, replay, replayPaused);
    ink::game().shutDown();
    EXPECT_EQ(replayPaused, livePaused);
    EXPECT_EQ(replay, livePlay);
  }
}

TEST_F(Recording, WithoutAPauseObjectNothingPausesOutOfSight) {
  Journal heard;
  start("record", path_, heard);
  ink::input().feed(live(ink::RawInput::FOCUS_LOST));
  ink::game().runFrames(2);
  EXPECT_FALSE(ink::game().isPaused());
  EXPECT_EQ(inktest::readFile(path_), "# ink input script, recorded live\n");
}


}  // namespace

// A capture begun in the middle of play, then played back from nothing held: the events after
// its start are the live play's own, frame for frame; outside input during it is not applied.
class Playback : public inktest::Engine {};

TEST_F(Playback, ACapturedStretchPlaysBackAsItWasPlayedAndOutsideInputOnlyInterruptsIt) {
  Journal first, second;
  auto* listener = new InputListener(&first);
  auto feedAll = [](const std::vector<ink::RawInput>& inputs) {
    for (const ink::RawInput& r : inputs) ink::input().feed(r);
  };
  // Held before the capture begins: W, the left button, the pointer at (10, 5).
  feedAll({live(ink::RawInput::MOUSE_MOVE, 10, 5), live(ink::RawInput::BUTTON_DOWN, 10, 5),
           live(ink::RawInput::KEY_DOWN, 0, 0, ink::Mouse::LEFT, ink::Keyboard::W)});
  ink::game().runFrames(2);
  // The capture begins in this frame, after its input was taken in.
  feedAll({live(ink::RawInput::KEY_DOWN, 0, 0, ink::Mouse::LEFT, ink::Keyboard::NUM4),
           live(ink::RawInput::MOUSE_MOVE, 12, 6)});
  first.clear();
  struct Starter : inktest::Probe {
    Starter() : Probe("starter") {
      registerInterest(ink::KEYBOARD_EVENT);
      react = [](Probe&, const ink::Event& e) {
        if (static_cast<const ink::EventKeyboard&>(e).getKey() == ink::Keyboard::NUM4 && !ink::input().isCapturing())
          ink::input().startCapture();
        return 1;
      };
    }
  };
  auto* starter = new Starter;
  const std::vector<Play::value_type> play = {
      {0, {}},
      {1, {live(ink::RawInput::KEY_UP, 0, 0, ink::Mouse::LEFT, ink::Keyboard::W)}},
      {2, {live(ink::RawInput::BUTTON_UP, 14, 7), live(ink::RawInput::FOCUS_LOST)}},
      {3, {live(ink::RawInput::KEY_DOWN, 0, 0, ink::Mouse::LEFT, ink::Keyboard::D)}},
  };
  ink::game().runFrames(1);
  for (const auto& [f, inputs] : play) {
    feedAll(inputs);
    ink::game().runFrames(1);
  }
  ink::game().runFrames(2);
  std::vector<ink::InputAction> kept = ink::input().takeCapture();
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.front().frame, 0);
  ink::world().markForDelete(starter);
  ink::world().markForDelete(listener);
  ink::game().runFrames(1);
  // The listener's journal names frames: count them from the capture's frame 1.
  // Its first six frames, numbered from the capture's frame 1.
  auto relative = [](const Journal& j, std::int64_t from) {
    Journal out;
    for (const std::string& line : j) {
      const std::size_t space = line.find(' ');
      const std::int64_t f = std::stoll(line.substr(0, space)) - from;
      if (f < 6) out.push_back(std::to_string(f) + line.substr(space));
    }
    return out;
  };
  const std::int64_t firstAt = ink::game().getFrameCount() - 8;  // the capture's frame 1
  const Journal played = relative(first, firstAt);
  ASSERT_GT(played.size(), 8u);

  new InputListener(&second);
  // The player holds a key as the playback begins, and moves the pointer: neither is applied.
  ink::input().feed(live_key(ink::Keyboard::S));
  ink::game().runFrames(1);
  ink::input().startPlayback(kept);
  const std::int64_t playFrom = ink::game().getFrameCount();
  ink::game().runFrames(1);  // frame 0: the state before, as it was
  second.clear();
  ink::input().feed(live(ink::RawInput::MOUSE_MOVE, 99, 40));
  ink::game().runFrames(6);
  EXPECT_EQ(relative(second, playFrom + 1), played);
  EXPECT_FALSE(ink::input().playbackInterrupted());  // a key held from before, a pointer moving: no new key
  EXPECT_FALSE(ink::input().isKeyDown(ink::Keyboard::S));
  EXPECT_TRUE(ink::input().playbackDone());
  ink::input().feed(live(ink::RawInput::BUTTON_DOWN, 1, 1));
  ink::game().runFrames(1);
  EXPECT_TRUE(ink::input().playbackInterrupted());
  ink::input().stopPlayback();
  EXPECT_FALSE(ink::input().isKeyDown(ink::Keyboard::D));  // what it held is let go
  EXPECT_EQ(ink::input().mousePosition(), ink::Vector(1, 1));  // the pointer is the player's
}

// What the player does while a playback runs is recorded as it happened, so the recording,
// replayed with the same playback, interrupts it in the same frame.
TEST_F(Recording, ThePlayersInputDuringAPlaybackIsRecordedAndInterruptsItsReplayAlike) {
  const std::vector<ink::InputAction> playback =
      ink::parseInputScript("0 key press W\n1 mouse move 3 3\n5 key release W\n").actions;
  auto playAndNoteInterruption = [&](bool byHand) {
    int interruptedAt = -1;
    for (int frame = 0; frame < 8; ++frame) {
      if (frame == 1) ink::input().startPlayback(playback);
      if (byHand && frame == 3) {
        ink::input().feed(live_key(ink::Keyboard::W));  // the playback holds W too: still the player's press
        ink::input().feed(live(ink::RawInput::MOUSE_MOVE, 7, 7));
      }
      if (byHand && frame == 4) ink::input().feed(ink::RawInput::ofKey(ink::RawInput::KEY_UP, ink::Keyboard::W));
      ink::game().runFrames(1);
      if (interruptedAt < 0 && ink::input().playbackInterrupted()) interruptedAt = frame;
    }
    return interruptedAt;
  };
  Journal liveJournal, replayJournal;
  start("record", path_, liveJournal);
  const int liveFrame = playAndNoteInterruption(true);
  const std::string recorded = inktest::readFile(path_);
  ink::game().shutDown();
  EXPECT_EQ(liveFrame, 3);
  EXPECT_EQ(recorded, "# ink input script, recorded live\n"
                      "3 key press W\n"
                      "3 mouse move 7 7\n"
                      "4 key release W\n");
  start("input", path_, replayJournal);
  EXPECT_EQ(playAndNoteInterruption(false), liveFrame);
  EXPECT_EQ(replayJournal, liveJournal);
}
