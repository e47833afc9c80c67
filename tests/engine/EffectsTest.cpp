// The looks the display layer adds over the world: flashes counted in game frames, arrows
// toward objects out of view, and characters that keep the colour of what lies under them.
#include <string>

#include "EngineFixture.h"
#include "ink/DisplayManager.h"
#include "ink/Effects.h"
#include "ink/OffViewArrows.h"
#include "ink/Particles.h"
#include "ink/Sprite.h"

namespace {

using inktest::Engine;
using inktest::loadSprite;
using inktest::Probe;
using inktest::spriteText;

// Checks the colours and characters laid over the world's sprites by reading single cells after
// whole frames. Flashes and arrow rules are set through free functions and take effect when the
// next frame is drawn, so a test sets one, runs a frame and then looks. The 200 by 60 world around
// a 40 by 20 view leaves plenty of room for targets out of sight. Two tests go without frames: one
// computes an arrow's colour from a picture, the other writes straight to a cell screen of its
// own.
constexpr ink::Rgb kFlash{255, 0, 0};
// The background expected behind an arrow. It also tells an arrow apart from the same character
// drawn by anything else.
constexpr ink::Rgb kBacking{16, 16, 28};

class Effects : public Engine {
 protected:
  void SetUp() override {
    Engine::SetUp();
    ink::world().setBoundary(ink::Box(ink::Vector(0, 0), 200, 60));
    ink::world().setView(ink::Box(ink::Vector(0, 0), 40, 20));
    ASSERT_TRUE(loadSprite("box", spriteText(3, 1, {"###"})));
  }
  // The box is three cells wide and centred, so it covers one column on either side of the given
  // position.
  static Probe* boxAt(const char* type, ink::Vector at) {
    auto* p = new Probe(type);
    p->setSprite("box");
    p->setSolidness(ink::SPECTRAL);
    p->setPosition(at);
    return p;
  }
  // Returns a reference into the live screen, so a value to be compared after a later frame must
  // be copied first, as the flash test does with the normal colour.
  static const ink::Cell& cell(int col, int row) { return ink::display().screen().at(col, row); }
};

// The flash has three frames. Two are used, five paused ones cost nothing, the third still shows
// it, and the fourth frame has the normal colour back.
TEST_F(Effects, AFlashIsDrawnForItsFramesOnlyAndWaitsOutAPause) {
  Probe* struck = boxAt("Target", ink::Vector(10, 5));
  Probe* other = boxAt("Other", ink::Vector(20, 5));
  ink::game().runFrames(1);
  const ink::Rgb normal = cell(10, 5).fg;
  ASSERT_NE(normal, kFlash);
  ink::flashObject(struck->getHandle(), kFlash, 3);
  for (int f = 0; f < 3; ++f) {
    ink::game().runFrames(1);
    EXPECT_EQ(cell(10, 5).fg, kFlash) << "frame " << f;
    EXPECT_EQ(cell(20, 5).fg, normal) << "only the struck object flashes";
    if (f == 1) {
      // Paused, time stands still for the flash too.
      ink::game().setPaused(true);
      ink::game().runFrames(5);
      EXPECT_EQ(cell(10, 5).fg, kFlash);
      ink::game().setPaused(false);
    }
  }
  ink::game().runFrames(1);
  EXPECT_EQ(cell(10, 5).fg, normal);
  EXPECT_FALSE(ink::isFlashing(struck->getHandle()));
  (void)other;
}

TEST_F(Effects, FlashesAreOffWithTheParticles) {
  Probe* struck = boxAt("Target", ink::Vector(10, 5));
  ink::setParticlesEnabled(false);
  ink::flashObject(struck->getHandle(), kFlash, 3);
  ink::game().runFrames(1);
  EXPECT_NE(cell(10, 5).fg, kFlash);
}

// The view is 40 x 20 at the world's corner; its middle is (20, 10).
TEST_F(Effects, ArrowsPointFromTheViewsMiddleTowardEachObjectOutOfView) {
  // A world position with the arrow it should give and the screen cell that arrow should stand in.
  // Arrows keep two columns clear at the sides and three rows at top and bottom, so on a 40 by 20
  // screen they stay within columns 2 to 37 and rows 3 to 16.
  struct Case {
    ink::Vector at;
    char32_t arrow;
    int col, row;
  };
  // clang-format off
  const Case cases[] = {
      {{120, 10}, U'▶', 37, 10}, {{20, 55}, U'▼', 20, 16}, {{150, 55}, U'◢', 37, 16},
      {{120, 10.4f}, U'▶', 37, 10}, {{-50, 10}, U'◀', 2, 10}, {{20, -30}, U'▲', 20, 3},
  };
  // clang-format on
  ink::pointToType("Target", 3);
  for (const Case& c : cases) {
    Probe* p = boxAt("Target", c.at);
    ink::game().runFrames(1);
    const ink::Cell& at = cell(c.col, c.row);
    EXPECT_EQ(at.ch, c.arrow) << c.at.getX() << "," << c.at.getY();
    EXPECT_EQ(at.bg, kBacking);
    EXPECT_NE(at.fg, kBacking);
    // With one target alive at a time, the limit of three is not reached and no earlier arrow is
    // left to be mistaken for this one.
    ink::world().markForDelete(p);
    ink::game().runFrames(1);
  }
}

TEST_F(Effects, NoArrowInViewForTooManyOrWithoutARule) {
  // Counts cells that have both the arrow backing and one of the eight arrow characters; each
  // match adds 1 as a bool.
  auto arrowCount = [] {
    int n = 0;
    const ink::CellScreen& s = ink::display().screen();
    for (int r = 0; r < s.rows(); ++r)
      for (int c = 0; c < s.columns(); ++c)
        n += s.at(c, r).bg == kBacking &&
             std::u32string_view(U"▶◥▲◤◀◣▼◢").find(s.at(c, r).ch) != std::u32string_view::npos;
    return n;
  };
  Probe* far = boxAt("Target", ink::Vector(150, 10));
  ink::game().runFrames(1);
  EXPECT_EQ(arrowCount(), 0) << "no rule";
  ink::pointToType("Target", 1);
  ink::game().runFrames(1);
  EXPECT_EQ(arrowCount(), 1);
  far->setPosition(ink::Vector(39, 10));  // one cell of it shows: in view
  ink::game().runFrames(1);
  EXPECT_EQ(arrowCount(), 0);
  far->setPosition(ink::Vector(150, 10));
  // Going over the limit hides all of the type's arrows instead of showing the first one.
  boxAt("Target", ink::Vector(150, 50));
  ink::game().runFrames(1);
  EXPECT_EQ(arrowCount(), 0) << "two left, arrows for one at most";
  boxAt("Other", ink::Vector(150, 40));
  // Naming the type again replaces its limit. Both targets now get an arrow, and the third object
  // out of view adds none because its type has no rule.
  ink::pointToType("Target", 2);
  ink::game().runFrames(1);
  EXPECT_EQ(arrowCount(), 2) << "other types get none";
}

TEST_F(Effects, AnArrowsColourIsItsSpritesMainColourMadeReadable) {
  ink::Frame f;
  f.width = 3;
  f.height = 1;
  ink::SpriteCell fur{U'█', ink::Rgb{90, 90, 95}, {}, false};
  ink::SpriteCell sand{U'█', ink::Rgb{215, 185, 125}, {}, false};
  // Sand fills two of three cells, so it is the main colour, and being bright enough it comes back
  // unchanged.
  f.cells = {sand, sand, fur};
  EXPECT_EQ(ink::arrowColor(f), sand.fg);
  f.cells = {fur, fur, sand};
  const ink::Rgb lifted = ink::arrowColor(f);
  EXPECT_GT(lifted.r, 150) << "a dark fur is lifted toward white";
  // Red and green both start at 90, so lifting them alike must leave them equal.
  EXPECT_EQ(lifted.r, lifted.g) << "and keeps its hue";
}

// A character drawn without a background keeps the colour the cell showed: a solid block gives
// its colour, a shade a blend, a half block its own background; the ground shows elsewhere.
TEST(CellScreenUnder, ACharacterKeepsWhatShowedUnderIt) {
  // Leaf exceeds the ground by 60, 160 and 60. The three shades keep three quarters, half and a
  // quarter of that: the middle one gives 20 + 30, 40 + 80, 20 + 30, which is 50, 120, 50.
  const ink::Rgb ground{20, 40, 20}, leaf{80, 200, 80}, grass{0, 255, 0};
  struct Case {
    char32_t under;
    bool underHasBg;
    ink::Rgb expected;
  };
  const ink::Rgb darkBg{40, 40, 40};
  // clang-format off
  const Case cases[] = {
      {U'█', false, leaf},
      {U'▓', false, ink::Rgb{65, 160, 65}},
      {U'▒', false, ink::Rgb{50, 120, 50}},
      {U'░', false, ink::Rgb{35, 80, 35}},
      {U'▀', true, darkBg},
      {U'x', false, ground},
  };
  // clang-format on
  for (const Case& c : cases) {
    ink::CellScreen s;
    s.resize(2, 1);
    s.clear(ground);
    s.put(0, 0, c.under, leaf);
    // This follows put, so the half block already stands in the cell when it gets a background of
    // its own.
    if (c.underHasBg) s.putBackground(0, 0, darkBg);
    s.put(0, 0, U'|', grass);
    EXPECT_EQ(s.at(0, 0).ch, U'|');
    EXPECT_EQ(s.at(0, 0).fg, grass);
    EXPECT_EQ(s.at(0, 0).bg, c.expected) << "over " << static_cast<int>(c.under);
    EXPECT_TRUE(s.at(0, 0).hasBg);
  }
  ink::CellScreen black;
  black.resize(1, 1);
  // Cleared without a colour, the cell reports no background, unlike the cells above after a
  // character was put over a coloured ground.
  black.clear();
  EXPECT_FALSE(black.at(0, 0).hasBg) << "a black ground is no background";
}

TEST_F(Effects, EveryFrameStartsOnTheGroundAndTransparentCellsShowIt) {
  const ink::Rgb ground{14, 40, 20};
  ink::display().setGround(ground);
  ASSERT_TRUE(loadSprite("gap", spriteText(3, 1, {"# #"})));
  auto* p = new Probe("Gap");
  p->setSprite("gap");
  p->setPosition(ink::Vector(5, 5));
  ink::game().runFrames(1);
  // The sprite covers columns 4 to 6 and its gap falls on column 5. The other cell checked has
  // nothing over it at all.
  EXPECT_EQ(cell(5, 5).bg, ground);
  EXPECT_EQ(cell(30, 15).bg, ground);
  EXPECT_EQ(cell(4, 5).ch, U'#');
}

}  // namespace
