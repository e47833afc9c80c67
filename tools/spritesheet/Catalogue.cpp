#include "Catalogue.h"

#include <array>

namespace art {
namespace {

// For sprites that may be a single still picture or animated.
constexpr Range kAny{1, 64};
constexpr Range kAnimated{2, 64};
// A maximum of 0 marks the rule as absent: the sprite check tests the pass only when the maximum
// is above 0.
constexpr Range kNoPass{0, 0};

// Sizes: heroes 5..7 x 3..4, skunks 7..9 x 3..4, the king about 15 x 7, screens up to 150 x 40.
constexpr Range kHeroW{5, 7}, kHeroH{3, 4}, kWalk{2, 2};  // a walk: standing pose, stride
constexpr Range kSkunkW{7, 9}, kSkunkH{3, 4}, kTrot{2, 4};
// Two columns and one row of play on either side of 15 x 7.
constexpr Range kKingW{13, 17}, kKingH{6, 8};
constexpr Range kShotW{1, 3}, kShotH{1, 1};
constexpr Range kScreenW{20, 150}, kScreenH{5, 40};
// Measured in game frames as frames times slowdown: 10 frames at slowdown 15 make 150 and pass, 10
// at slowdown 10 make 100 and do not.
constexpr Range kEndPass{120, 180};

// The count is part of the type: a row too many does not compile, but a row too few leaves a
// default one with an empty label at the end, so change the number together with the rows. A label
// need not resemble its file name, as "player" shows. The two label columns after the frames are
// mirrorOf and then sameSizeAs; both are plain strings, so swapping them still compiles.
constexpr std::array<SpriteRule, 42> kRules{{
    {"skunk", "skunk-spr.txt", kSkunkW, kSkunkH, kTrot, "", "", kNoPass},
    {"skunk-rev", "skunk-rev-spr.txt", kSkunkW, kSkunkH, kTrot, "skunk", "", kNoPass},
    {"desert-skunk", "desert-skunk-spr.txt", kSkunkW, kSkunkH, kTrot, "", "", kNoPass},
    {"desert-skunk-rev", "desert-skunk-rev-spr.txt", kSkunkW, kSkunkH, kTrot, "desert-skunk", "", kNoPass},
    {"swamp-skunk", "swamp-skunk-spr.txt", kSkunkW, kSkunkH, kTrot, "", "", kNoPass},
    {"swamp-skunk-rev", "swamp-skunk-rev-spr.txt", kSkunkW, kSkunkH, kTrot, "swamp-skunk", "", kNoPass},
    {"cloud", "cloud-spr.txt", {5, 9}, {2, 4}, kAnimated, "", "", kNoPass},
    {"frost-skunk", "frost-skunk-spr.txt", kSkunkW, kSkunkH, kTrot, "", "", kNoPass},
    {"frost-skunk-rev", "frost-skunk-rev-spr.txt", kSkunkW, kSkunkH, kTrot, "frost-skunk", "", kNoPass},
    {"skunk-king", "skunk-king-spr.txt", kKingW, kKingH, kAny, "", "", kNoPass},
    {"skunk-king-rev", "skunk-king-rev-spr.txt", kKingW, kKingH, kAny, "skunk-king", "", kNoPass},
    {"player", "dombel-base-spr.txt", kHeroW, kHeroH, kWalk, "", "", kNoPass},
    {"player-rev", "dombel-base-rev-spr.txt", kHeroW, kHeroH, kWalk, "player", "", kNoPass},
    {"wizard", "wizard-spr.txt", kHeroW, kHeroH, kWalk, "", "", kNoPass},
    {"wizard-rev", "wizard-rev-spr.txt", kHeroW, kHeroH, kWalk, "wizard", "", kNoPass},
    {"cleric", "cleric-spr.txt", kHeroW, kHeroH, kWalk, "", "", kNoPass},
    {"cleric-rev", "cleric-rev-spr.txt", kHeroW, kHeroH, kWalk, "cleric", "", kNoPass},
    {"warrior", "warrior-spr.txt", kHeroW, kHeroH, kWalk, "", "", kNoPass},
    {"warrior-w", "warrior-spr-w.txt", {8, 10}, kHeroH, kAnimated, "", "", kNoPass},
    {"warrior-rev", "warrior-rev-spr.txt", kHeroW, kHeroH, kWalk, "warrior", "", kNoPass},
    {"rogue", "rogue-spr.txt", kHeroW, kHeroH, kWalk, "", "", kNoPass},
    {"rogue-rev", "rogue-rev-spr.txt", kHeroW, kHeroH, kWalk, "rogue", "", kNoPass},
    {"fireball", "fireball-spr.txt", kShotW, kShotH, kAnimated, "", "", kNoPass},
    {"holy-bolt", "holy-bolt-spr.txt", kShotW, kShotH, kAny, "", "", kNoPass},
    {"snowball", "snowball-spr.txt", kShotW, kShotH, kAny, "", "", kNoPass},
    {"flame", "flame-spr.txt", kShotW, kShotH, kAnimated, "", "", kNoPass},
    {"tree", "tree-spr.txt", {7, 11}, {6, 9}, kAny, "", "", kNoPass},
    {"grass", "grass-spr.txt", {2, 4}, {1, 1}, kAny, "", "", kNoPass},
    {"cactus", "cactus-spr.txt", {4, 7}, {4, 6}, kAny, "", "", kNoPass},
    {"sand", "sand-spr.txt", {3, 5}, {1, 1}, kAny, "", "", kNoPass},
    {"shroom", "shroom-spr.txt", {3, 4}, {2, 3}, kAny, "", "", kNoPass},
    {"shroom-active", "shroom-active-spr.txt", {3, 4}, {2, 3}, kAnimated, "", "shroom", kNoPass},
    {"castle", "castle-spr.txt", {26, 34}, {12, 16}, kAnimated, "", "", kNoPass},
    {"snow", "snow-spr.txt", kKingW, kKingH, kAnimated, "", "skunk-king", kNoPass},
    {"christmas-tree", "christmas-tree-spr.txt", {5, 9}, {6, 8}, kAnimated, "", "", kNoPass},
    {"queststart", "queststart-spr.txt", kScreenW, kScreenH, kAny, "", "", kNoPass},
    {"desert", "desert-spr.txt", kScreenW, kScreenH, kAny, "", "", kNoPass},
    {"swamp", "swamp-spr.txt", kScreenW, kScreenH, kAny, "", "", kNoPass},
    {"perculia", "perculia-spr.txt", kScreenW, kScreenH, kAny, "", "", kNoPass},
    {"boss fight", "boss-fight-spr.txt", kScreenW, kScreenH, kAny, "", "", kNoPass},
    {"gameover", "gameover-spr.txt", kScreenW, kScreenH, kAnimated, "", "", kEndPass},
    {"win", "win-spr.txt", kScreenW, kScreenH, kAnimated, "", "", kEndPass},
}};

}  // namespace

std::span<const SpriteRule> catalogue() { return kRules; }

// The match is exact, including case and spaces: "boss fight" is found, "boss-fight" is not. The
// first row with the label wins.
const SpriteRule* findRule(std::string_view label) {
  // The loop variable has to stay a reference, since its address is returned; a copy would leave
  // the caller with a dangling pointer.
  for (const auto& rule : kRules)
    if (rule.label == label) return &rule;
  return nullptr;
}

}  // namespace art
