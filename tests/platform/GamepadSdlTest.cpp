// A gamepad through SDL's virtual joystick and the offscreen window: plugged in while the game
// runs, its stick and trigger arrive, through a binding table, as the keys and clicks of the
// frame, and pulling it out lets go of everything it held.
#include <gtest/gtest.h>

#include <string>

#include "FrameInput.h"
#include "GamepadVirtual.h"
#include "SdlVideo.h"
#include "ink/Bindings.h"
#include "ink/InputManager.h"

namespace ink::platform {
namespace {

class GamepadSdlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowSettings settings;
    settings.scale = 1;
    std::string error;
    ASSERT_EQ(video_.open(settings, 160, 48, error), 0) << error;
    input().reset();
    // A game's table: the stick walks on W A S D, the right trigger attacks, Start pauses, A picks.
    auto key = ActionOutput::ofKey;
    bindings().declare({
        {"up", "Up", "", key(Keyboard::W), {}, {Pad::STICK_UP}, {}},
        {"left", "Left", "", key(Keyboard::A), {}, {Pad::STICK_LEFT}, {}},
        {"down", "Down", "", key(Keyboard::S), {}, {Pad::STICK_DOWN}, {}},
        {"right", "Right", "", key(Keyboard::D), {}, {Pad::STICK_RIGHT}, {}},
        {"attack", "Attack", "", ActionOutput::ofClick(Mouse::LEFT), {}, {Pad::RIGHT_TRIGGER}, {}},
        {"pause", "Pause", "", key(Keyboard::F10), {}, {Pad::START}, {}},
        {"pick", "Pick", "", key(Keyboard::P), {}, {Pad::SOUTH}, {}},
    });
  }
  void TearDown() override {
    pad_.unplug();
    video_.close();
    input().reset();
    bindings().declare({});
  }
  // One frame's input collection: its key presses and releases and its clicks and held buttons, as words.
  std::string frame() {
    collectFrame(video_, frame_++);
    std::string words;
    for (const EventKeyboard& k : input().keyboardEvents())
      if (k.getKeyboardAction() != KEY_DOWN)
        words += std::string(words.empty() ? "" : ", ") +
                 (k.getKeyboardAction() == KEY_PRESSED ? "press " : "release ") +
                 std::string(Keyboard::keyName(k.getKey()));
    for (const EventMouse& m : input().mouseEvents())
      if (m.getMouseAction() != MOVED)
        words += std::string(words.empty() ? "" : ", ") + (m.getMouseButton() == Mouse::LEFT ? "left" : "right") +
                 (m.getMouseAction() == CLICKED ? " click" : " held");
    return words;
  }

  SdlVideo video_;
  GamepadVirtual pad_;
  int frame_ = 0;
};

TEST_F(GamepadSdlTest, PluggedInPadWalksClicksAndLetsGoWhenPulledOut) {
  frame();  // the window starts listening for pads
  ASSERT_TRUE(pad_.plugIn()) << SDL_GetError();
  frame();
  pad_.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  EXPECT_EQ(frame(), "press D");
  pad_.axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
  pad_.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  pad_.button(SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_EQ(frame(), "press W, press F10, left click, left held");
  EXPECT_TRUE(input().isKeyDown(Keyboard::D) && input().isKeyDown(Keyboard::W));
  EXPECT_EQ(frame(), "left held");
  pad_.unplug();
  EXPECT_EQ(frame(), "release D, release W, release F10");
  for (Keyboard::Key k : {Keyboard::W, Keyboard::D, Keyboard::F10}) EXPECT_FALSE(input().isKeyDown(k));
  // A pad plugged in again starts from nothing held.
  ASSERT_TRUE(pad_.plugIn()) << SDL_GetError();
  frame();
  pad_.button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(frame(), "press P");
}

}  // namespace
}  // namespace ink::platform
