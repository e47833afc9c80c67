// The Wizard's fireball and freeze spell, with their cooldowns, through scripted clicks.
#include "HeroTestKit.h"
#include "combat/Fireball.h"
#include "enemies/Skunk.h"
#include "heroes/Wizard.h"

namespace {

class WizardTest : public HeroFixture {
 protected:
  Wizard* makeWizard(int area = 0) {
    auto* w = area == 0 ? new Wizard : new Wizard(area);
    ink::world().setViewFollowing(w);
    frames(1);
    return w;
  }
  static void clickAt(ink::Mouse::Button b, ink::Vector world, int n = 1) {
    const ink::Vector v = viewOf(world);
    click(b, v.getX(), v.getY(), n);
  }
  // An ordinary skunk standing far from the Wizard (it does not chase beyond 40 cells).
  static Skunk* farSkunk(ink::Vector at) {
    auto* s = new Skunk;
    s->setPosition(at);
    return s;
  }
};

TEST_F(WizardTest, NoFireballInTheFirstNinetySteps) {
  Wizard* w = makeWizard();  // 2 steps
  frames(43);                // 88 steps
  clickAt(ink::Mouse::LEFT, w->getPosition() + ink::Vector(10, 0));
  EXPECT_EQ(count("Fireball"), 0);
  clickAt(ink::Mouse::LEFT, w->getPosition() + ink::Vector(10, 0));  // 90 steps
  EXPECT_EQ(count("Fireball"), 1);                                   // one click casts once, though it is handled twice
  clickAt(ink::Mouse::LEFT, w->getPosition() + ink::Vector(10, 0));
  EXPECT_EQ(count("Fireball"), 1);  // the next one waits 90 steps again
}

TEST_F(WizardTest, FreezeSpellNotReadyForThreeHundredStepsAndItsReadout) {
  Wizard* w = makeWizard();
  Skunk* s = farSkunk(w->getPosition() + ink::Vector(100, 20));
  EXPECT_EQ(readoutValue("Freeze Cooldown:"), 10);
  frames(14);  // 30 steps in all
  EXPECT_EQ(readoutValue("Freeze Cooldown:"), 9);
  frames(134);  // 298 steps
  EXPECT_EQ(readoutValue("Freeze Cooldown:"), 1);
  clickAt(ink::Mouse::RIGHT, w->getPosition());
  EXPECT_FALSE(s->isFrozen());
  EXPECT_EQ(readoutValue("Freeze Cooldown:"), 0);  // sent on the 300th step: ready now
  clickAt(ink::Mouse::RIGHT, w->getPosition());
  EXPECT_TRUE(s->isFrozen());
}

TEST_F(WizardTest, SecondFreezeHundredFramesLaterDoesNothingAndTheReadoutShowsFour) {
  Wizard* w = makeWizard();
  Skunk* s = farSkunk(w->getPosition() + ink::Vector(100, 20));
  frames(149);
  clickAt(ink::Mouse::RIGHT, w->getPosition(), 100);
  EXPECT_FALSE(s->isFrozen());  // thawed after its 90 steps
  clickAt(ink::Mouse::RIGHT, w->getPosition());
  EXPECT_FALSE(s->isFrozen());
  EXPECT_EQ(readoutValue("Freeze Cooldown:"), 4);  // the value sent with 120 steps left
}

TEST_F(WizardTest, FreezeBroadcastStopsSkunksForNinetyStepsButNotTheWizard) {
  Wizard* w = makeWizard();
  Skunk* a = farSkunk(ink::Vector(30, 20));
  Skunk* b = farSkunk(ink::Vector(290, 80));
  frames(149);
  keyDown(ink::Keyboard::D);
  clickAt(ink::Mouse::RIGHT, w->getPosition());
  for (Skunk* s : {a, b}) {
    EXPECT_TRUE(s->isFrozen());
    EXPECT_EQ(s->getVelocity(), ink::Vector(0, 0));
  }
  EXPECT_FALSE(w->isFrozen());
  EXPECT_FLOAT_EQ(w->getVelocity().getX(), 0.4f);  // still walking
  const ink::Vector where = a->getPosition();
  frames(88);  // the skunks step once a frame: 89 of their 90 steps
  EXPECT_TRUE(a->isFrozen());
  EXPECT_EQ(a->getPosition(), where);
  frames(1);
  EXPECT_FALSE(a->isFrozen());
  EXPECT_FALSE(b->isFrozen());
}

TEST_F(WizardTest, FireballDamageGrowsWithTheArea) {
  struct Case {
    int area;
    int damage;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{2, 3}}) {
    restart();
    Wizard* w = makeWizard(c.area);
    frames(44);
    auto* s = new SkunkDummy(w->getPosition() + ink::Vector(12, 0));
    clickAt(ink::Mouse::LEFT, s->getPosition(), 12);
    EXPECT_EQ(s->hits, std::vector<int>{c.damage}) << "area " << c.area;
    EXPECT_EQ(count("Fireball"), 0) << "the fireball ends on the skunk";
  }
}

TEST_F(WizardTest, FireballCastOnItsOwnCellStaysAndStillVanishes) {
  Wizard* w = makeWizard();
  frames(44);
  clickAt(ink::Mouse::LEFT, w->getPosition());
  ASSERT_EQ(count("Fireball"), 1);
  ink::Object* f = first("Fireball");
  const ink::Vector where = f->getPosition();
  EXPECT_EQ(f->getVelocity(), ink::Vector(0, 0));
  frames(28);  // 29 of its 30 steps
  ASSERT_EQ(count("Fireball"), 1);
  EXPECT_EQ(first("Fireball")->getPosition(), where);
  frames(1);
  EXPECT_EQ(count("Fireball"), 0);
  clickAt(ink::Mouse::LEFT, w->getPosition());
  EXPECT_EQ(count("Fireball"), 0) << "the cast still used up the 90 steps";
}

}  // namespace
