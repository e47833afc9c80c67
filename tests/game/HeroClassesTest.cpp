// What every one of the four classes does alike, on the real classes: giving up, and the
// death that follows it.
#include <functional>

#include "HeroTestKit.h"
#include "heroes/Cleric.h"
#include "heroes/Rogue.h"
#include "heroes/Warrior.h"
#include "heroes/Wizard.h"

namespace {

struct HeroCase {
  const char* type;
  int health;
  std::function<ClassHero*()> make;
};

// clang-format off
const HeroCase kHeroes[] = {
    {"Warrior", 20, [] { return new Warrior; }},
    {"Wizard", 10, [] { return new Wizard; }},
    {"Rogue", 15, [] { return new Rogue; }},
    {"Cleric", 10, [] { return new Cleric; }},
};
// clang-format on

class HeroClassesTest : public HeroFixture {};

TEST_F(HeroClassesTest, QGivesUpAndTheDeathThrowsTwoBurstsAndShakesTheScreen) {
  for (const HeroCase& h : kHeroes) {
    restart();
    h.make();
    frames(1);
    ASSERT_EQ(ink::burstParticleCount(), 0);
    keyDown(ink::Keyboard::Q);
    frames(1);
    EXPECT_EQ(count(h.type), 0) << h.type << " is gone at the end of the frame";
    EXPECT_EQ(readoutValue("Health"), h.health - 100) << h.type;
    // Two splashes of kind 1 at scale 3, 24 blobs each; the shake began this frame.
    EXPECT_EQ(ink::burstParticleCount(), 48) << h.type;
    EXPECT_EQ(ink::display().shakeFramesLeft(), 19) << h.type;
  }
}

TEST_F(HeroClassesTest, QGivesUpWhileInvulnerable) {
  for (const HeroCase& h : kHeroes) {
    restart();
    ClassHero* hero = h.make();
    EventDamage hit(1);
    hero->eventHandler(&hit);
    frames(10);
    ASSERT_GT(hero->getInvulnerableTimer(), 0) << h.type;
    tap(ink::Keyboard::Q);
    EXPECT_EQ(count(h.type), 0) << h.type;
    EXPECT_EQ(readoutValue("Health"), h.health - 1 - 100) << h.type << ": one blow, not one per delivery";
  }
}

}  // namespace
