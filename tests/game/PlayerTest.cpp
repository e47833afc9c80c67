// The plain hero: grid walking, its margins, Q, and its death handing over to the game-over screen.
#include "GameFixture.h"
#include "QuestHelpers.h"
#include "combat/EventDamage.h"
#include "combat/EventFreeze.h"
#include "enemies/Skunk.h"
#include "heroes/Player.h"
#include "ink/EventKeyboard.h"
#include "ink/Particles.h"

namespace {

using ink::Keyboard::Key;
using PlainHero = GameFixture;

TEST_F(PlainHero, StartsAtTheWorldCentreWithTenHealthAndNoHud) {
  auto* hero = new Player;
  EXPECT_EQ(hero->getType(), "Player");
  EXPECT_EQ(hero->getPosition(), ink::Vector(160, 48));
  EXPECT_EQ(hero->getHealth(), 10);
  EXPECT_EQ(hero->getAnimation().getSprite(), nullptr);
  EXPECT_EQ(count("ViewObject"), 0);
}

TEST_F(PlainHero, HoldingAKeyMovesOneCellEverySecondFrame) {
  struct Case {
    Key key;
    ink::Vector step;
  } cases[] = {
      {ink::Keyboard::D, {1, 0}}, {ink::Keyboard::A, {-1, 0}}, {ink::Keyboard::W, {0, -1}}, {ink::Keyboard::S, {0, 1}}};
  for (const Case& c : cases) {
    start(1);
    auto* hero = new Player;
    keyDown(c.key);
    std::vector<float> moved;  // cells from the start after each frame, along the key's axis
    for (int f = 0; f < 8; ++f) {
      frames(1);
      ink::Vector d = hero->getPosition() - ink::Vector(160, 48);
      moved.push_back(d.getX() * c.step.getX() + d.getY() * c.step.getY());
    }
    // The first move waits for the starting timer of 2 steps, then one every second frame.
    EXPECT_EQ(moved, (std::vector<float>{0, 0, 1, 1, 2, 2, 3, 3})) << ink::Keyboard::keyName(c.key);
  }
}

TEST_F(PlainHero, StaysAtTheLeftMarginAndTheRefusedMoveRestartsTheWait) {
  auto* hero = new Player;
  hero->setPosition(ink::Vector(8, 48));
  frames(2);  // the starting wait runs out
  keyDown(ink::Keyboard::A);
  frames(1);  // refused at x = 8, but the timer is set again
  EXPECT_EQ(hero->getPosition().getX(), 8);
  keyUp(ink::Keyboard::A);
  keyDown(ink::Keyboard::D);
  frames(1);
  EXPECT_EQ(hero->getPosition().getX(), 8) << "the refused move restarted the 2-step wait";
  frames(1);
  EXPECT_EQ(hero->getPosition().getX(), 9);
}

TEST_F(PlainHero, KeepsInsideTheMarginsOfTheWorld) {
  struct Case {
    ink::Vector from;
    Key key;
  } cases[] = {{{311, 48}, ink::Keyboard::D}, {{160, 2}, ink::Keyboard::W}, {{160, 93}, ink::Keyboard::S}};
  for (const Case& c : cases) {
    start(1);
    auto* hero = new Player;
    hero->setPosition(c.from);
    keyDown(c.key);
    frames(6);
    EXPECT_EQ(hero->getPosition(), c.from) << ink::Keyboard::keyName(c.key);
  }
}

TEST_F(PlainHero, QuitsOnAPressOfQOnly) {
  struct Case {
    ink::EventKeyboardAction action;
    bool quits;
  } cases[] = {{ink::KEY_PRESSED, true}, {ink::KEY_DOWN, false}, {ink::KEY_RELEASED, false}};
  for (const Case& c : cases) {
    start(1);
    auto* hero = new Player;
    ink::EventKeyboard q(ink::Keyboard::Q, c.action);
    EXPECT_EQ(hero->eventHandler(&q), 1);
    EXPECT_EQ(ink::game().getGameOver(), c.quits) << "action " << c.action;
  }
  start(1);
  new Player;
  tap(ink::Keyboard::Q);
  EXPECT_TRUE(ink::game().getGameOver()) << "through the engine, in the frame of the press";
}

TEST_F(PlainHero, TakesDamageWithInvulnerabilityAndIgnoresFreeze) {
  auto* hero = new Player;
  EventDamage hit(3);
  EXPECT_EQ(hero->eventHandler(&hit), 1);
  EXPECT_EQ(hero->getHealth(), 7);
  EXPECT_EQ(hero->eventHandler(&hit), 1) << "ignored, but still handled";
  EXPECT_EQ(hero->getHealth(), 7);
  frames(44);
  hero->eventHandler(&hit);
  EXPECT_EQ(hero->getHealth(), 7) << "one step of the 45 left";
  frames(1);
  hero->eventHandler(&hit);
  EXPECT_EQ(hero->getHealth(), 4);

  hero->setVelocity(ink::Vector(0.5f, 0));
  EventFreeze freeze;
  EXPECT_EQ(hero->eventHandler(&freeze), 0);
  EXPECT_EQ(hero->getVelocity(), ink::Vector(0.5f, 0));
}

// Killed by a skunk, the plain hero ends the run as a class hero does: particles, shake and
// the game-over screen, then the title screen, from which P starts a new forest.
TEST_F(PlainHero, KilledBySkunksHandsOverToTheGameOverScreenAndTheTitle) {
  quest_test::ensureMusic();
  ink::resources().playMusic("forest bgm", true);
  auto* hero = new Player;
  const ink::Handle h = hero->getHandle();
  auto* skunk = new Skunk;
  skunk->setPosition(ink::Vector(163, 48));  // chases at once and keeps pushing into the hero
  int frame = 0;
  for (; frame < 600 && ink::world().find(h); ++frame) frames(1);
  ASSERT_EQ(ink::world().find(h), nullptr) << "ten touches, 45 steps apart";
  EXPECT_GT(frame, 9 * 45);
  EXPECT_EQ(count("GameOver"), 1) << "in the frame the hero is gone";
  EXPECT_GT(ink::burstParticleCount(), 0);
  EXPECT_GT(ink::display().shakeFramesLeft(), 0);
  EXPECT_EQ(quest_test::playing(), std::vector<std::string>{"game over"});
  EXPECT_FALSE(ink::game().getGameOver()) << "dying is not quitting";

  int shown = 0;
  for (; shown < 400 && count("QuestStart") == 0; ++shown) frames(1);
  EXPECT_EQ(count("QuestStart"), 1);
  EXPECT_EQ(count("GameOver") + count("Skunk"), 0);
  EXPECT_EQ(quest_test::playing(), std::vector<std::string>{"start music"});

  tap(ink::Keyboard::P);
  EXPECT_EQ(count("QuestStart"), 0);
  EXPECT_EQ(count("Player"), 1);
  EXPECT_EQ(count("Skunk"), 10);
  EXPECT_EQ(readoutValue("Skunks Remaining:"), 10);
  EXPECT_EQ(quest_test::playing(), std::vector<std::string>{"forest bgm"});
}

}  // namespace
