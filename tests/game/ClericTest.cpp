// The Cleric's holy bolt and heal, with their recharges and readouts.
#include "HeroTestKit.h"
#include "heroes/Cleric.h"

namespace {

// Drives a Cleric through real frames, clicks and damage events, then checks its health, its bolts
// and the on-screen readouts. A frame is two steps, and the frame run while making the hero counts
// towards each recharge, so the frame counts below are one short of the wait they stand for.
class ClericTest : public HeroFixture {
 protected:
  Cleric* makeCleric(int area = 0) {
    auto* c = area == 0 ? new Cleric : new Cleric(area);
    ink::world().setViewFollowing(c);
    frames(1);
    return c;
  }
  static void clickAt(ink::Mouse::Button b, ink::Vector world, int n = 1) {
    const ink::Vector v = viewOf(world);
    click(b, v.getX(), v.getY(), n);
  }
  static void hurt(Cleric* c, int amount) {
    EventDamage d(amount);
    c->eventHandler(&d);
  }
};

TEST_F(ClericTest, NoBoltInTheFirstSixtySteps) {
  Cleric* c = makeCleric();
  // With the frame from makeCleric this is 29 frames, so the first click falls in steps 59 and 60,
  // still too early, and the second just after.
  frames(28);  // 58 steps
  clickAt(ink::Mouse::LEFT, c->getPosition() + ink::Vector(10, 5));
  EXPECT_EQ(count("HolyBolt"), 0);
  clickAt(ink::Mouse::LEFT, c->getPosition() + ink::Vector(10, 5));
  ASSERT_EQ(count("HolyBolt"), 1);
  ink::Object* bolt = first("HolyBolt");
  EXPECT_NEAR(bolt->getVelocity().getMagnitude(), 1.0f, 1e-6);
  // Equal cross products mean the velocity is parallel to the (10, 5) offset, whatever its length.
  EXPECT_NEAR(bolt->getVelocity().getX() * 5, bolt->getVelocity().getY() * 10, 1e-5) << "toward the pointer";
  clickAt(ink::Mouse::LEFT, c->getPosition() + ink::Vector(10, 5));
  EXPECT_EQ(count("HolyBolt"), 1) << "the next bolt waits 60 steps";
}

TEST_F(ClericTest, NoHealInTheFirstFourHundredFiftySteps) {
  Cleric* c = makeCleric();
  hurt(c, 5);
  EXPECT_EQ(readoutValue("Heal Cooldown:"), 15);
  // 224 frames in all; the first click below uses up steps 449 and 450, so only the second one
  // heals.
  frames(223);  // 448 steps
  EXPECT_EQ(readoutValue("Heal Cooldown:"), 1);
  clickAt(ink::Mouse::RIGHT, c->getPosition());
  EXPECT_EQ(c->getHealth(), 5);
  EXPECT_EQ(readoutValue("Heal Cooldown:"), 0);
  clickAt(ink::Mouse::RIGHT, c->getPosition());
  EXPECT_EQ(c->getHealth(), 7) << "healed once, though the click is handled twice";
  EXPECT_EQ(readoutValue("Health"), 7);
  EXPECT_GT(ink::burstParticleCount(), 0);
}

TEST_F(ClericTest, HealIsCappedAtMaximumAndSpentEvenAtFullHealth) {
  struct Case {
    int damage;
    int healed;
  };
  // One damage leaves 9, and a heal of 2 would give 11 without the cap.
  for (const Case& k : {Case{1, 10}, Case{0, 10}}) {
    restart();
    Cleric* c = makeCleric();
    if (k.damage) hurt(c, k.damage);
    readout("Health")->setValue(7);  // the heal sets the readout, it does not add to it
    frames(224);
    clickAt(ink::Mouse::RIGHT, c->getPosition());
    EXPECT_EQ(c->getHealth(), k.healed) << "after " << k.damage << " damage";
    EXPECT_EQ(readoutValue("Health"), 10);
    EXPECT_EQ(readoutValue("Heal Cooldown:"), 0);
    frames(14);  // 30 steps of the new recharge
    EXPECT_EQ(readoutValue("Heal Cooldown:"), 14);
  }
}

TEST_F(ClericTest, HealAmountGrowsWithTheArea) {
  struct Case {
    int area;
    int healed;
  };
  for (const Case& k : {Case{0, 6}, Case{1, 7}, Case{2, 8}, Case{3, 9}}) {
    restart();
    Cleric* c = makeCleric(k.area);
    // Leaves 4 health, so even area 3's heal of 5 ends at 9 and the cap of 10 can't hide the
    // amount.
    hurt(c, 6);
    frames(224);
    clickAt(ink::Mouse::RIGHT, c->getPosition());
    EXPECT_EQ(c->getHealth(), k.healed) << "area " << k.area;
    EXPECT_EQ(readoutValue("Health"), k.healed) << "area " << k.area;
  }
}

}  // namespace
