// The title screen and the forest it sets up.
#include "GameFixture.h"
#include "heroes/Player.h"
#include "ink/EventKeyboard.h"
#include "ink/Pause.h"
#include "quest/EnemyCounter.h"
#include "quest/QuestStart.h"

namespace {

using ink::Keyboard::Key;
using TitleScreen = GameFixture;

TEST_F(TitleScreen, ShowsTheTitleInTheMiddleOfTheWorldWithItsMusic) {
  auto* title = new QuestStart;
  EXPECT_EQ(title->getType(), "QuestStart");
  EXPECT_EQ(title->getPosition(), ink::Vector(160, 48));
  EXPECT_EQ(title->getSolidness(), ink::SPECTRAL);
  const ink::Box view = ink::world().getView();
  // The view is 160 cells wide and 48 high, so centring it on (160, 48) puts the corner at (160 -
  // 80, 48 - 24) = (80, 24).
  EXPECT_EQ(view.getCorner(), ink::Vector(80, 24)) << "the view is centred on the title";
  // The track is compared only where getMusic finds it, so the test also holds on a set-up without
  // the music.
  if (ink::resources().getMusic("start music")) {
    EXPECT_EQ(ink::resources().playingMusic(), std::vector<std::string>{"start music"});
  }
}

TEST_F(TitleScreen, StopsTheRunsTracksWhenItComesBack) {
  for (const char* track : {"forest bgm", "game over", "victory"}) ink::resources().playMusic(track, true);
  new QuestStart;
  // An empty list passes as well: what matters is that none of the three run tracks is still
  // playing.
  for (const std::string& track : ink::resources().playingMusic()) EXPECT_EQ(track, "start music");
}

TEST_F(TitleScreen, PStartsTheForestWithThePlainHero) {
  new QuestStart;
  tap(ink::Keyboard::P);
  EXPECT_EQ(count("QuestStart"), 0);
  // A hard stop, because a missing hero and a view that follows nothing could otherwise compare
  // equal below.
  ASSERT_EQ(count("Player"), 1);
  auto* hero = first<Player>("Player");
  EXPECT_EQ(ink::world().getViewFollowing(), hero);
  // The counter is found by the type string "ViewObject", not by its class name.
  auto* counter = first<EnemyCounter>("ViewObject");
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->getAreaIndex(), 0);
  EXPECT_EQ(counter->getHeroType(), 0);
  if (ink::resources().getMusic("forest bgm")) {
    // Comparing the whole list also shows that the title's own music has stopped.
    EXPECT_EQ(ink::resources().playingMusic(), std::vector<std::string>{"forest bgm"});
  }
}

TEST_F(TitleScreen, KeypadDigitsAndOtherKeysDoNothing) {
  for (Key key : {ink::Keyboard::KP1, ink::Keyboard::KP2, ink::Keyboard::KP3, ink::Keyboard::KP4, ink::Keyboard::KP0,
                  ink::Keyboard::NUM5, ink::Keyboard::SPACE, ink::Keyboard::RETURN}) {
    // Each key gets a fresh game, so a forest started by one key cannot spoil the count for the
    // next.
    start(1);
    new QuestStart;
    tap(key, 3);
    EXPECT_EQ(count("QuestStart"), 1) << ink::Keyboard::keyName(key);
    EXPECT_EQ(count("Skunk"), 0);
    EXPECT_FALSE(ink::game().getGameOver());
  }
}

TEST_F(TitleScreen, AnyActionOfTheKeyActsAndAHeldKeyStartsExactlyOneForest) {
  for (ink::EventKeyboardAction action : {ink::KEY_PRESSED, ink::KEY_DOWN, ink::KEY_RELEASED}) {
    start(1);
    auto* title = new QuestStart;
    ink::EventKeyboard p(ink::Keyboard::P, action);
    // Calling the handler directly runs no frame, so the skunks counted next must have been built
    // inside this call. It returns 1 for an event it handles and 0 for one it ignores.
    EXPECT_EQ(title->eventHandler(&p), 1);
    EXPECT_EQ(count("Skunk"), 10) << "action " << action;
    EXPECT_FALSE(title->isActive());
  }
  start(1);
  new QuestStart;
  // Held for five frames and then released, the key gives the title several chances to act. A
  // second start would add ten more skunks and another hero.
  keyDown(ink::Keyboard::P);
  frames(5);
  keyUp(ink::Keyboard::P);
  frames(2);
  EXPECT_EQ(count("Skunk"), 10);
  EXPECT_EQ(count("Player"), 1);
  EXPECT_EQ(readoutValue("Skunks Remaining:"), 10);
}

// Keys choose; keys, the mouse and steps count the idle time before the demo; nothing else.
TEST_F(TitleScreen, OnlyInputAndStepsAreItsBusiness) {
  auto* title = new QuestStart;
  ink::Event other(ink::OUT_EVENT);
  EXPECT_EQ(title->eventHandler(&other), 0);
  ink::Event step(ink::STEP_EVENT);
  EXPECT_EQ(title->eventHandler(&step), 1);
}

TEST_F(TitleScreen, QEndsTheGame) {
  new QuestStart;
  tap(ink::Keyboard::Q);
  EXPECT_TRUE(ink::game().getGameOver());
}

TEST_F(TitleScreen, F10PausesOnTheTitleAndInPlayUntilAnotherKey) {
  new QuestStart;
  // The pause key belongs to an object of its own, which has to be made beside the title.
  new ink::Pause(ink::Keyboard::F10);
  tap(ink::Keyboard::F10, 3);
  EXPECT_TRUE(ink::game().isPaused());
  // Read while paused, so this is the frozen count that the resumed frames are measured from.
  const int steps = ink::game().getStepCount();
  EXPECT_NE(screenText().find("PAUSED"), std::string::npos);
  // P is chosen because it would start the forest if it got through; the title still standing
  // shows that it did not.
  tap(ink::Keyboard::P, 2);  // the resuming key is not handed to the game
  EXPECT_FALSE(ink::game().isPaused());
  EXPECT_EQ(count("QuestStart"), 1);
  EXPECT_EQ(ink::game().getStepCount(), steps + 2);  // the resuming frame steps already

  tap(ink::Keyboard::P);
  ASSERT_EQ(count("Player"), 1);
  // D stays down through the pause: a hero with no reason to move would prove nothing by standing
  // still.
  keyDown(ink::Keyboard::D);
  frames(4);
  // With 0 frames the position is read before the pause key has had a frame, so the comparison
  // also covers the frame in which the pause begins.
  tap(ink::Keyboard::F10, 0);
  const ink::Vector at = first("Player")->getPosition();
  frames(10);
  EXPECT_TRUE(ink::game().isPaused());
  EXPECT_EQ(first("Player")->getPosition(), at) << "no steps, no moves while paused";
  tap(ink::Keyboard::SPACE);
  EXPECT_FALSE(ink::game().isPaused());
}

using Forest = GameFixture;

TEST_F(Forest, HasTenSkunksTreesWithTuftsAtTheirFeetAndLooseTufts) {
  // The numbers of trees and tufts vary with the seed, so several seeds are tried and ranges are
  // checked.
  for (int seed : {1, 2, 3, 42, 1234}) {
    start(seed);
    new QuestStart;
    tap(ink::Keyboard::P, 0);  // the census of the set-up frame, before anything moves
    frames(1);
    SCOPED_TRACE("seed " + std::to_string(seed));
    EXPECT_EQ(count("Skunk"), 10);
    EXPECT_EQ(readoutValue("Skunks Remaining:"), 10);
    const ink::ObjectList trees = all("Tree");
    EXPECT_GE(trees.size(), 10u);
    EXPECT_LE(trees.size(), 39u);
    // In world order each tree is followed by its two tufts; the loose tufts come last.
    const ink::ObjectList world = ink::world().getAllObjects(true);
    // With 12 trees and 70 tufts, 70 - 24 leaves 46 loose ones. The subtraction is unsigned: fewer
    // than two tufts a tree would wrap to a huge number and fail the upper bound.
    std::size_t looseTufts = count("Grass") - 2 * trees.size();
    EXPECT_GE(looseTufts, 40u);
    EXPECT_LE(looseTufts, 69u);
    for (std::size_t i = 0; i < world.size(); ++i) {
      if (world[i]->getType() != "Tree") continue;
      // Stops the test before the two reads past this tree could leave the list: a tree at index
      // 50 needs at least 53 objects.
      ASSERT_LT(i + 2, world.size());
      const ink::Vector at = world[i]->getPosition();
      EXPECT_EQ(world[i + 1]->getType(), "Grass");
      // A tree at (100, 30) has its tufts at (106, 34) and (94, 34), four rows further down the
      // screen.
      EXPECT_EQ(world[i + 1]->getPosition(), at + ink::Vector(6, 4));
      EXPECT_EQ(world[i + 2]->getType(), "Grass");
      EXPECT_EQ(world[i + 2]->getPosition(), at + ink::Vector(-6, 4));
    }
  }
}

TEST_F(Forest, IsBuiltInOrderCounterHeroSkunksScenery) {
  new QuestStart;
  tap(ink::Keyboard::P);
  std::vector<std::string> order;
  for (ink::Object* o : ink::world().getAllObjects(true))
    if (order.empty() || order.back() != o->getType()) order.push_back(o->getType());
  // Neighbours of one type were folded into one entry, so the ten skunks fill a single place and
  // each index below stands for a stage of the building. The check also keeps those indexes within
  // the list.
  ASSERT_GE(order.size(), 5u);
  EXPECT_EQ(order[0], "ViewObject");
  EXPECT_EQ(order[1], "Reticle");
  EXPECT_EQ(order[2], "Player");
  EXPECT_EQ(order[3], "Skunk");
  EXPECT_EQ(order[4], "Tree");
}

TEST_F(Forest, TheScreenShowsTheCounterAndTheForest) {
  new QuestStart;
  tap(ink::Keyboard::P, 2);
  const std::string screen = screenText();
  EXPECT_NE(screen.find("Skunks Remaining:"), std::string::npos);
  EXPECT_NE(screen.find("10"), std::string::npos);
  EXPECT_NE(ink::world().getView().getCorner(), ink::Vector(0, 0)) << "the view follows the hero";
}

}  // namespace
