// The title screen's keys 1 to 4 start the forest with each class, its readouts at their
// start values.
#include "HeroTestKit.h"
#include "heroes/ClassHero.h"
#include "quest/QuestStart.h"

namespace {

class HeroChoiceTest : public HeroFixture {};

TEST_F(HeroChoiceTest, KeysOneToFourStartTheForestWithEachClass) {
  struct Case {
    ink::Keyboard::Key key;
    const char* type;
    const char* sprite;
    int health;
    const char* cooldown;
    int shown;
    // Horizontal velocity while D is held; the Rogue's 0.7 stands out from the 0.4 of the others.
    float walk;
  };
  // clang-format off
  const Case cases[] = {
      {ink::Keyboard::NUM1, "Wizard", "wizard", 10, "Freeze Cooldown:", 10, 0.4f},
      {ink::Keyboard::NUM2, "Cleric", "cleric", 10, "Heal Cooldown:", 15, 0.4f},
      {ink::Keyboard::NUM3, "Warrior", "warrior", 20, "Whirlwind Cooldown:", 20, 0.4f},
      {ink::Keyboard::NUM4, "Rogue", "rogue", 15, "Shadowstep Cooldown:", 20, 0.7f},
  };
  // clang-format on
  for (const Case& c : cases) {
    restart();
    new QuestStart;
    frames(1);
    // Press and release fall within one frame, so the hero, reticle, skunks and readouts checked
    // below must all exist after that single frame.
    tap(c.key);
    ASSERT_EQ(count(c.type), 1) << c.type;
    // Null if the object is not a ClassHero, so the next check must stop the test before the
    // pointer is used.
    auto* hero = first<ClassHero>(c.type);
    ASSERT_NE(hero, nullptr) << c.type;
    EXPECT_EQ(spriteOf(hero), c.sprite);
    EXPECT_EQ(hero->getPosition(), ink::Vector(160, 48)) << c.type;
    EXPECT_EQ(ink::world().getViewFollowing(), hero) << c.type;
    EXPECT_EQ(count("Reticle"), 1) << c.type;
    EXPECT_EQ(count("QuestStart"), 0) << c.type;
    EXPECT_EQ(count("Skunk"), 10) << c.type;
    EXPECT_EQ(readoutValue("Health"), c.health) << c.type;
    EXPECT_EQ(readoutValue(c.cooldown), c.shown) << c.type;
    // Held rather than tapped, so the velocity is read while the key is still down.
    keyDown(ink::Keyboard::D);
    frames(1);
    EXPECT_NEAR(hero->getVelocity().getX(), c.walk, 1e-6) << c.type;
    keyUp(ink::Keyboard::D);
    frames(1);
  }
}

}  // namespace
