// What each area holds when its banner has run out: the census of its scenery and skunks, the
// fresh hero of the chosen class with the area's number, the counter, the boss fight's king
// and readout; and F6 moving every run from the title to the victory screen and back.
#include <cstdio>
#include <typeinfo>

#include "GameFixture.h"
#include "QuestHelpers.h"
#include "combat/EventDamage.h"
#include "enemies/DesertSkunk.h"
#include "enemies/FrostySkunk.h"
#include "enemies/Mephitidae.h"
#include "enemies/Skunk.h"
#include "enemies/SwampSkunk.h"
#include "heroes/Cleric.h"
#include "heroes/HeroFactory.h"
#include "heroes/Rogue.h"
#include "heroes/Warrior.h"
#include "heroes/Wizard.h"
#include "ink/utility.h"
#include "quest/AreaBanner.h"
#include "quest/EndScreen.h"
#include "quest/EnemyCounter.h"
#include "quest/QuestStart.h"

namespace {

// Indexed by heroType, the number handed to AreaBanner: 0 is the plain Player and 1 to 4 are the
// classes. The entries double as object type strings for all() and count(), and the key lists
// below follow the same order, so a reordering here has to be made there too.
const char* const kHeroTypeNames[] = {"Player", "Wizard", "Cleric", "Warrior", "Rogue"};

class Areas : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    quest_test::ensureMusic();
  }
  // Lets one test body go through several worlds: gtest calls SetUp once per test, so the loops
  // below call this to repeat the same preparation with a seed of their choice.
  void restart(int seed = 1) {
    start(seed);
    quest_test::ensureMusic();
  }
  // Skunks by their exact class.
  template <class T>
  static int skunksOf() {
    int n = 0;
    // Plain and special skunks share the type string "Skunk", so the C++ class has to tell them
    // apart. typeid of the dereferenced pointer compares the exact class, where a dynamic_cast
    // would also count subclasses.
    for (ink::Object* o : all("Skunk"))
      if (typeid(*o) == typeid(T)) ++n;
    return n;
  }
  // The one hero of the area.
  static Player* hero() {
    // With several heroes the last one found is returned and the count check fails without
    // stopping the test. With none the result is null, so callers assert on it before using it.
    Player* found = nullptr;
    int n = 0;
    for (const char* type : kHeroTypeNames)
      for (ink::Object* o : all(type)) {
        found = dynamic_cast<Player*>(o);
        ++n;
      }
    EXPECT_EQ(n, 1) << "one hero";
    return found;
  }
  // The area number a class hero was made with, read from what the number scales.
  static int areaNumberOf(Player* p) {
    // Each branch undoes the class's scaling: fireball damage 2 means area 1, and a heal of 3
    // means area 1.
    if (auto* w = dynamic_cast<Wizard*>(p)) return w->getFireballDamage() - 1;
    if (auto* c = dynamic_cast<Cleric*>(p)) return c->getHealAmount() - 2;
    // Health 24, 28 and 32 stand for areas 1, 2 and 3. This reads the current health, so it holds
    // only for a hero that has not been hurt yet, and the conversion to int drops fractions: 25
    // would still give 1.
    if (dynamic_cast<Warrior*>(p)) return (readoutValue("Health") - 20) / 4;
    if (auto* r = dynamic_cast<Rogue*>(p)) {
      // Two values change with the number here, so nothing is inverted; the first number whose
      // cooldown and walking speed both match wins. Each reference Rogue is a second hero in the
      // world until its deletion takes effect, which is why the hero count and view checks have to
      // come before this call.
      for (int n = 1; n <= 3; ++n) {  // Rogues of each number, made and compared
        auto* ref = new Rogue(static_cast<float>(n));
        bool same =
            ref->getShadowstepCooldown() == r->getShadowstepCooldown() && ref->getWalkSpeed() == r->getWalkSpeed();
        ink::world().markForDelete(ref);
        if (same) return n;
      }
    }
    // Reached for a plain Player, or for a Rogue that matches none of the three. No area has this
    // number, so a comparison with it fails.
    return -1;
  }
  // Runs a banner out and checks what every area starts with.
  void expectFreshHero(int heroType, int areaNumber) {
    // No frames are run here: the caller has already let the 150 pass. A failed assertion leaves
    // this helper only, and the calling test carries on with its own checks.
    Player* p = hero();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getType(), kHeroTypeNames[heroType]);
    EXPECT_EQ(p->getPosition(), ink::Vector(160, 48));
    EXPECT_EQ(p->getVelocity(), ink::Vector(0, 0));
    EXPECT_EQ(ink::world().getViewFollowing(), p);
    EXPECT_EQ(count("Reticle"), 1);
    // A plain Player has no number to read back, and areaNumberOf would return -1 for it.
    if (heroType > 0) {
      EXPECT_EQ(areaNumberOf(p), areaNumber) << kHeroTypeNames[heroType];
    }
  }
  static bool at(std::string_view type, ink::Vector where) {
    for (ink::Object* o : all(type))
      if (o->getPosition() == where) return true;
    return false;
  }
};

TEST_F(Areas, TheDesertHoldsCactiWithSandBesideThemLooseSandAndFifteenSkunks) {
  for (int heroType = 0; heroType <= 4; ++heroType) {
    // Scenery counts vary within a range, so several seeds are tried for each hero, each in a
    // fresh world.
    for (int seed : {1, 2, 3}) {
      restart(seed);
      new AreaBanner(area(DESERT), heroType);
      // The area is built on the 150th frame, so the census is taken in the very frame it appears,
      // before anything has had time to wander off or fight.
      frames(150);
      SCOPED_TRACE(std::string(kHeroTypeNames[heroType]) + " seed " + std::to_string(seed));
      expectFreshHero(heroType, 1);
      EXPECT_EQ(readoutValue("Skunks Remaining:"), 15);
      EXPECT_EQ(skunksOf<Skunk>(), 10);
      EXPECT_EQ(skunksOf<DesertSkunk>(), 5);
      int cacti = count("Cactus");
      EXPECT_GE(cacti, 10);
      EXPECT_LE(cacti, 39);
      // A cactus at (100, 40) needs sand at (106, 44) and at (94, 44).
      for (ink::Object* c : all("Cactus")) {
        EXPECT_TRUE(at("Sand", c->getPosition() + ink::Vector(6, 4)));
        EXPECT_TRUE(at("Sand", c->getPosition() + ink::Vector(-6, 4)));
      }
      // Takes off the two patches belonging to each cactus: with 20 cacti and 120 patches, 80 are
      // loose.
      int loose = count("Sand") - 2 * cacti;
      EXPECT_GE(loose, 70);
      EXPECT_LE(loose, 99);
      EXPECT_EQ(quest_test::playing(), quest_test::sorted({"desert bgm", "desert ambience"}));
    }
  }
}

TEST_F(Areas, TheSwampHoldsMushroomsGrassAndSixteenSkunks) {
  for (int heroType = 0; heroType <= 4; ++heroType) {
    for (int seed : {1, 2}) {
      restart(seed);
      new AreaBanner(area(SWAMP), heroType);
      frames(150);
      SCOPED_TRACE(std::string(kHeroTypeNames[heroType]) + " seed " + std::to_string(seed));
      expectFreshHero(heroType, 2);
      EXPECT_EQ(readoutValue("Skunks Remaining:"), 16);
      EXPECT_EQ(skunksOf<Skunk>(), 10);
      EXPECT_EQ(skunksOf<SwampSkunk>(), 6);
      EXPECT_GE(count("Mushroom"), 50);
      EXPECT_LE(count("Mushroom"), 79);
      EXPECT_GE(count("Grass"), 80);
      EXPECT_LE(count("Grass"), 109);
      // Counts cannot be negative, so a sum of zero means that neither kind is present.
      EXPECT_EQ(count("Tree") + count("Cactus"), 0);
      EXPECT_EQ(quest_test::playing(), quest_test::sorted({"swamp bgm", "swamp ambience"}));
    }
  }
}

TEST_F(Areas, TheFrostAreaHoldsChristmasTreesGrassTheCastleSnowAndFiveFrostSkunks) {
  for (int heroType = 0; heroType <= 4; ++heroType) {
    for (int seed : {1, 2}) {
      restart(seed);
      new AreaBanner(area(PERCULIA), heroType);
      frames(150);
      SCOPED_TRACE(std::string(kHeroTypeNames[heroType]) + " seed " + std::to_string(seed));
      // For the Wizard this means a fireball damage of 3 here, the same as in the swamp.
      expectFreshHero(heroType, heroType == 1 ? 2 : 3);  // the Wizard keeps its swamp number
      EXPECT_EQ(readoutValue("Skunks Remaining:"), 5);
      // Together with the next check this rules out plain skunks: all five are of the frosty
      // class.
      EXPECT_EQ(count("Skunk"), 5);
      EXPECT_EQ(skunksOf<FrostySkunk>(), 5);
      EXPECT_GE(count("ChristmasTree"), 20);
      EXPECT_LE(count("ChristmasTree"), 49);
      EXPECT_GE(count("Grass"), 70);
      EXPECT_LE(count("Grass"), 99);
      ASSERT_EQ(count("Castle"), 1);
      EXPECT_EQ(first("Castle")->getPosition(), ink::Vector(285, 14));
      EXPECT_EQ(count("Weather"), 1);
      EXPECT_GT(count("Precipitation"), 0) << "the snow falls from the first frame";
      EXPECT_EQ(quest_test::playing(), quest_test::sorted({"perculia bgm", "perculia ambience"}));
    }
  }
}

TEST_F(Areas, TheBossFightBringsTheKingItsReadoutAndACounterOfOne) {
  new AreaBanner(area(PERCULIA), 3);
  frames(150);
  // A handle rather than a pointer, so that the later lookup tells this same warrior from a new
  // one and gives null if it was removed.
  ink::Handle warrior = first("Warrior")->getHandle();
  int trees = count("ChristmasTree");
  tap(ink::Keyboard::F6);  // the frost skunks go: the boss banner
  ASSERT_EQ(count("BossFight"), 1);
  EXPECT_EQ(readout("Skunks Remaining:"), nullptr) << "gone until the king arrives";
  // The music changes but the ambience plays on, since the fight takes place in the same scenery.
  EXPECT_EQ(quest_test::playing(), quest_test::sorted({"boss music", "perculia ambience"}));
  frames(149);
  ASSERT_EQ(count("BossFight"), 1);
  EXPECT_EQ(count("Skunk"), 0);
  frames(1);  // the 150th
  ASSERT_EQ(count("BossFight"), 0);
  EXPECT_NE(ink::world().find(warrior), nullptr) << "the frost area's hero fights on";
  EXPECT_EQ(count("Reticle"), 1);
  EXPECT_EQ(count("ChristmasTree"), trees);
  EXPECT_EQ(count("Castle") + count("Weather"), 2);
  EXPECT_EQ(readoutValue("Skunks Remaining:"), 1);
  ink::ViewObject* bar = readout("Mephitidae:");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getValue(), 50);
  EXPECT_EQ(bar->getLocation(), ink::TOP_LEFT);
  EXPECT_EQ(bar->getColor(), ink::CYAN);
  // The king goes by the type string "Skunk" too, so it is found among the skunks and then cast to
  // its class.
  auto* king = first<Mephitidae>("Skunk");
  ASSERT_NE(king, nullptr);
  EXPECT_EQ(king->getPosition(), ink::Vector(285, 35));
  // The boss banner took this readout away, and it does not come back although the warrior stayed.
  EXPECT_EQ(readout("Whirlwind Cooldown:"), nullptr);
  EXPECT_NE(screenText().find("Mephitidae: 50"), std::string::npos) << screenText();
}

// Held for 1,000 frames, no walk key takes a class hero out of the world, in any area, so the
// view (which stays inside the world) always shows it. Each area has another class, so every
// class and every area is seen. The area's enemies and clouds are taken away first, its
// counter before them so that nothing moves the run on.
TEST_F(Areas, AClassHeroHoldingAWalkKeyStaysInsideTheWorldInEveryArea) {
  const ink::Keyboard::Key heroKeys[] = {ink::Keyboard::NUM1, ink::Keyboard::NUM2, ink::Keyboard::NUM3,
                                         ink::Keyboard::NUM4};
  const char* const areas[] = {"forest", "desert", "swamp", "frost", "boss"};
  for (int area = 0; area < 5; ++area) {
    // Gives 1, 2, 3, 4 and then 1 again, so the Wizard walks both the forest and the boss fight.
    const int heroType = area % 4 + 1;
    restart();
    switch (area) {
      case 0:
        new QuestStart();
        frames(1);
        tap(heroKeys[heroType - 1]);
        break;
      case 1:
        // The loop variable hides the function of the same name, hence the leading colons.
        new AreaBanner(::area(DESERT), heroType);
        frames(150);
        break;
      case 2:
        new AreaBanner(::area(SWAMP), heroType);
        frames(150);
        break;
      // Frost and boss share this path because the boss banner makes no hero: the fight needs the
      // one the frost area built.
      default:
        new AreaBanner(::area(PERCULIA), heroType);
        frames(150);
        if (area == 4) {
          tap(ink::Keyboard::F6);
          frames(150);
          ASSERT_EQ(count("Skunk"), 1) << "the king";
        }
    }
    // The counter shares the type string "ViewObject" with the other readouts, so the cast picks
    // it out and leaves those alone.
    for (ink::Object* o : all("ViewObject"))
      if (dynamic_cast<EnemyCounter*>(o)) ink::world().markForDelete(o);
    ink::world().markForDelete(all("Skunk"));
    ink::world().markForDelete(all("StinkCloud"));
    frames(1);
    SCOPED_TRACE(std::string(kHeroTypeNames[heroType]) + " in the " + areas[area]);
    Player* p = hero();
    ASSERT_NE(p, nullptr);
    const ink::Handle h = p->getHandle();
    // The hero is not put back between keys, so each walk starts where the last one ended, which
    // brings it into corners as well as against edges.
    for (ink::Keyboard::Key key : {ink::Keyboard::W, ink::Keyboard::A, ink::Keyboard::S, ink::Keyboard::D}) {
      keyDown(key);
      int outside = 0;
      for (int f = 0; f < 1000; ++f) {
        frames(1);
        // Checked before the position is read: had the hero been deleted, p would dangle.
        ASSERT_EQ(ink::world().find(h), p);
        const ink::Vector at = p->getPosition();
        // Frames outside are counted rather than reported one by one, so a failing key gives one
        // message instead of up to 1,000.
        if (!ink::boxContainsPosition(ink::world().getBoundary(), at) ||
            !ink::boxContainsPosition(ink::world().getView(), at))
          ++outside;
      }
      EXPECT_EQ(outside, 0) << ink::Keyboard::keyName(key) << " ends at " << p->getPosition().getX() << ", "
                            << p->getPosition().getY();
      keyUp(key);
      // Lets the release be handled, so its velocity is gone before the next key goes down.
      frames(1);
    }
  }
}

// F6 removes every skunk at once; the counter's zero moves the run on within that frame.
TEST_F(Areas, F6TakesEveryHeroFromTheTitleToVictoryAndBack) {
  const ink::Keyboard::Key keys[] = {ink::Keyboard::P, ink::Keyboard::NUM1, ink::Keyboard::NUM2, ink::Keyboard::NUM3,
                                     ink::Keyboard::NUM4};
  const char* const banners[] = {"Desert", "Swamp", "Perculia", "BossFight"};
  for (int heroType = 0; heroType <= 4; ++heroType) {
    restart();
    new QuestStart();
    frames(1);
    tap(keys[heroType]);
    SCOPED_TRACE(kHeroTypeNames[heroType]);
    EXPECT_EQ(readoutValue("Skunks Remaining:"), 10);
    for (const char* banner : banners) {
      // On the first pass this is the forest; on later ones it is the area built by the previous
      // banner. The last pass ends in the boss fight.
      frames(5);
      tap(ink::Keyboard::F6);
      EXPECT_EQ(count(banner), 1) << "in the frame of the F6";
      EXPECT_EQ(count("Skunk"), 0);
      frames(150);
      EXPECT_EQ(count(banner), 0);
    }
    EXPECT_EQ(readoutValue("Skunks Remaining:"), 1);
    tap(ink::Keyboard::F6);  // the king goes too
    ASSERT_EQ(count("Win"), 1);
    EXPECT_EQ(quest_test::playing(), std::vector<std::string>{"victory"});
    EXPECT_EQ(count(kHeroTypeNames[heroType]), 1) << "the hero lives on under the victory screen";
    // Read now because the screen is gone once its lifetime has run out.
    int pass = first<EndScreen>("Win")->getLifetime();
    frames(pass);
    EXPECT_EQ(count("Win"), 0);
    EXPECT_EQ(count("QuestStart"), 1);
    EXPECT_EQ(count(kHeroTypeNames[heroType]), 0);
    EXPECT_EQ(count("Skunk") + count("ViewObject") + count("Reticle") + count("ChristmasTree") + count("Castle") +
                  count("Weather") + count("Precipitation"),
              0);
    EXPECT_EQ(quest_test::playing(), std::vector<std::string>{"start music"});
  }
}

// F6 and killing every skunk lead to the very same next area.
TEST_F(Areas, F6MovesOnExactlyAsKillingTheSkunksWould) {
  auto runWith = [this](bool f6) {
    // Both runs use the same seed, so they can match only if they also draw the same random
    // numbers along the way.
    restart(4);
    new QuestStart();
    frames(1);
    tap(ink::Keyboard::NUM3);
    frames(10);
    if (f6) {
      tap(ink::Keyboard::F6);
    } else {
      for (ink::Object* s : all("Skunk")) {
        EventDamage lethal(10);
        s->eventHandler(&lethal);
      }
      // The tap in the other branch runs a frame of its own; this one keeps both runs at the same
      // frame count.
      frames(1);
    }
    EXPECT_EQ(count("Desert"), 1) << (f6 ? "F6" : "killed");
    frames(150);
    std::vector<std::string> world;
    // The order of the objects is compared along with their types and positions, which are rounded
    // to three decimals.
    for (ink::Object* o : ink::world().getAllObjects(true)) {
      char line[96];
      std::snprintf(line, sizeof line, "%s %.3f %.3f", o->getType().c_str(), o->getPosition().getX(),
                    o->getPosition().getY());
      world.push_back(line);
    }
    return world;
  };
  std::vector<std::string> killed = runWith(false);
  std::vector<std::string> skipped = runWith(true);
  // Guards against two nearly empty worlds passing as equal. The desert's minimum alone is 10
  // cacti, 20 patches beside them, 70 loose ones and 15 skunks: 115 objects.
  EXPECT_GT(killed.size(), 100u);
  EXPECT_EQ(killed, skipped);
}

}  // namespace
