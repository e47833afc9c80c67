// The game-over and victory screens: their length, place and music, what they clear at the
// hand-over, and the title screen after them; and that nothing of a lost run survives it
// (a banner still counting, a hero it built).
#include <set>

#include "GameFixture.h"
#include "QuestHelpers.h"
#include "combat/EventDamage.h"
#include "enemies/Skunk.h"
#include "heroes/Player.h"
#include "heroes/Warrior.h"
#include "quest/AreaBanner.h"
#include "quest/EnemyCounter.h"
#include "quest/GameOver.h"
#include "quest/QuestStart.h"
#include "quest/Win.h"

namespace {

using Strings = std::set<std::string>;

struct ScreenCase {
  const char* type;
  const char* sprite;
  EndScreen* (*make)();
  ink::Solidness solidness;
  const char* tune;
  Strings kept;  // stand-in types still there after the hand-over
};

const Strings kProjectiles = {"Fireball", "HolyBolt", "Snowball", "Precipitation"};

// clang-format off
const ScreenCase kScreens[] = {
    {"GameOver", "gameover", [] { return static_cast<EndScreen*>(new GameOver()); }, ink::HARD, "game over",
     kProjectiles},
    {"Win", "win", [] { return static_cast<EndScreen*>(new Win()); }, ink::SPECTRAL, "victory",
     {"Fireball", "HolyBolt", "Snowball", "Precipitation"}},
};
// clang-format on

// clang-format off
const char* const kStandInTypes[] = {
    "Player", "Reticle", "Warrior", "Warrior-w", "Wizard", "Cleric", "Rogue", "Skunk", "Tree", "Grass",
    "Cactus", "Sand", "Mushroom", "StinkCloud", "ChristmasTree", "Castle", "Weather", "Fireball",
    "HolyBolt", "Snowball", "Precipitation"};

class EndScreens : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    quest_test::ensureMusic();
  }
  void restart() {
    start(1);
    SetUp();
  }
  // The sprite's pass, as the screen counts it.
  static int passOf(const char* label) {
    const ink::Sprite* s = ink::resources().getSprite(label);
    return s ? s->getFrameCount() * s->getSlowdown() : 0;
  }
  // Runs frames until the title screen is back (at most `limit`); the frames it took.
  static int untilTitle(int limit = 2000) {
    for (int n = 1; n <= limit; ++n) {
      frames(1);
      if (count("QuestStart") > 0) return n;
    }
    return -1;
  }
};
// clang-format on

TEST_F(EndScreens, EachLastsOnePassOfItsAnimation) {
  struct Case {
    int frameCount, slowdown;
  } lengths[] = {{10, 5}, {4, 3}, {1, 1}};
  for (const ScreenCase& c : kScreens) {
    for (const Case& l : lengths) {
      restart();
      quest_test::replaceSprite(c.sprite, l.frameCount, l.slowdown);
      EndScreen* screen = c.make();
      EXPECT_EQ(screen->getLifetime(), l.frameCount * l.slowdown);
      frames(l.frameCount * l.slowdown - 1);
      EXPECT_EQ(count(c.type), 1) << c.type << " " << l.frameCount << "x" << l.slowdown;
      EXPECT_EQ(count("QuestStart"), 0);
      frames(1);
      EXPECT_EQ(count(c.type), 0);
      EXPECT_EQ(count("QuestStart"), 1) << "the title at the end of the last frame";
    }
  }
}

TEST_F(EndScreens, WithoutItsSpriteAScreenEndsOnItsFirstStep) {
  for (const ScreenCase& c : kScreens) {
    restart();
    ink::resources().unloadSprite(c.sprite);
    EXPECT_EQ(c.make()->getLifetime(), 0);
    frames(1);
    EXPECT_EQ(count(c.type), 0);
    EXPECT_EQ(count("QuestStart"), 1);
  }
}

TEST_F(EndScreens, EachStandsAtTheCentreOfTheViewOnTopWithItsSolidness) {
  for (const ScreenCase& c : kScreens) {
    restart();
    ink::world().setViewPosition(ink::Vector(230, 60));  // corner (150, 36)
    EndScreen* screen = c.make();
    EXPECT_EQ(screen->getType(), c.type);
    EXPECT_EQ(screen->getAnimation().getName(), c.sprite);
    EXPECT_EQ(screen->getPosition(), ink::Vector(230, 60)) << c.type;
    EXPECT_EQ(screen->getAltitude(), 4);
    EXPECT_EQ(screen->getSolidness(), c.solidness) << c.type;
  }
}

TEST_F(EndScreens, EachSilencesTheRunAndPlaysItsTuneThenTheTitleMusicFollows) {
  for (const ScreenCase& c : kScreens) {
    restart();
    for (const CatalogueEntry& track : musicCatalogue())
      if (std::string(track.label) != "start music") ink::resources().playMusic(track.label, true);
    c.make();
    Strings expected = {c.tune, "game over", "victory"};  // the other end tune is not its business
    EXPECT_EQ(quest_test::playing(), std::vector<std::string>(expected.begin(), expected.end())) << c.type;
    ASSERT_GT(untilTitle(), 0);
    EXPECT_EQ(quest_test::playing(), std::vector<std::string>{"start music"});
  }
}

TEST_F(EndScreens, EachClearsTheRunsTypesAtTheHandOver) {
  for (const ScreenCase& c : kScreens) {
    restart();
    std::map<std::string, ink::Handle> handles;
    for (const char* type : kStandInTypes) handles[type] = quest_test::standIn(type)->getHandle();
    auto* hud = new ink::ViewObject();
    hud->setViewString("Health");
    ink::Handle hudHandle = hud->getHandle();
    c.make();
    frames(1);
    EXPECT_NE(ink::world().find(handles["Skunk"]), nullptr) << "nothing goes before the end";
    ASSERT_GT(untilTitle(), 0);
    for (const auto& [type, h] : handles)
      EXPECT_EQ(ink::world().find(h) != nullptr, c.kept.count(type) == 1) << c.type << " and " << type;
    EXPECT_EQ(ink::world().find(hudHandle), nullptr);
    EXPECT_EQ(count("QuestStart"), 1);
  }
}

// The counter comes first in world order, so it is gone before any skunk's -1 arrives.
TEST_F(EndScreens, ClearingAnAreaStartsNoBanner) {
  for (const ScreenCase& c : kScreens) {
    restart();
    new AreaBanner(area(DESERT), 0);
    frames(150);
    ASSERT_EQ(count("Skunk"), 15);
    c.make();
    frames(30);
    EXPECT_EQ(count("Skunk"), 15) << "the skunks stay while the screen shows";
    ASSERT_GT(untilTitle(), 0);
    frames(200);
    EXPECT_EQ(count("Skunk"), 0);
    EXPECT_EQ(count("ViewObject"), 0);
    EXPECT_EQ(count("Swamp"), 0) << c.type;
    EXPECT_EQ(count("Sand") + count("Cactus") + count("Player") + count("Reticle"), 0);
    EXPECT_EQ(count("QuestStart"), 1);
  }
}

TEST_F(EndScreens, VictoryRemovesTheHeroInAnyOfItsTypes) {
  for (const char* type : {"Player", "Warrior-w", "Rogue"}) {
    restart();
    ink::Handle hero = quest_test::standIn(type)->getHandle();
    new Win();
    ASSERT_GT(untilTitle(), 0);
    EXPECT_EQ(ink::world().find(hero), nullptr) << type;
  }
}

// A hero that gives up (Q) while the boss banner counts: the lost run must leave no king, no
// readout and no counter on the title screen or in the next run, whichever ends first.
TEST_F(EndScreens, AHeroLostDuringTheBossBannerLeavesNothingBehind) {
  for (int gameOverFrames : {20, 150, 149, 151, 300}) {
    restart();
    quest_test::replaceSprite("gameover", 1, gameOverFrames);  // one picture for n frames
    auto* warrior = new Warrior();
    ink::world().setViewFollowing(warrior);
    new EnemyCounter(3, 3);
    new AreaBanner(area(BOSS_FIGHT), 0);
    frames(10);
    tap(ink::Keyboard::Q);
    ASSERT_EQ(count("GameOver"), 1);
    ASSERT_GT(untilTitle(), 0);
    frames(400);  // well past the banner's own end
    EXPECT_EQ(count("BossFight"), 0) << gameOverFrames;
    EXPECT_EQ(count("Skunk"), 0) << gameOverFrames;
    EXPECT_EQ(count("ViewObject"), 0) << gameOverFrames;
    EXPECT_EQ(count("Warrior") + count("Player"), 0) << gameOverFrames;
    EXPECT_EQ(count("Win") + count("GameOver"), 0) << gameOverFrames;
    EXPECT_EQ(quest_test::playing(), std::vector<std::string>{"start music"}) << gameOverFrames;
    // The next run is the new run alone: its forest counts its own ten skunks.
    tap(ink::Keyboard::P);
    EXPECT_EQ(readoutValue("Skunks Remaining:"), 10);
    EXPECT_EQ(count("ViewObject"), 1);
    tap(ink::Keyboard::F6);
    EXPECT_EQ(count("Desert"), 1);
    EXPECT_EQ(count("Win"), 0);
  }
}

// The last skunk and the hero go in the same frame: the next area's banner and the game-over
// screen start together, in either order, and the run must still end on a clean title.
TEST_F(EndScreens, AHeroDyingWithTheLastSkunkEndsTheRunCleanly) {
  for (bool heroFirst : {false, true}) {
    for (int gameOverFrames : {20, 150, 300}) {
      restart();
      quest_test::replaceSprite("gameover", 1, gameOverFrames);  // one picture for n frames
      new EnemyCounter(0, 3);
      auto* warrior = new Warrior();
      ink::world().setViewFollowing(warrior);
      auto* skunk = new Skunk();
      frames(1);
      EventDamage lethal(100), kill(10);
      if (heroFirst) warrior->eventHandler(&lethal);
      skunk->eventHandler(&kill);
      if (!heroFirst) warrior->eventHandler(&lethal);
      frames(1);
      SCOPED_TRACE(std::string(heroFirst ? "hero first, " : "skunk first, ") + std::to_string(gameOverFrames));
      ASSERT_EQ(count("GameOver"), 1);
      ASSERT_EQ(count("Desert"), 1);
      ASSERT_GT(untilTitle(), 0);
      frames(400);
      EXPECT_EQ(count("Desert"), 0);
      EXPECT_EQ(count("Skunk"), 0);
      EXPECT_EQ(count("ViewObject"), 0);
      EXPECT_EQ(count("Warrior") + count("Player") + count("Reticle"), 0);
      EXPECT_EQ(count("Cactus") + count("Sand"), 0);
      EXPECT_EQ(count("QuestStart"), 1);
      EXPECT_EQ(quest_test::playing(), std::vector<std::string>{"start music"});
    }
  }
}

// The hero falls in the frame the area's last skunk or the king does: whatever the banner or
// the other end screen starts, only the tune of the screen that hands over is heard, until the
// title. Of two end screens the one that ends first hands over; on a tie the one made first.
TEST_F(EndScreens, OnlyTheHandingOverScreensTuneIsHeardWhenARunEndsTwiceInOneFrame) {
  struct Case {
    int areaIndex;  // what the skunk's fall opens: 0 the desert, 3 the boss fight, 4 victory
    bool heroFirst;
    int gameOverFrames;
    const char* heard;
  } cases[] = {
      {0, false, 150, "game over"}, {0, true, 150, "game over"}, {3, false, 150, "game over"},
      {3, true, 150, "game over"},  {4, false, 150, "victory"},  {4, true, 150, "game over"},
      {4, false, 20, "game over"},  {4, true, 300, "victory"},
  };
  for (const Case& c : cases) {
    restart();
    quest_test::replaceSprite("gameover", 1, c.gameOverFrames);  // one picture for n frames
    ink::resources().playMusic(c.areaIndex == 3 ? "perculia bgm" : "forest bgm", true);
    new EnemyCounter(c.areaIndex, 3);
    auto* warrior = new Warrior();
    ink::world().setViewFollowing(warrior);
    auto* skunk = new Skunk();
    frames(1);
    EventDamage lethal(100), kill(100);
    if (c.heroFirst) warrior->eventHandler(&lethal);
    skunk->eventHandler(&kill);
    if (!c.heroFirst) warrior->eventHandler(&lethal);
    frames(1);
    SCOPED_TRACE(std::to_string(c.areaIndex) + (c.heroFirst ? ", hero first, " : ", skunk first, ") +
                 std::to_string(c.gameOverFrames));
    ASSERT_EQ(count("GameOver"), 1);
    EXPECT_EQ(first<EndScreen>("GameOver")->getLifetime(), c.gameOverFrames);
    EXPECT_EQ(quest_test::playing(), std::vector<std::string>{c.heard});
    frames(10);
    EXPECT_EQ(quest_test::playing(), std::vector<std::string>{c.heard});
    ASSERT_GT(untilTitle(), 0);
    EXPECT_EQ(quest_test::playing(), std::vector<std::string>{"start music"});
  }
}

// The king and the hero fall in the same frame: both end screens show, but only one hands
// over, so the title screen comes back once and one key starts one forest.
TEST_F(EndScreens, AHeroDyingAsTheKingFallsGivesOneTitleScreen) {
  for (int gameOverFrames : {20, 150, 300}) {
    restart();
    quest_test::replaceSprite("gameover", 1, gameOverFrames);  // one picture for n frames
    new EnemyCounter(4, 0);
    auto* warrior = new Warrior();
    ink::world().setViewFollowing(warrior);
    auto* king = new Skunk();
    frames(1);
    EventDamage lethal(100), kill(100);
    king->eventHandler(&kill);
    warrior->eventHandler(&lethal);
    frames(1);
    SCOPED_TRACE(gameOverFrames);
    ASSERT_EQ(count("GameOver"), 1);
    ASSERT_EQ(count("Win"), 1);
    ASSERT_GT(untilTitle(), 0);
    frames(400);
    EXPECT_EQ(count("QuestStart"), 1);
    EXPECT_EQ(count("Win") + count("GameOver"), 0);
    tap(ink::Keyboard::P);
    EXPECT_EQ(count("Player"), 1);
    EXPECT_EQ(readoutValue("Skunks Remaining:"), 10);
  }
}

}  // namespace
