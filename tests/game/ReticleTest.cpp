// The aiming mark: where the mouse last moved, in world cells, drawn as a red "+".
#include <cmath>

#include "HeroTestKit.h"
#include "heroes/Reticle.h"
#include "heroes/Warrior.h"

namespace {

class ReticleTest : public HeroFixture {
 protected:
  // The character drawn at a view cell.
  static char32_t cellAt(int col, int row) { return ink::display().screen().at(col, row).ch; }
};

TEST_F(ReticleTest, FollowsMouseMotionInWorldCellsButNotClicks) {
  auto* reticle = new Reticle;
  EXPECT_EQ(reticle->getType(), "Reticle");
  EXPECT_EQ(reticle->getSolidness(), ink::SPECTRAL);
  EXPECT_EQ(reticle->getAltitude(), 4);
  ink::world().setViewPosition(ink::Vector(200, 60));  // view corner (120, 36)
  mouseMove(10, 5);
  frames(1);
  EXPECT_EQ(reticle->getPosition(), ink::Vector(130, 41));
  EXPECT_EQ(cellAt(10, 5), U'+');
  const ink::Cell& mark = ink::display().screen().at(10, 5);
  ASSERT_TRUE(mark.hasBg) << "the mark brings its own cell, whatever sprite is behind it";
  EXPECT_GT(mark.fg.r, mark.fg.g) << "still a red mark";
  EXPECT_GE(ink::contrastRatio(mark.fg, mark.bg), 4.5) << "readable over every sprite";
  // A click, and a held button, are not handled (the engine reports any pointer motion that
  // comes with them as a move of its own).
  for (ink::EventMouseAction action : {ink::CLICKED, ink::PRESSED}) {
    const ink::EventMouse e(action, ink::Mouse::LEFT, ink::Vector(50, 20));
    EXPECT_EQ(reticle->eventHandler(&e), 0);
  }
  click(ink::Mouse::LEFT, 10, 5);
  EXPECT_EQ(reticle->getPosition(), ink::Vector(130, 41)) << "clicks do not move the mark";
  mouseMove(70.5f, 40.5f);
  frames(1);
  EXPECT_EQ(reticle->getPosition(), ink::Vector(190.5f, 76.5f));
}

TEST_F(ReticleTest, StaysPutInTheWorldWhenTheViewScrolls) {
  auto* reticle = new Reticle;
  auto* hero = new Warrior;
  ink::world().setViewFollowing(hero);
  mouseMove(100, 24);
  frames(1);  // view corner (80, 24)
  const ink::Vector mark = reticle->getPosition();
  EXPECT_EQ(mark, ink::Vector(180, 48));
  EXPECT_EQ(cellAt(100, 24), U'+');
  keyDown(ink::Keyboard::D);  // 0.4 cells a frame: the view scrolls with the Warrior
  frames(20);
  EXPECT_EQ(reticle->getPosition(), mark);
  const ink::Vector onScreen = viewOf(mark);
  EXPECT_LT(onScreen.getX(), 100);
  EXPECT_EQ(cellAt(static_cast<int>(onScreen.getX()), static_cast<int>(onScreen.getY())), U'+');
}

TEST_F(ReticleTest, NothingCollidesWithIt) {
  auto* reticle = new Reticle;
  mouseMove(20, 20);
  frames(1);
  auto* s = new SkunkDummy(reticle->getPosition() - ink::Vector(3, 0), ink::Vector(1, 0));
  frames(6);  // the skunk crosses the mark
  EXPECT_TRUE(ink::world().getCollisions(s, reticle->getPosition()).empty());
  EXPECT_EQ(reticle->getPosition(), ink::viewToWorld(ink::Vector(20, 20)));
}

}  // namespace
