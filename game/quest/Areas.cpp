#include "quest/Areas.h"

#include <iterator>

#include "combat/HeroTypes.h"
#include "heroes/Player.h"
#include "quest/Lands.h"

namespace {

// clang-format off
const Area kAreas[] = {
    {.index = FOREST, .name = "forest", .ground = {14, 40, 20},  // a dark green
     .banner = {},
     .build = nullptr,
     .music = {"forest bgm"}, .withinLast = false,
     .heroLevel = 0, .wizardLevel = 0, .newHero = true,
     .next = DESERT},
    {.index = DESERT, .name = "desert", .ground = {56, 42, 22},  // a dark warm sand
     .banner = {.sprite = "desert", .type = "Desert", .spectral = true, .altitude = 2, .overCurrentView = false,
                .removed = withHeroAndAim({"Tree", "Grass", "Weather", "ViewObject"}), .sparedReadout = nullptr},
     .build = buildDesert,
     .music = {"desert bgm", "desert ambience"}, .withinLast = false,
     .heroLevel = 1, .wizardLevel = 1, .newHero = true,
     .next = SWAMP},
    // The swamp banner alone stays HARD: it blocks the middle of the world while it shows.
    {.index = SWAMP, .name = "swamp", .ground = {34, 38, 16},  // a murky olive
     .banner = {.sprite = "swamp", .type = "Swamp", .spectral = false, .altitude = 2, .overCurrentView = false,
                .removed = withHeroAndAim({"Cactus", "Sand", "Weather", "ViewObject"}), .sparedReadout = nullptr},
     .build = buildSwamp,
     .music = {"swamp bgm", "swamp ambience"}, .withinLast = false,
     .heroLevel = 2, .wizardLevel = 2, .newHero = true,
     .next = PERCULIA},
    // The Wizard keeps its swamp strength here.
    {.index = PERCULIA, .name = "Perculia", .ground = {26, 32, 46},  // a cold blue-grey
     .banner = {.sprite = "perculia", .type = "Perculia", .spectral = true, .altitude = 2, .overCurrentView = false,
                .removed = withHeroAndAim({"Mushroom", "Grass", "StinkCloud", "Weather", "ViewObject"}),
                .sparedReadout = nullptr},
     .build = buildPerculia,
     .music = {"perculia bgm", "perculia ambience"}, .withinLast = false,
     .heroLevel = 3, .wizardLevel = 2, .newHero = true,
     .next = BOSS_FIGHT},
    // Played in the frost area: its hero, reticle, scenery and snow stay, and its ambience
    // plays on under the boss music. The banner is drawn on top where the player is looking;
    // only the readouts but "Health" go.
    {.index = BOSS_FIGHT, .name = "boss fight", .ground = {26, 32, 46},  // in Perculia
     .banner = {.sprite = "boss fight", .type = "BossFight", .spectral = true, .altitude = 4, .overCurrentView = true,
                .removed = {"ViewObject"}, .sparedReadout = Player::kHealthReadout},
     .build = buildBossFight,
     .music = {"boss music"}, .withinLast = true,
     .heroLevel = 0, .wizardLevel = 0, .newHero = false,
     .next = -1},  // nothing follows the king but the victory
};
// clang-format on

}  // namespace

std::span<const Area> areas() { return kAreas; }

const Area* findArea(int index) {
  return index >= 0 && index < static_cast<int>(std::size(kAreas)) ? &kAreas[index] : nullptr;
}

const Area& area(int index) { return kAreas[index]; }

const Area* areaBefore(const Area& area) {
  for (const Area& a : kAreas)
    if (a.next == area.index) return &a;
  return nullptr;
}

bool isBannerType(std::string_view type) {
  for (const Area& a : kAreas)
    if (a.banner.type && a.banner.type == type) return true;
  return false;
}
