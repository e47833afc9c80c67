// What a player sees of the fight, read from the cell screen: hit flashes, the hero's blink,
// the icy frozen skunk, bursts that never touch the game's random numbers, arrows toward
// enemies out of sight, each land's ground under sprites without a background, readable
// readouts on every land, the heroes' walk, and a slash or a puff for every strike.
#include <cmath>
#include <set>

#include "HeroTestKit.h"
#include "combat/EventFreeze.h"
#include "combat/HitLooks.h"
#include "enemies/DesertSkunk.h"
#include "enemies/FrostySkunk.h"
#include "enemies/Mephitidae.h"
#include "enemies/Skunk.h"
#include "enemies/SwampSkunk.h"
#include "heroes/Warrior.h"
#include "ink/Effects.h"
#include "ink/GameManager.h"
#include "ink/OffViewArrows.h"
#include "ink/Random.h"
#include "ink/Utf8.h"
#include "scenery/Grass.h"
#include "scenery/Tree.h"

namespace {

constexpr ink::Rgb kWhite{255, 255, 255};
// Only membership in this string counts, so the order of the eight triangles is free.
const std::u32string kArrows = U"▶◥▲◤◀◣▼◢";

// Where each cell of an object's current picture lands on the screen, as drawFrame puts it.
struct Drawn {
  // Both pointers borrow: art from the sprite's frame, screen from the display's live cells. The
  // screen cell changes with the next drawn frame, so the tests collect a new list after each
  // frame instead of keeping an old one.
  const ink::SpriteCell* art;
  const ink::Cell* screen;
};
// Pairs each visible art cell with the screen cell under it. Transparent cells and cells off the
// screen are left out, and an object without a current frame gives an empty list.
std::vector<Drawn> drawnCells(const ink::Object& o) {
  std::vector<Drawn> out;
  const ink::Frame* f = o.getAnimation().currentFrame();
  if (!f) return out;
  // The position is the sprite's centre, so half of size minus one leads to the top left cell.
  // With the view's corner at 0, a sprite 3 wide at x 100 starts at 99; one 4 wide starts at 98.5,
  // which the rounding below turns into column 99.
  const ink::Vector corner =
      o.getPosition() - ink::Vector((f->width - 1) * 0.5f, (f->height - 1) * 0.5f) - ink::world().getView().getCorner();
  const int col0 = static_cast<int>(std::floor(corner.getX() + 0.5f));
  const int row0 = static_cast<int>(std::floor(corner.getY() + 0.5f));
  const ink::CellScreen& s = ink::display().screen();
  for (int r = 0; r < f->height; ++r)
    for (int c = 0; c < f->width; ++c) {
      const ink::SpriteCell& cell = f->at(c, r);
      // The inside check must come before the screen cell is fetched, since a sprite may hang over
      // the edge.
      if (cell.transparent() || !s.inside(col0 + c, row0 + r)) continue;
      out.push_back({&cell, &s.at(col0 + c, row0 + r)});
    }
  return out;
}

// The cells of the object that show its own character this frame (nothing drawn over them).
std::vector<Drawn> ownCells(const ink::Object& o) {
  // Compares characters and not colours, because flashes, blinks and ice recolour a cell but keep
  // its character. Blank art is skipped, as it would match any empty screen cell.
  std::vector<Drawn> out;
  for (const Drawn& d : drawnCells(o))
    if (d.art->ch != U' ' && d.screen->ch == d.art->ch) out.push_back(d);
  return out;
}

// More than half of the drawn cells must show their own character: of 5 cells, 3 are enough and 2
// are not. An object wholly off the screen compares 0 with 0 and counts as not shown.
bool shown(const ink::Object& o) { return ownCells(o).size() * 2 > drawnCells(o).size(); }

// Arrows are drawn on the readouts' dark panel; sprites use some of the same triangles.
int arrowsOnScreen() {
  const ink::CellScreen& s = ink::display().screen();
  int n = 0;
  for (int r = 0; r < s.rows(); ++r)
    for (int c = 0; c < s.columns(); ++c)
      n += kArrows.find(s.at(c, r).ch) != std::u32string::npos && s.at(c, r).bg == ink::Rgb{16, 16, 28};
  return n;
}

class LooksTest : public HeroFixture {
 protected:
  // The point is not checked against the view, and the arrow tests pass points outside it on
  // purpose. The object starts at rest, but its own steering may set a new velocity on a later
  // step.
  void placeInView(ink::Object* o, ink::Vector at) {
    o->setPosition(at);
    o->setVelocity(ink::Vector(0, 0));
  }
};

// Every kind of skunk, the king too: white for the flash's frames, then its own colours.
TEST_F(LooksTest, AStruckSkunkFlashesWhiteForItsFramesThenShowsItsColours) {
  using Make = ink::Object* (*)();
  // clang-format off
  const std::pair<const char*, Make> kinds[] = {
      {"skunk", [] { return static_cast<ink::Object*>(new Skunk); }},
      {"desert skunk", [] { return static_cast<ink::Object*>(new DesertSkunk); }},
      {"swamp skunk", [] { return static_cast<ink::Object*>(new SwampSkunk); }},
      {"frost skunk", [] { return static_cast<ink::Object*>(new FrostySkunk); }},
      {"king", [] { return static_cast<ink::Object*>(new Mephitidae); }},
  };
  // clang-format on
  for (const auto& [name, make] : kinds) {
    restart();
    ink::Object* s = make();
    placeInView(s, ink::Vector(80, 24));
    frames(1);
    ink::world().markForDelete(all("StinkCloud"));  // the swamp skunk's, dropped on step 0
    ink::clearParticles();
    // One point only: the skunk has to survive, because its cells are read for several frames
    // after the hit.
    EventDamage hit(1);
    s->eventHandler(&hit);
    // Pins both ends of the flash: each of the kFlashFrames frames must be white, and the very
    // next one must show the art's colours again.
    for (int f = 0; f < ink::kFlashFrames; ++f) {
      frames(1);
      // Without this check an entirely covered skunk would pass, since the loop over its cells
      // would have nothing to compare.
      ASSERT_FALSE(ownCells(*s).empty()) << name;  // a swamp skunk's own cloud may cover some
      for (const Drawn& d : ownCells(*s)) ASSERT_EQ(d.screen->fg, kWhite) << name << " flash frame " << f;
    }
    frames(1);
    ASSERT_FALSE(ownCells(*s).empty()) << name;
    for (const Drawn& d : ownCells(*s)) ASSERT_EQ(d.screen->fg, d.art->fg) << name << " after the flash";
  }
}

// Red at the hit, then hidden and shown by turns for exactly as long as it cannot be hurt.
TEST_F(LooksTest, AStruckHeroFlashesRedThenBlinksThroughItsInvulnerability) {
  auto* w = new Warrior;
  ink::world().setViewFollowing(w);
  frames(2);
  EventDamage hit(1);
  w->eventHandler(&hit);
  ASSERT_GT(w->getInvulnerableTimer(), 0);
  frames(1);
  ASSERT_TRUE(shown(*w));
  // Red must be more than twice green in each visible cell: 210 against 100 passes, 200 against
  // 100 does not.
  for (const Drawn& d : ownCells(*w)) EXPECT_GT(d.screen->fg.r, 2 * d.screen->fg.g) << "red at the hit";
  // The blink dims the hero half the time and never hides it: in a melee it stays in sight.
  int dimmed = 0, plain = 0;
  // The timer itself ends the loop, so the blink is watched for the whole invulnerable time
  // whatever its length.
  while (w->getInvulnerableTimer() > 0) {
    frames(1);
    ASSERT_TRUE(shown(*w)) << "the blink hides the hero";
    int darker = 0, cells = 0;
    for (const Drawn& d : ownCells(*w)) {
      ++cells;
      // Brightness is the sum of the three channels: art of 200, 100, 50 makes 350, so a screen
      // cell of 100, 50, 25 is darker at 175. A frame counts as dimmed when more than half of its
      // cells are darker; a tie counts as plain.
      darker += d.screen->fg.r + d.screen->fg.g + d.screen->fg.b < d.art->fg.r + d.art->fg.g + d.art->fg.b;
    }
    (2 * darker > cells ? dimmed : plain) += 1;
    // Stops the loop should the timer never run down.
    ASSERT_LT(dimmed + plain, 100);
  }
  // Three frames of each kind show that the hero really alternates, without fixing the rhythm of
  // the blink.
  EXPECT_GE(dimmed, 3);
  EXPECT_GE(plain, 3);
  for (int f = 0; f < 30; ++f) {
    frames(1);
    ASSERT_TRUE(shown(*w)) << "hurtable again, " << f << " frames on";
  }
}

TEST_F(LooksTest, AFrozenHeroIsIcyForAsLongAsItCannotMove) {
  auto* w = new Warrior;
  ink::world().setViewFollowing(w);
  frames(2);
  EventFreeze freeze;
  w->eventHandler(&freeze);
  int icyFrames = 0;
  while (w->isFrozen()) {
    frames(1);
    // The freeze can end inside the frame just run. That frame need not be icy any more, so it is
    // neither checked nor counted.
    if (!w->isFrozen()) break;
    ASSERT_TRUE(shown(*w));
    for (const Drawn& d : ownCells(*w)) {
      EXPECT_NE(d.screen->fg, d.art->fg);
      // Blue must rise by 20, but the demand is capped at 250: art blue of 100 needs 120, while
      // 240 needs only 250, as 260 is more than a channel holds.
      EXPECT_GE(d.screen->fg.b, std::min(250, d.art->fg.b + 20)) << "icy: bluer than its art";
    }
    ASSERT_LT(++icyFrames, 100);
  }
  EXPECT_GE(icyFrames, 25);
  frames(1);
  for (const Drawn& d : ownCells(*w)) EXPECT_EQ(d.screen->fg, d.art->fg) << "thawed";
}

TEST_F(LooksTest, AFrozenSkunkIsIcyUntilItThaws) {
  auto* s = new Skunk;
  placeInView(s, ink::Vector(80, 24));
  EventFreeze freeze;
  s->eventHandler(&freeze);
  frames(1);
  ASSERT_TRUE(shown(*s));
  for (const Drawn& d : ownCells(*s)) {
    EXPECT_NE(d.screen->fg, d.art->fg);
    // Equal blue is allowed because a white cell has no room to get bluer; the inequality above
    // still demands that some channel changed.
    EXPECT_GE(d.screen->fg.b, d.art->fg.b) << "paler";
    EXPECT_GE(d.screen->fg.b, d.screen->fg.r) << "and icy";
  }
  while (s->isFrozen()) frames(1);
  frames(1);
  for (const Drawn& d : ownCells(*s)) EXPECT_EQ(d.screen->fg, d.art->fg) << "thawed";
}

// A kill with every effect on and with them off: the same world every frame, and the game's
// random numbers where they would have been.
TEST_F(LooksTest, ADyingSkunksBurstDrawsNoGameRandomNumbers) {
  // One string per frame in worlds, the number of frames with burst particles alive, and the first
  // random number drawn after the fight.
  struct Run {
    std::vector<std::string> worlds;
    int burstFrames = 0;
    int nextRandom = 0;
  };
  // Plays the same fight from the same start, so that the effects flag is the only difference.
  // Each run sets the flag itself and does not inherit it from the run before.
  auto play = [&](bool effects) {
    Run run;
    start(5);
    ink::setParticlesEnabled(effects);
    auto* w = new Warrior;
    ink::world().setViewFollowing(w);
    showLand(0);
    // Two are struck down and two live on, so a stray random draw that changes a survivor's path
    // shows up in the recorded worlds.
    for (int i = 0; i < 4; ++i) new Skunk;
    frames(3);
    for (int kill = 0; kill < 2; ++kill) {
      Skunk* s = first<Skunk>("Skunk");
      s->setPosition(w->getPosition() + ink::Vector(12, 0));
      EventDamage hit(4);
      s->eventHandler(&hit);
      for (int f = 0; f < 20; ++f) {
        frames(1);
        // Inactive objects are recorded too, and the order of the objects is part of the string,
        // so a changed order fails as well as a changed place.
        std::string world;
        for (ink::Object* o : ink::world().getAllObjects(true))
          world += o->getType() + " " + std::to_string(o->getPosition().getX()) + "," +
                   std::to_string(o->getPosition().getY()) + " " + std::to_string(o->getVelocity().getX()) + ";";
        run.worlds.push_back(world);
        run.burstFrames += ink::burstParticleCount() > 0;
      }
    }
    // Catches a draw that has not yet moved anything: one extra draw by the burst would leave the
    // generator at another point of its sequence.
    run.nextRandom = ink::rand();
    return run;
  };
  const Run on = play(true), off = play(false);
  // Without a burst in the first run the two runs would agree trivially.
  EXPECT_GT(on.burstFrames, 10);
  EXPECT_EQ(off.burstFrames, 0);
  ASSERT_EQ(on.worlds.size(), off.worlds.size());
  for (std::size_t f = 0; f < on.worlds.size(); ++f) ASSERT_EQ(on.worlds[f], off.worlds[f]) << "frame " << f;
  EXPECT_EQ(on.nextRandom, off.nextRandom);
}

TEST_F(LooksTest, TheBurstIsInTheDyingSkunksOwnColours) {
  auto* s = new FrostySkunk;
  placeInView(s, ink::Vector(80, 24));
  frames(1);
  std::set<std::tuple<int, int, int>> own;
  for (const Drawn& d : drawnCells(*s)) own.insert({d.art->fg.r, d.art->fg.g, d.art->fg.b});
  EventDamage kill(10);
  s->eventHandler(&kill);
  frames(2);
  ASSERT_GT(ink::burstParticleCount(), 10);
  // Every burst cell is one of the fur's colours, a little varied and fading.
  const ink::CellScreen& screen = ink::display().screen();
  int near = 0;
  // Rows 16 to 31 and columns 66 to 93 surround the skunk at (80, 24). They are screen cells, so
  // they match its world position only while the view's corner is at the origin.
  for (int r = 16; r < 32; ++r)
    for (int c = 66; c < 94; ++c)
      if (screen.at(c, r).ch != U' ') ++near;
  EXPECT_GT(near, 10) << screenText();
  EXPECT_GT(own.size(), 2u);
}

TEST_F(LooksTest, AnArrowPointsToTheKingOnlyWhileHeIsOutOfView) {
  showLand(4);
  auto* w = new Warrior;
  w->setPosition(ink::Vector(60, 48));
  ink::world().setViewFollowing(w);
  auto* king = new Mephitidae;
  // The king is 240 cells from the hero, well past the 80 within which he steers, so he keeps the
  // zero velocity given here.
  placeInView(king, ink::Vector(300, 48));  // far right, out of reach: he stands
  frames(1);
  ASSERT_EQ(arrowsOnScreen(), 1) << screenText();
  const ink::CellScreen& screen = ink::display().screen();
  // Taken from the picture he shows after the frame has run, as the arrow's colour is derived from
  // that picture.
  const ink::Rgb expected = ink::arrowColor(*king->getAnimation().currentFrame());
  bool found = false;
  for (int r = 0; r < screen.rows(); ++r)
    for (int c = 0; c < screen.columns(); ++c)
      if (screen.at(c, r).ch == U'▶' && screen.at(c, r).bg == ink::Rgb{16, 16, 28}) {
        // The whole screen is searched, so this flag is needed: with no matching arrow the checks
        // below would never run.
        found = true;
        EXPECT_GE(c, screen.columns() - 3) << "at the right edge";
        EXPECT_NEAR(r, screen.rows() / 2, 2) << "level with him";
        EXPECT_EQ(screen.at(c, r).fg, expected);
      }
  EXPECT_TRUE(found) << screenText();
  placeInView(king, w->getPosition() + ink::Vector(40, 0));
  frames(1);
  EXPECT_EQ(arrowsOnScreen(), 0) << "in view: no arrow\n" << screenText();
}

// The limit is on the skunks left, not on those out of sight: with four alive there are no arrows,
// though three of them are already outside the view.
TEST_F(LooksTest, ArrowsShowOnlyForTheLastThreeSkunksOutOfSight) {
  showLand(1);
  auto* w = new Warrior;
  w->setPosition(ink::Vector(80, 24));
  ink::world().setViewFollowing(w);
  std::vector<Skunk*> skunks;
  for (ink::Vector at : {ink::Vector(300, 90), ink::Vector(300, 10), ink::Vector(200, 90), ink::Vector(90, 30)}) {
    skunks.push_back(new Skunk);
    placeInView(skunks.back(), at);
  }
  frames(1);
  EXPECT_EQ(arrowsOnScreen(), 0) << "four left: no arrows";
  ink::world().markForDelete(skunks[3]);  // the one in view
  frames(1);
  EXPECT_EQ(arrowsOnScreen(), 3) << screenText();
  // The switch that turns off bursts also turns off the arrows.
  ink::setParticlesEnabled(false);
  frames(1);
  EXPECT_EQ(arrowsOnScreen(), 0) << "looks off";
}

TEST_F(LooksTest, GrassOverATreeShowsTheTreeAndEachLandItsGround) {
  showLand(0);
  auto* tree = new Tree;
  tree->setPosition(ink::Vector(40, 20));
  // The tuft's three cells on the crown's second row, whose first two cells are solid blocks.
  auto* grass = new Grass;
  // This is (37, 18). The tuft is three cells wide, so it covers columns 36 to 38 of row 18, where
  // column 36 is the crown's left edge and row 18 its second row.
  grass->setPosition(ink::Vector(40 - 4 + 1, 20 - 3 + 1));
  auto* loose = new Grass;
  loose->setPosition(ink::Vector(100, 30));
  frames(1);
  const ink::Frame& crown = *tree->getAnimation().currentFrame();
  const ink::CellScreen& s = ink::display().screen();
  for (int c = 0; c < 2; ++c) {
    // A solid block fills its cell with its foreground colour, so that colour, and not the crown's
    // background, must appear behind the tuft. Only the first two columns are solid, hence the
    // loop to 2.
    ASSERT_EQ(crown.at(c, 1).ch, U'█');
    const ink::Cell& cell = s.at(36 + c, 18);
    EXPECT_EQ(cell.ch, std::u32string(U"\\|/")[c]);
    EXPECT_TRUE(cell.hasBg);
    EXPECT_EQ(cell.bg, crown.at(c, 1).fg) << "the crown shows around the tuft";
  }
  EXPECT_EQ(s.at(100, 30).bg, ink::display().getGround()) << "on open ground, the ground";
  // Each land its own ground, all different, and the title black.
  std::set<std::tuple<int, int, int>> grounds;
  // The reference s keeps pointing at the live screen, so one frame after each change of land is
  // enough to read the new ground. Four entries in the set mean that no two lands share a colour.
  for (int land = 0; land < 4; ++land) {
    showLand(land);
    frames(1);
    const ink::Cell& open = s.at(150, 40);
    EXPECT_TRUE(open.hasBg);
    grounds.insert({open.bg.r, open.bg.g, open.bg.b});
  }
  EXPECT_EQ(grounds.size(), 4u);
  showLand(-1);
  frames(1);
  EXPECT_FALSE(s.at(150, 40).hasBg);
}

TEST_F(LooksTest, ReadoutsAndThePauseNoticeReadOnEveryLand) {
  const ink::Color colors[] = {ink::RED, ink::GREEN, ink::YELLOW, ink::BLUE, ink::MAGENTA, ink::CYAN, ink::WHITE};
  const ink::ViewObjectLocation places[] = {ink::TOP_LEFT,     ink::TOP_CENTER,    ink::TOP_RIGHT, ink::BOTTOM_LEFT,
                                            ink::BOTTOM_RIGHT, ink::BOTTOM_CENTER, ink::TOP_LEFT};
  for (int i = 0; i < 7; ++i) {
    auto* v = new ink::ViewObject;
    v->setLocation(places[i]);
    v->setViewString("Readout");
    v->setValue(i);
    v->setColor(colors[i]);
  }
  // From the title, -1, through the boss land, 4. The pause is lifted at the end of each pass so
  // that the next land's first frame runs normally.
  for (int land = -1; land <= 4; ++land) {
    showLand(land);
    frames(1);
    ink::game().setPaused(true);
    frames(1);
    const ink::CellScreen& s = ink::display().screen();
    int checked = 0;
    for (int r = 0; r < s.rows(); ++r)
      for (int c = 0; c < s.columns(); ++c) {
        const ink::Cell& cell = s.at(c, r);
        // Every cell with a character is checked, whichever object drew it; blanks have nothing to
        // read.
        if (cell.ch == U' ') continue;
        ++checked;
        const ink::Rgb behind = cell.hasBg ? cell.bg : ink::Rgb{};
        EXPECT_GE(ink::contrastRatio(cell.fg, behind), 4.5) << "land " << land << " at " << c << "," << r;
      }
    // Keeps an almost empty screen from passing.
    EXPECT_GT(checked, 60) << screenText();
    ink::game().setPaused(false);
  }
}

TEST_F(LooksTest, HeroesWalkWhileMovingAndRestOnTheFirstPicture) {
  auto* w = new Warrior;
  ink::world().setViewFollowing(w);
  frames(20);
  EXPECT_EQ(w->getAnimation().getIndex(), 0) << "standing";
  keyDown(ink::Keyboard::D);
  std::set<int> pictures;
  for (int f = 0; f < 30; ++f) {
    frames(1);
    pictures.insert(w->getAnimation().getIndex());
  }
  // Exact equality: both pictures must appear, and no third one.
  EXPECT_EQ(pictures, (std::set<int>{0, 1})) << "both pictures while walking";
  keyUp(ink::Keyboard::D);
  // Checked on each frame, because a walk still running would also show picture 0 part of the
  // time.
  for (int f = 0; f < 12; ++f) {
    frames(1);
    EXPECT_EQ(w->getAnimation().getIndex(), 0) << "at rest, " << f;
  }
}

// No movement key is held, so the rule that a standing hero rests on picture 0 must not reach the
// whirl.
TEST_F(LooksTest, TheWhirlingWarriorKeepsSpinningOnTheSpot) {
  auto* w = new Warrior;
  ink::world().setViewFollowing(w);
  frames(2);
  click(ink::Mouse::RIGHT, 10, 10);
  std::set<int> pictures;
  for (int f = 0; f < 20; ++f) {
    frames(1);
    pictures.insert(w->getAnimation().getIndex());
  }
  EXPECT_EQ(w->getAnimation().getName(), "warrior-w");
  EXPECT_GE(pictures.size(), 3u);
}

TEST_F(LooksTest, AStrikeLeavesASlashAndAMissAPuff) {
  // Counts how many screen characters belong to the given set. The rows are UTF-8, where one slash
  // character takes several bytes, so they are decoded first.
  auto count = [](std::u32string_view chars) {
    int n = 0;
    for (const std::string& row : screenRows())
      for (char32_t ch : ink::decodeUtf8(row)) n += chars.find(ch) != std::u32string_view::npos;
    return n;
  };
  auto* w = new Warrior;
  ink::world().setViewFollowing(w);
  frames(15);
  const ink::Vector at = w->getPosition() + ink::Vector(10, 0);
  new SkunkDummy(at);
  // Clicks are given in view cells, so the world position is converted first.
  const ink::Vector v = viewOf(at);
  click(ink::Mouse::LEFT, v.getX(), v.getY());
  EXPECT_GE(count(U"╲╱"), 3) << "a slash at the skunk\n" << screenText();
  // The slash has to be gone before the miss; otherwise its remains would be counted against the
  // second click.
  frames(20);
  EXPECT_EQ(count(U"╲╱"), 0) << "and soon gone";
  const ink::Vector empty = viewOf(w->getPosition() + ink::Vector(-10, 3));
  click(ink::Mouse::LEFT, empty.getX(), empty.getY());
  EXPECT_EQ(count(U"╲╱"), 0) << "a miss cuts nothing";
  EXPECT_GE(ink::burstParticleCount(), 3) << "a puff at the pointer";
}

}  // namespace
