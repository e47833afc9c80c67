// Drawing into the cell screen: sprites by altitude, animation, single characters, shake and
// particles.
#include "EngineFixture.h"
#include "ink/DisplayManager.h"
#include "ink/Particles.h"

namespace {

using inktest::Probe;

// Draws sprites, single characters, shakes and particles through a headless engine and reads the
// cell screen back to check what landed where. A test writes and loads its sprites, places probes
// in the world, runs whole frames, and only then compares characters, rows or colours. The fixture
// starts the engine first and then sets a 40 by 10 world with a 20 by 5 view at its corner, so
// world positions equal screen cells until a test moves the view. Probes are created with new and
// not deleted here: the world destroys them in its sweep or at shutdown. The colour test at the
// end needs no engine.
class Drawing : public inktest::Engine {
 protected:
  void SetUp() override {
    Engine::SetUp();
    ink::world().setBoundary(ink::Box(ink::Vector(0, 0), 40, 10));
    ink::world().setView(ink::Box(ink::Vector(0, 0), 20, 5));
  }
  static std::vector<std::string> screen() { return ink::display().screen().text(); }
  static char32_t at(int col, int row) { return ink::display().screen().at(col, row).ch; }
};

// The label serves as both the object's type and its sprite's name, so the sprite must be loaded
// under it first or setSprite does not return 0. Objects are spectral so that tests can stack
// several on the same cells.
Probe* spriteObject(const char* label, ink::Vector where, int altitude) {
  auto* o = new Probe(label);
  o->setSolidness(ink::SPECTRAL);
  EXPECT_EQ(o->setSprite(label), 0);
  o->setPosition(where);
  o->setAltitude(altitude);
  return o;
}

// A sprite three wide is centred on its position, so at x = 5 it covers columns 4 to 6. The "b"
// row at altitude 4 covers the "aaa" row at 1, whose middle shows through the gap and gives "bab".
TEST_F(Drawing, HigherAltitudesDrawOverLowerOnesWhateverTheCreationOrder) {
  ASSERT_TRUE(inktest::loadSprite("a", inktest::spriteText(3, 1, {"aaa"})));
  ASSERT_TRUE(inktest::loadSprite("b", inktest::spriteText(3, 1, {"b b"})));  // a transparent middle
  ASSERT_TRUE(inktest::loadSprite("c", inktest::spriteText(1, 1, {"c"})));
  spriteObject("b", ink::Vector(5, 2), 4);
  spriteObject("a", ink::Vector(5, 2), 1);
  // Altitude 0 is the lowest, so this one is covered in column 6 although it was created after the
  // other two.
  spriteObject("c", ink::Vector(6, 2), 0);
  spriteObject("c", ink::Vector(4, 0), 3);
  ink::game().runFrames(1);
  EXPECT_EQ(screen()[2], "    bab             ");
  EXPECT_EQ(screen()[0], "    c               ");
  const ink::Rgb white{255, 255, 255};
  EXPECT_EQ(ink::display().screen().at(4, 2).fg, white);
  auto* bad = new Probe("bad");
  // Altitudes run from 0 to 4. A refused value leaves the object at its default of 2.
  EXPECT_EQ(bad->setAltitude(5), -1);
  EXPECT_EQ(bad->setAltitude(-1), -1);
  EXPECT_EQ(bad->getAltitude(), 2);
}

TEST_F(Drawing, SpritesDrawRelativeToTheViewAndClipAtItsEdges) {
  ASSERT_TRUE(inktest::loadSprite("box", inktest::spriteText(3, 3, {"123\n456\n789"})));
  // Centred on the corner, the box spans -1 to 1 both ways, so its first row and first column fall
  // off the screen.
  spriteObject("box", ink::Vector(0, 0), 2);   // only 5 6 8 9 show
  spriteObject("box", ink::Vector(25, 2), 2);  // outside the view
  ink::game().runFrames(1);
  EXPECT_EQ(screen()[0], "56                  ");
  EXPECT_EQ(screen()[1], "89                  ");
  // The view is set by its middle: 25 less half of 20 puts its left edge at 15. The second box
  // then has its middle in column 10 and fills columns 9 to 11, rows 1 to 3.
  ink::world().setViewPosition(ink::Vector(25, 2));  // corner 15, 0
  ink::game().runFrames(1);
  EXPECT_EQ(screen()[1], "         123        ");
  EXPECT_EQ(screen()[3], "         789        ");
}

// With a slowdown of 2 the three pictures last six frames, so frames seven and eight show the
// first one again. A slowdown of 0 never leaves the first picture.
TEST_F(Drawing, AnimationAdvancesEverySlowdownFrames) {
  ASSERT_TRUE(inktest::loadSprite("anim", inktest::spriteText(1, 1, {"0", "1", "2"}, 2)));
  ASSERT_TRUE(inktest::loadSprite("still", inktest::spriteText(1, 1, {"x", "y"}, 0)));
  spriteObject("anim", ink::Vector(1, 1), 2);
  spriteObject("still", ink::Vector(3, 1), 2);
  auto* held = spriteObject("anim", ink::Vector(5, 1), 2);
  // This has to follow setSprite, because giving an object a new sprite starts it at the first
  // picture.
  held->getAnimation().setIndex(2);
  held->getAnimation().setSlowdownCount(-1);  // held on its picture
  std::string shown, still, hold;
  for (int f = 0; f < 8; ++f) {
    ink::game().runFrames(1);
    shown += static_cast<char>(at(1, 1));
    still += static_cast<char>(at(3, 1));
    hold += static_cast<char>(at(5, 1));
  }
  // Each picture shows for exactly `slowdown` frames, the first one too.
  EXPECT_EQ(shown, "00112200");
  EXPECT_EQ(still, "xxxxxxxx");
  EXPECT_EQ(hold, "22222222");
}

TEST_F(Drawing, ChangingToAnotherSpriteStartsItFromItsFirstPicture) {
  ASSERT_TRUE(inktest::loadSprite("anim", inktest::spriteText(1, 1, {"0", "1", "2"}, 1)));
  ASSERT_TRUE(inktest::loadSprite("other", inktest::spriteText(1, 1, {"a", "b"}, 1)));
  auto* o = spriteObject("anim", ink::Vector(1, 1), 2);
  // At a slowdown of 1 the first frame shows picture 0 and the second picture 1. A restart at the
  // next setSprite would therefore show as '0' instead of '2'.
  ink::game().runFrames(2);
  EXPECT_EQ(at(1, 1), U'1');
  o->setSprite("anim");  // the same sprite again does not restart it
  ink::game().runFrames(1);
  EXPECT_EQ(at(1, 1), U'2');
  o->setSprite("other");
  ink::game().runFrames(1);
  EXPECT_EQ(at(1, 1), U'a');
}

TEST_F(Drawing, DrawChPutsOneCharacterAtAWorldPosition) {
  ink::world().setViewPosition(ink::Vector(20, 2.5f));  // corner 10, 0
  struct Draws : Probe {
    Draws() : Probe("draws") { setSolidness(ink::SPECTRAL); }
    // Characters are drawn from within draw, which the frame calls, because each frame starts on a
    // fresh screen.
    int draw() override {
      ink::display().drawCh(ink::Vector(12, 3), '@', ink::RED);
      // Less the corner at 10 this is 2.4, which lands in column 2.
      ink::display().drawCh(ink::Vector(12.4f, 1), 'r', ink::GREEN);  // rounds to the nearest cell
      ink::display().drawCh(ink::Vector(3, 3), 'x', ink::RED);        // left of the view
      // A float this large fits no int, and C++ leaves such a conversion undefined, so the
      // position has to be ruled out before it becomes a cell.
      ink::display().drawCh(ink::Vector(12, 1e30f), 'x', ink::RED);   // absurd: ignored
      return 0;
    }
  };
  new Draws;
  ink::game().runFrames(1);
  EXPECT_EQ(at(2, 3), U'@');
  EXPECT_EQ(ink::display().screen().at(2, 3).fg, ink::toRgb(ink::RED));
  EXPECT_EQ(at(2, 1), U'r');
  // Comparing the whole row also shows that the 'x' at world column 3, seven columns left of the
  // view, was not moved to the edge or wrapped round.
  EXPECT_EQ(screen()[3], "  @                 ");
}

TEST_F(Drawing, ShakeMovesThePictureForItsFramesThenStops) {
  ASSERT_TRUE(inktest::loadSprite("dot", inktest::spriteText(1, 1, {"o"})));
  spriteObject("dot", ink::Vector(10, 2), 2);
  ink::display().shake(30, 20, 6, false);
  int moved = 0;
  for (int f = 0; f < 6; ++f) {
    ink::game().runFrames(1);
    // Only some movement over the six frames is required, so a frame that happens to leave the dot
    // in its place is allowed.
    if (at(10, 2) != U'o') ++moved;
  }
  EXPECT_GT(moved, 0);
  ink::game().runFrames(1);
  EXPECT_EQ(at(10, 2), U'o');
  EXPECT_EQ(ink::display().shake(1, 1, -1, false), -1);
  // An additive shake lengthens the one in progress; a replacing one cuts it short.
  ink::display().shake(30, 0, 2, false);
  // Zero frames replace the two just asked for, so the very next frame is steady.
  ink::display().shake(0, 0, 0, false);
  ink::game().runFrames(1);
  EXPECT_EQ(at(10, 2), U'o');
}

TEST_F(Drawing, BurstsAreShortLivedAndNotWorldObjects) {
  for (int kind : {0, 1, 2}) {
    // Starting from none lets the total be compared with what this one call added.
    ink::clearParticles();
    auto* wall = new Probe("wall");
    wall->setPosition(ink::Vector(10, 2));
    int added = ink::addParticles(kind, ink::Vector(10, 2), 1.0f, ink::YELLOW);
    EXPECT_GT(added, 0) << kind;
    EXPECT_EQ(ink::burstParticleCount(), added) << kind;
    EXPECT_EQ(ink::world().objectCount(), 1u) << kind;
    EXPECT_EQ(wall->heard, 0) << kind;
    ink::game().runFrames(1);
    int drawn = 0;
    // The wall was given no sprite, so a row that is not blank counts as drawn by the burst.
    for (const std::string& row : screen()) drawn += row != std::string(20, ' ');
    EXPECT_GT(drawn, 0) << kind;
    ink::game().runFrames(60);
    EXPECT_EQ(ink::burstParticleCount(), 0) << kind;
    EXPECT_EQ(wall->heard, 0) << kind;  // no collisions
    // The wall must be gone before the next kind, which again expects exactly one object in the
    // world.
    ink::world().markForDelete(wall);
    ink::game().runFrames(1);
  }
  EXPECT_EQ(ink::addParticles(0, ink::Vector(1, 1), 0.0f, ink::RED), 0);
  EXPECT_EQ(ink::addParticles(0, ink::Vector(1, 1), -1.0f, ink::RED), 0);
}

TEST_F(Drawing, PrecipitationFillsTheWorldDriftsAndWraps) {
  for (int direction : {1, -1, 2, -2}) {
    // Unlike a burst, this overload takes a direction and makes real world objects, which is why
    // they can be found by type below.
    int n = ink::addParticles(1, direction, 2.0f);
    ASSERT_GT(n, 0);
    ink::ObjectList drops = ink::world().objectsOfType("Precipitation");
    ASSERT_EQ(static_cast<int>(drops.size()), n);
    for (ink::Object* d : drops) EXPECT_EQ(d->getSolidness(), ink::SPECTRAL);
    ink::game().runFrames(200);  // long enough for every drop to cross the world several times
    drops = ink::world().objectsOfType("Precipitation");
    ASSERT_EQ(static_cast<int>(drops.size()), n) << direction;  // they live on
    ink::Box b = ink::world().getBoundary();
    for (ink::Object* d : drops) {
      ink::Vector p = d->getPosition();
      // A drop that leaves re-enters at the other edge within the same move.
      EXPECT_GE(p.getX(), 0.0f);
      // The range is half open: a drop at exactly the world's width already belongs to the
      // opposite edge.
      EXPECT_LT(p.getX(), b.getHorizontal());
      EXPECT_GE(p.getY(), 0.0f);
      EXPECT_LT(p.getY(), b.getVertical());
      EXPECT_NE(d->getVelocity(), ink::Vector(0, 0));
    }
    // Each direction needs an empty world, or its drop count would include the previous
    // direction's.
    ink::world().markForDelete(drops);
    ink::game().runFrames(1);
    EXPECT_EQ(ink::world().objectCount(), 0u);
  }
}

}  // namespace

namespace {

TEST(Colors, NamedColoursAndThePalette) {
  const char* names[] = {"black", "red", "green", "yellow", "blue", "magenta", "cyan", "white"};
  // The names stand in the order of the Color values 0 to 7, so the index can be cast to the
  // colour it should match.
  for (int i = 0; i < 8; ++i) {
    ASSERT_TRUE(ink::paletteColor(names[i])) << names[i];
    EXPECT_EQ(*ink::paletteColor(names[i]), ink::toRgb(static_cast<ink::Color>(i))) << names[i];
  }
  const ink::Rgb sienna{0xa0, 0x52, 0x2d};
  EXPECT_EQ(ink::paletteColor("#a0522d"), sienna);
  EXPECT_EQ(ink::paletteColor("#A0522D"), sienna);
  // Hex colours need exactly six valid digits, and names are matched with their case, though hex
  // digits are not.
  for (const char* bad : {"", "#a0522", "#a0522dd", "#g0522d", "Red", "no-such-colour"})
    EXPECT_FALSE(ink::paletteColor(bad)) << bad;
  // A value outside the enum's named colours falls back to white.
  EXPECT_EQ(ink::toRgb(static_cast<ink::Color>(42)), ink::toRgb(ink::WHITE));
  EXPECT_NE(std::string(ink::paletteNames()).find("bright-yellow"), std::string::npos);
}

}  // namespace
