// A class hero is seen whole: its box stays in the world, so in every land's corners each of
// its cells is on the screen; the Rogue's shadowstep to a skunk in the top rows lands in a row
// where the whole Rogue fits, not in its old row.
#include <cmath>
#include <string>

#include "GameFixture.h"
#include "Stinkbane.h"
#include "heroes/ClassHero.h"
#include "heroes/Rogue.h"
#include "ink/DisplayManager.h"
#include "ink/Pause.h"
#include "ink/WorldManager.h"
#include "ink/utility.h"
#include "quest/QuestStart.h"

namespace {

ink::Object* theHero() {
  for (ink::Object* o : ink::world().getAllObjects(false))
    if (dynamic_cast<ClassHero*>(o)) return o;
  return nullptr;
}

// The first and last view cells the hero's sprite is drawn on, as the display places it.
struct Cells {
  int left, top, right, bottom;
};
Cells drawnCells(const ink::Object* hero) {
  const ink::Box box = hero->getBox();
  const ink::Vector corner = ink::world().getView().getCorner();
  const int w = static_cast<int>(box.getHorizontal()), h = static_cast<int>(box.getVertical());
  const int left = static_cast<int>(std::floor(hero->getPosition().getX() - (w - 1) * 0.5f - corner.getX() + 0.5f));
  const int top = static_cast<int>(std::floor(hero->getPosition().getY() - (h - 1) * 0.5f - corner.getY() + 0.5f));
  return {left, top, left + w - 1, top + h - 1};
}

class KeepIn : public GameFixture {};

// Each class, in each land (F6 clears one, the banner builds the next), walked diagonally
// into each of the world's four corners for a while: its box never leaves the world and its
// sprite never leaves the view.
TEST_F(KeepIn, EveryClassStaysWhollyInViewInEveryCornerOfEveryLand) {
  const struct {
    const char* name;
    ink::Keyboard::Key key;
  } classes[] = {{"Wizard", ink::Keyboard::NUM1},
                 {"Cleric", ink::Keyboard::NUM2},
                 {"Warrior", ink::Keyboard::NUM3},
                 {"Rogue", ink::Keyboard::NUM4}};
  const struct {
    ink::Keyboard::Key x, y;
  } corners[] = {{ink::Keyboard::A, ink::Keyboard::W},
                 {ink::Keyboard::D, ink::Keyboard::W},
                 {ink::Keyboard::A, ink::Keyboard::S},
                 {ink::Keyboard::D, ink::Keyboard::S}};
  const char* lands[] = {"forest", "desert", "swamp", "frost", "boss fight"};
  for (const auto& c : classes) {
    start(7);
    new QuestStart;
    new ink::Pause(stinkbane::kPauseKey);
    frames(2);
    tap(c.key);
    frames(2);
    int landsWalked = 0;
    for (int land = 0; land < 5; ++land) {
      const std::string where = std::string(c.name) + " in the " + lands[land];
      int outOfWorld = 0, outOfView = 0;
      for (const auto& corner : corners) {
        keyDown(corner.x);
        keyDown(corner.y);
        for (int f = 0; f < 400; ++f) {
          frames(1);
          // The skunks held still and harmless: the test walks, they are not its business.
          for (ink::Object* s : ink::world().objectsOfType("Skunk")) s->setActive(false);
          ink::Object* hero = theHero();
          ASSERT_NE(hero, nullptr) << where;
          if (!ink::world().boxInside(hero->getWorldBox())) ++outOfWorld;
          const Cells cells = drawnCells(hero);
          if (cells.left < 0 || cells.top < 0 || cells.right >= ink::display().getHorizontal() ||
              cells.bottom >= ink::display().getVertical())
            ++outOfView;
        }
        keyUp(corner.x);
        keyUp(corner.y);
        frames(2);
      }
      EXPECT_EQ(outOfWorld, 0) << where;
      EXPECT_EQ(outOfView, 0) << where;
      ++landsWalked;
      if (land == 4) break;
      // On to the next land: every skunk removed (F6, heard by each skunk), the banner's 150
      // frames, the new land.
      for (ink::Object* s : ink::world().getAllObjects(true))
        if (s->getType() == "Skunk") s->setActive(true);
      tap(ink::Keyboard::F6);
      frames(160);
    }
    EXPECT_EQ(landsWalked, 5) << c.name;
  }
}

// A skunk in row 0 or 1: the shadowstep comes out two rows above it where that is in the world,
// otherwise in the top row where the whole Rogue fits; the strike lands either way.
TEST_F(KeepIn, AShadowstepToASkunkInTheTopRowsLandsInTheWorld) {
  for (float skunkRow : {0.0f, 1.0f, 1.5f, 5.0f}) {
    SCOPED_TRACE("skunk in row " + std::to_string(skunkRow));
    start(1);
    auto* rogue = new Rogue;
    rogue->setPosition(ink::Vector(160, 48));
    auto* skunk = new ink::Object;  // a still skunk: the Rogue comes out on its left
    skunk->setType("Skunk");
    skunk->setPosition(ink::Vector(200, skunkRow));
    ink::world().setViewFollowing(rogue);
    frames(1);
    const ink::Vector aim = ink::worldToView(skunk->getPosition());
    click(ink::Mouse::RIGHT, aim.getX(), aim.getY());
    const ink::Box box = rogue->getBox();
    const float wanted = static_cast<float>(static_cast<int>(skunkRow) - 2);
    const float top = std::ceil(-box.getCorner().getY());  // the first row with the whole Rogue in
    EXPECT_EQ(rogue->getPosition().getY(), std::max(wanted, top));
    EXPECT_LT(rogue->getPosition().getX(), 200) << "beside the skunk, not left where it stood";
    EXPECT_GT(rogue->getPosition().getX(), 190);
    EXPECT_TRUE(ink::world().boxInside(rogue->getWorldBox()));
  }
}

}  // namespace
