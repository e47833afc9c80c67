// The four area banners: what each one removes, how it looks and where it stands, the music
// it switches, its 150 frames, and what it builds (nothing when taken away early).
#include <map>
#include <set>

#include "GameFixture.h"
#include "QuestHelpers.h"
#include "heroes/Warrior.h"
#include "ink/utility.h"
#include "quest/AreaBanner.h"
#include "quest/EnemyCounter.h"

namespace {

using Strings = std::set<std::string>;

// One row per banner, holding what the tests below expect of it. The tests loop over all rows, so
// a new banner needs a row here and its type in kStandInTypes.
struct BannerCase {
  const char* name;
  // A function rather than a ready object, because the constructor acts on the current world and
  // each test starts a new one per row.
  AreaBanner* (*make)();
  const char* sprite;
  ink::Solidness solidness;
  int altitude;
  bool overView;    // left the view alone and stands at its centre
  Strings removed;  // stand-in types gone after the first frame (readouts by label)
  Strings stopped;
  Strings started;
  // The index carried by the counter of the area this banner builds, not the one it clears.
  int nextAreaIndex;
};

// The whirling warrior has a type string of its own and needs its own entry beside "Warrior".
const Strings kHeroes = {"Player", "Reticle", "Warrior", "Warrior-w", "Wizard", "Cleric", "Rogue"};
// The base is taken by value, so the shared sets stay as they are and calls can be nested.
Strings with(Strings base, const Strings& more) {
  base.insert(more.begin(), more.end());
  return base;
}
const Strings kReadouts = {"Health", "Whirlwind Cooldown:", "Skunks Remaining:"};

const std::vector<BannerCase>& cases() {
  // The boss row leaves out "Health", the heroes and the scenery, because that fight goes on with
  // the frost area's hero in the same place.
  static const std::vector<BannerCase> c = {
      {"Desert",
       [] { return new AreaBanner(area(DESERT), 0); },
       "desert",
       ink::SPECTRAL,
       2,
       false,
       with(with(kHeroes, {"Tree", "Grass", "Weather"}), kReadouts),
       {"forest bgm"},
       {"desert bgm", "desert ambience"},
       1},
      {"Swamp",
       [] { return new AreaBanner(area(SWAMP), 0); },
       "swamp",
       ink::HARD,
       2,
       false,
       with(with(kHeroes, {"Cactus", "Sand", "Weather"}), kReadouts),
       {"desert bgm", "desert ambience"},
       {"swamp bgm", "swamp ambience"},
       2},
      {"Perculia",
       [] { return new AreaBanner(area(PERCULIA), 0); },
       "perculia",
       ink::SPECTRAL,
       2,
       false,
       with(with(kHeroes, {"Mushroom", "Grass", "StinkCloud", "Weather"}), kReadouts),
       {"swamp bgm", "swamp ambience"},
       {"perculia bgm", "perculia ambience"},
       3},
      {"BossFight",
       [] { return new AreaBanner(area(BOSS_FIGHT), 0); },
       "boss fight",
       ink::SPECTRAL,
       4,
       true,
       {"Whirlwind Cooldown:", "Skunks Remaining:"},
       {"perculia bgm"},
       {"boss music"},
       4},
  };
  return c;
}

// Every type a banner might meet, as bare stand-ins, and three readouts.
// clang-format off
const char* const kStandInTypes[] = {
    "Player", "Reticle", "Warrior", "Warrior-w", "Wizard", "Cleric", "Rogue", "Tree", "Grass",
    "Cactus", "Sand", "Mushroom", "StinkCloud", "Weather", "ChristmasTree", "Castle", "Skunk",
    "Fireball", "HolyBolt", "Snowball", "Precipitation", "Desert", "Swamp", "Perculia", "BossFight"};

class Banners : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    quest_test::ensureMusic();
  }
  // name (type, or readout label) -> handle
  std::map<std::string, ink::Handle> populate() {
    std::map<std::string, ink::Handle> h;
    // Handles are kept because a removed object's handle looks up as null, where a pointer would
    // dangle.
    for (const char* type : kStandInTypes) h[type] = quest_test::standIn(type)->getHandle();
    for (const std::string& label : kReadouts) {
      auto* v = new ink::ViewObject();
      // A plain ViewObject with the right label is enough, as readouts are told apart by their
      // label and not by their class.
      v->setViewString(label);
      h[label] = v->getHandle();
    }
    return h;
  }
};
// clang-format on

TEST_F(Banners, EachRemovesItsListAndLeavesEverythingElse) {
  for (const BannerCase& c : cases()) {
    start(1);
    // gtest runs SetUp once per test, but this body goes through four worlds, so it is called by
    // hand for each.
    SetUp();
    auto handles = populate();
    AreaBanner* banner = c.make();
    ink::Handle self = banner->getHandle();
    frames(1);
    for (const auto& [name, h] : handles) {
      // Checked in both directions: for the desert banner the Tree has to be gone and the Castle
      // has to remain. A name missing from the list fails just as a wrong one does.
      bool gone = ink::world().find(h) == nullptr;
      EXPECT_EQ(gone, c.removed.count(name) == 1) << c.name << " and " << name;
    }
    EXPECT_NE(ink::world().find(self), nullptr) << c.name;
  }
}

TEST_F(Banners, EachShowsItsPictureWhereItBelongs) {
  for (const BannerCase& c : cases()) {
    start(1);
    SetUp();
    // The view is 160 by 48, so centring on (40, 30) would put the corner at (-40, 6); the world's
    // edge holds it at (0, 6). The boss banner then stands at (0, 6) + (80, 24) = (80, 30).
    ink::world().setViewPosition(ink::Vector(40, 30));  // somewhere off the middle: corner (0, 6)
    AreaBanner* banner = c.make();
    EXPECT_EQ(banner->getType(), c.name);
    EXPECT_EQ(banner->getAnimation().getName(), c.sprite) << c.name;
    EXPECT_EQ(banner->getSolidness(), c.solidness) << c.name;
    EXPECT_EQ(banner->getAltitude(), c.altitude) << c.name;
    EXPECT_EQ(banner->getCountdown(), 150);
    ink::Vector corner = ink::world().getView().getCorner();
    if (c.overView) {
      EXPECT_EQ(corner, ink::Vector(0, 6)) << c.name << ": the view is not moved";
      EXPECT_EQ(banner->getPosition(), ink::Vector(80, 30)) << c.name;
      EXPECT_EQ(banner->getHeroType(), 0);
    } else {
      EXPECT_EQ(corner, ink::Vector(80, 24)) << c.name << ": the view centred on the world";
      EXPECT_EQ(banner->getPosition(), ink::Vector(160, 48)) << c.name;
    }
  }
}

TEST_F(Banners, EachSwitchesTheMusicBgmAndAmbienceTogether) {
  for (const BannerCase& c : cases()) {
    start(1);
    SetUp();
    // The frost ambience is added to every row as a track that has to keep playing. In the frost
    // row it is also among the started ones, and must still be listed once.
    Strings before = with(c.stopped, {"perculia ambience"});
    for (const std::string& label : before) ink::resources().playMusic(label, true);
    // No frame is run after this, so the music has to change in the constructor itself.
    c.make();
    Strings expected;
    for (const std::string& label : before)
      if (!c.stopped.count(label)) expected.insert(label);
    expected.insert(c.started.begin(), c.started.end());
    // A set iterates in sorted order, which is the order playing() is compared in.
    EXPECT_EQ(quest_test::playing(), std::vector<std::string>(expected.begin(), expected.end())) << c.name;
  }
}

TEST_F(Banners, EachShowsFor150FramesThenBuildsTheNextArea) {
  for (const BannerCase& c : cases()) {
    start(1);
    SetUp();
    if (c.overView) new Warrior();  // the boss fight keeps the frost area's hero
    ink::Handle banner = c.make()->getHandle();
    frames(149);
    ASSERT_NE(ink::world().find(banner), nullptr) << c.name;
    // The warrior brought a health and a cooldown readout; the boss banner removed the second, so
    // one is left. The other banners start in an empty world and show none.
    EXPECT_EQ(count("ViewObject"), c.overView ? 1 : 0) << c.name << ": nothing built yet";
    frames(1);
    EXPECT_EQ(ink::world().find(banner), nullptr) << c.name;
    auto* counter = dynamic_cast<EnemyCounter*>(readout("Skunks Remaining:"));
    ASSERT_NE(counter, nullptr) << c.name;
    // The counter's index shows which area was built, beyond the fact that something was.
    EXPECT_EQ(counter->getAreaIndex(), c.nextAreaIndex);
  }
}

TEST_F(Banners, ABannerTakenAwayEarlyBuildsNothing) {
  for (const BannerCase& c : cases()) {
    // Covers both ways of ending a banner early, a plain deletion and cancel().
    for (bool cancelled : {false, true}) {
      start(1);
      SetUp();
      AreaBanner* banner = c.make();
      frames(20);
      if (cancelled) banner->cancel();
      else ink::world().markForDelete(banner);
      // 220 frames in all, well past the 150th, when an intact banner would have built its area.
      frames(200);
      EXPECT_EQ(count(c.name), 0);
      EXPECT_EQ(count("ViewObject"), 0) << c.name << ": no counter";
      EXPECT_EQ(count("Skunk"), 0) << c.name;
      EXPECT_EQ(count("Player"), 0) << c.name;
    }
  }
}

TEST_F(Banners, OnlyTheSwampBannerBlocksTheMiddleOfTheWorld) {
  for (const BannerCase& c : cases()) {
    // The boss banner stands over the view rather than in the middle of the world, so this
    // question does not apply to it.
    if (c.overView) continue;
    start(1);
    SetUp();
    AreaBanner* banner = c.make();
    auto* walker = new ink::Object();
    walker->setPosition(ink::Vector(160, 10));
    // Asks what the walker would run into at the centre without moving it there.
    ink::ObjectList hit = ink::world().getCollisions(walker, ink::Vector(160, 48));
    bool blocked = std::find(hit.begin(), hit.end(), banner) != hit.end();
    EXPECT_EQ(blocked, c.solidness == ink::HARD) << c.name;
  }
}

TEST_F(Banners, AWhirlingWarriorGoesLikeAnyHeroAndQuietly) {
  auto* warrior = new Warrior();
  ink::world().setViewFollowing(warrior);
  // The view has to catch up with the warrior first, since the click below is given in view
  // coordinates worked out from it.
  frames(1);
  ink::Vector at = ink::worldToView(warrior->getPosition());
  click(ink::Mouse::RIGHT, at.getX(), at.getY());
  // Makes sure the whirl is on; otherwise the test would merely repeat the removal of an ordinary
  // warrior.
  ASSERT_EQ(warrior->getType(), "Warrior-w");
  new AreaBanner(area(DESERT), 3);
  frames(1);
  EXPECT_EQ(count("Warrior-w"), 0);
  EXPECT_EQ(count("GameOver"), 0) << "a hero removed with health left hands over to nothing";
}

TEST_F(Banners, TheBossBannerKeepsTheHeroItsHealthTheReticleAndTheScenery) {
  auto* warrior = new Warrior();
  ink::world().setViewFollowing(warrior);
  frames(1);
  // Taken before the banner exists, so a banner that moved the view would not match it afterwards.
  ink::Vector corner = ink::world().getView().getCorner();
  new AreaBanner(area(BOSS_FIGHT), 0);
  frames(1);
  EXPECT_EQ(count("Warrior"), 1);
  ASSERT_NE(readout("Health"), nullptr);
  EXPECT_EQ(readout("Whirlwind Cooldown:"), nullptr);
  auto* banner = first<AreaBanner>("BossFight");
  EXPECT_EQ(banner->getPosition(), corner + ink::Vector(80, 24));
}

}  // namespace
