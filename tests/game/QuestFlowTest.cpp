// The counter's switch: what each area's zero creates, with the hero number handed on.
#include "GameFixture.h"
#include "QuestHelpers.h"
#include "enemies/Skunk.h"
#include "ink/EventView.h"
#include "quest/AreaBanner.h"
#include "quest/EnemyCounter.h"

namespace {

using QuestFlow = GameFixture;

TEST_F(QuestFlow, EachAreasZeroCreatesWhatComesNextInThatFrame) {
  struct Case {
    int areaIndex;
    const char* next;
    // The counter is always built with hero number 4, so 4 means the number was passed along,
    // while the BossFight banner must report 0. -1 marks Win, for which the banner checks are
    // skipped.
    int heroTypeHandedOn;
  } cases[] = {{0, "Desert", 4}, {1, "Swamp", 4}, {2, "Perculia", 4}, {3, "BossFight", 0}, {4, "Win", -1}};
  for (const Case& c : cases) {
    start(1);
    auto* counter = new EnemyCounter(c.areaIndex, 4);
    for (int i = 0; i < 3; ++i) new Skunk;
    // Taken from the back of the list, so it is not one of the two skunks marked below and the
    // pointer stays valid until its own turn.
    auto* last = all("Skunk").back();
    ink::world().markForDelete(all("Skunk")[0]);
    ink::world().markForDelete(all("Skunk")[1]);
    frames(1);
    EXPECT_EQ(count(c.next), 0) << "two left: " << c.next;
    EXPECT_EQ(counter->getValue(), 1);
    ink::world().markForDelete(last);
    frames(1);
    ASSERT_EQ(count(c.next), 1) << c.next;
    if (c.heroTypeHandedOn >= 0) {
      auto* banner = first<AreaBanner>(c.next);
      ASSERT_NE(banner, nullptr);
      EXPECT_EQ(banner->getHeroType(), c.heroTypeHandedOn) << c.next;
      EXPECT_EQ(count("ViewObject"), 0) << "the banner removes the counter";
    }
  }
}

TEST_F(QuestFlow, TheSwitchFiresBelowZeroTooButNotForOtherTags) {
  // No skunk is made, so the drop of 2 carries the count straight past zero to -2, and the switch
  // must still fire.
  new EnemyCounter(0, 0);
  ink::EventView health("Health", -5, true);
  ink::world().onEvent(&health);
  EXPECT_EQ(count("Desert"), 0);
  ink::EventView drop("Skunks Remaining:", -2, true);
  ink::world().onEvent(&drop);
  EXPECT_EQ(count("Desert"), 1);
}

}  // namespace
