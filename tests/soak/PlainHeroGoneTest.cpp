// The one scene the monkey found stuck (seed 4 of its first version, in the desert): the plain
// hero, who cannot fight, killed by the skunks. Nothing is left to kill them, so the area waits
// with its skunks for as long as the player likes; F6 is the way on, and must stay one.
#include <gtest/gtest.h>

#include "Catalogue.h"
#include "combat/EventDamage.h"
#include "ink/Config.h"
#include "ink/GameManager.h"
#include "ink/InputManager.h"
#include "ink/Pause.h"
#include "ink/WorldManager.h"
#include "quest/QuestStart.h"

namespace {

void tap(ink::Keyboard::Key key, int frames) {
  ink::input().feed({ink::RawInput::KEY_DOWN, key, {}, {}});
  ink::input().feed({ink::RawInput::KEY_UP, key, {}, {}});
  ink::game().runFrames(frames);
}

int count(std::string_view type) { return static_cast<int>(ink::world().objectsOfType(type).size()); }

TEST(PlainHeroGone, TheAreaWaitsWithItsSkunksAndF6StillMovesOn) {
  ink::Config& cfg = ink::config();
  cfg.clear();
  for (auto [k, v] : {std::pair{"video", "none"}, {"audio", "off"}, {"frame_ms", "0"}, {"splash", "0"},
                      {"seed", "495426"}, {"log", "plain-hero-gone.log"}})
    cfg.set(k, v);
  ASSERT_EQ(ink::game().startUp(), 0);
  loadResources();
  ink::world().setBoundary(ink::Box(ink::Vector(0, 0), 320, 96));
  ink::world().setView(ink::Box(ink::Vector(0, 0), 160, 48));
  new QuestStart;
  new ink::Pause(ink::Keyboard::F10);

  tap(ink::Keyboard::P, 5);     // the plain hero, in the forest
  tap(ink::Keyboard::F6, 155);  // on to the desert
  ASSERT_EQ(count("Player"), 1);
  ASSERT_GT(count("Skunk"), 0);
  EventDamage lethal(100);      // as a skunk's touches would, at last
  ink::world().objectsOfType("Player").front()->eventHandler(&lethal);
  ink::game().runFrames(5);
  ASSERT_EQ(count("Player"), 0);
  EXPECT_EQ(count("GameOver"), 0) << "the plain hero is simply removed";

  // Three minutes of game time later the desert is still there, skunks and all.
  ink::game().runFrames(5455);
  EXPECT_GT(count("Skunk"), 0);
  EXPECT_EQ(count("Swamp"), 0);
  EXPECT_FALSE(ink::game().getGameOver());

  tap(ink::Keyboard::F6, 1);
  EXPECT_EQ(count("Skunk"), 0);
  EXPECT_EQ(count("Swamp"), 1) << "F6 moves a run on without a hero";
  ink::game().runFrames(155);
  EXPECT_EQ(count("Player"), 1) << "the swamp brings a fresh plain hero";
  ink::game().shutDown();
}

}  // namespace
