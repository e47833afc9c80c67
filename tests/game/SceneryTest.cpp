// Scenery and weather: what each piece is, where it stands, what it does to a hero.
#include <cmath>
#include <functional>

#include "GameFixture.h"
#include "heroes/Player.h"
#include "ink/Random.h"
#include "scenery/Cactus.h"
#include "scenery/Castle.h"
#include "scenery/ChristmasTree.h"
#include "scenery/Grass.h"
#include "scenery/Sand.h"
#include "scenery/Tree.h"
#include "scenery/Weather.h"

namespace {

using Scenery = GameFixture;

// One row of the table the tests walk. It holds a factory instead of a finished object because
// each test calls start() for every row and needs a piece built after that.
struct Piece {
  const char* type;
  std::function<ink::Object*()> make;
  const char* sprite;
  int altitude;
  ink::Solidness solidness;
  bool blocksHero;
};

// clang-format off
const Piece kPieces[] = {
    {"Tree", [] { return new Tree; }, "tree", 0, ink::SOFT, false},
    {"Grass", [] { return new Grass; }, "grass", 0, ink::SPECTRAL, false},
    {"Cactus", [] { return new Cactus; }, "cactus", 1, ink::SOFT, false},
    {"Sand", [] { return new Sand; }, "sand", 0, ink::SOFT, false},
    {"ChristmasTree", [] { return new ChristmasTree; }, "christmas-tree", 1, ink::SOFT, false},
    {"Castle", [] { return new Castle; }, "castle", 0, ink::HARD, true},
};
// clang-format on

TEST_F(Scenery, EachPieceHasItsLookHeightAndSolidness) {
  for (const Piece& p : kPieces) {
    start(3);
    ink::Object* o = p.make();
    SCOPED_TRACE(p.type);
    EXPECT_EQ(o->getType(), p.type);
    EXPECT_EQ(o->getAltitude(), p.altitude);
    EXPECT_EQ(o->getSolidness(), p.solidness);
    // The sprite name is compared only when the art is loaded, so a run without it still checks
    // type, altitude and solidness.
    if (ink::resources().getSprite(p.sprite)) {
      EXPECT_EQ(o->getAnimation().getName(), p.sprite);
    }
  }
}

TEST_F(Scenery, PiecesTakeARandomCellRowFirstAndTheCastleItsCorner) {
  for (const Piece& p : kPieces) {
    start(5);
    // Seeding twice with the same value lets the test predict the piece's cell: the first pass
    // takes the row and then the column, the second hands the constructor the same draws.
    ink::srand(5);
    const int row = ink::rand() % 96;
    const int column = ink::rand() % 320;
    ink::srand(5);
    ink::Object* o = p.make();
    // The std::string makes this compare characters; two const char* would compare addresses.
    const ink::Vector expected = std::string(p.type) == "Castle" ? ink::Vector(285, 14) : ink::Vector(column, row);
    EXPECT_EQ(o->getPosition(), expected) << p.type;
  }
}

TEST_F(Scenery, AHeroBumpsIntoSoftPiecesWithoutBeingHeldUpAndTheCastleBlocksIt) {
  for (const Piece& p : kPieces) {
    start(1);
    ink::Object* piece = p.make();
    piece->setPosition(ink::Vector(100, 50));
    auto* hero = new Player;
    hero->setPosition(ink::Vector(100, 20));
    // The move ends exactly on the piece. It returns 0 when it goes through and -1 when the castle
    // refuses it.
    const int moved = ink::world().moveObject(hero, ink::Vector(100, 50));
    EXPECT_EQ(moved, p.blocksHero ? -1 : 0) << p.type;
    // The collision query takes a position, so it finds the castle even though the hero was
    // stopped short of it. Only the spectral grass gives an empty list.
    EXPECT_EQ(ink::world().getCollisions(hero, ink::Vector(100, 50)).empty(), p.solidness == ink::SPECTRAL) << p.type;
  }
}

TEST_F(Scenery, WeatherFillsTheWorldUntilItIsRemoved) {
  auto* weather = new Weather(0, 1.0f, 1);
  EXPECT_EQ(weather->getType(), "Weather");
  EXPECT_EQ(weather->getAltitude(), 4);
  EXPECT_EQ(weather->getSolidness(), ink::SPECTRAL);
  EXPECT_EQ(weather->getPosition(), ink::Vector(160, 48));
  const int flakes = count("Precipitation");
  // With no flakes at the start, the later equal count would prove nothing.
  ASSERT_GT(flakes, 0);
  frames(20);
  EXPECT_EQ(count("Precipitation"), flakes) << "the flakes wrap around, none is lost";
  // Marking only schedules the deletion, so a frame must pass before counting.
  ink::world().markForDelete(weather);
  frames(1);
  EXPECT_EQ(count("Precipitation"), 0);
  EXPECT_EQ(count("Weather"), 0);
}

}  // namespace
