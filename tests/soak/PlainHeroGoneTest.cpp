// The one scene the monkey found stuck (seed 4 of its first version, in the desert): the plain
// hero, who cannot fight, killed by the skunks. Its death now ends the run as any hero's does:
// the game-over screen, then the title screen, from which a new run starts.
#include <gtest/gtest.h>

#include "Stinkbane.h"
#include "combat/EventDamage.h"
#include "ink/Config.h"
#include "ink/GameManager.h"
#include "ink/InputManager.h"
#include "ink/WorldManager.h"

namespace {

void tap(ink::Keyboard::Key key, int frames) {
  ink::input().feed({ink::RawInput::KEY_DOWN, key, {}, {}});
  ink::input().feed({ink::RawInput::KEY_UP, key, {}, {}});
  ink::game().runFrames(frames);
}

int count(std::string_view type) { return static_cast<int>(ink::world().objectsOfType(type).size()); }

TEST(PlainHeroGone, TheDesertEndsOnTheGameOverScreenAndANewRunStarts) {
  ink::config().clearForHeadless(495426, "plain-hero-gone.log");
  ASSERT_EQ(ink::game().startUp(), 0);
  stinkbane::beginGame();

  tap(ink::Keyboard::P, 5);     // the plain hero, in the forest
  tap(ink::Keyboard::F6, 155);  // on to the desert
  ASSERT_EQ(count("Player"), 1);
  ASSERT_GT(count("Skunk"), 0);
  EventDamage lethal(100);  // as a skunk's touches would, at last
  ink::world().objectsOfType("Player").front()->eventHandler(&lethal);
  ink::game().runFrames(5);
  ASSERT_EQ(count("Player"), 0);
  EXPECT_EQ(count("GameOver"), 1) << "the run is lost";

  ink::game().runFrames(150);
  EXPECT_EQ(count("GameOver") + count("Skunk"), 0);
  EXPECT_EQ(count("QuestStart"), 1) << "back on the title screen";
  EXPECT_FALSE(ink::game().getGameOver());

  tap(ink::Keyboard::P, 1);
  EXPECT_EQ(count("Player"), 1) << "a new run with a fresh plain hero";
  EXPECT_EQ(count("Skunk"), 10);
  ink::game().shutDown();
}

}  // namespace
