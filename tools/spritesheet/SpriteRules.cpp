/*
 * Joins the game's own sprite catalogue with a local table of allowed sizes, matching the two by
 * label. The joined list is built on the first call of catalogue() and reused from then on, also
 * by findRule(). The join drops a sprite that has no size rule without a message, so
 * catalogueGaps() compares the two sources again, in both directions, and words each difference. A
 * new sprite therefore needs an entry in both places under the same label.
 */
#include "SpriteRules.h"

#include <string>
#include <vector>

#include "Catalogue.h"

namespace art {
namespace {

// kAny accepts a single still picture, while kAnimated demands at least two. kNoPass is a marker
// for "no limit", not a range to test a value against.
constexpr Range kAny{1, 64};
constexpr Range kAnimated{2, 64};
constexpr Range kNoPass{0, 0};

// Sizes: heroes 5..7 x 3..4, skunks 7..9 x 3..4, the king about 15 x 7, screens up to 150 x 40.
constexpr Range kHeroW{5, 7}, kHeroH{3, 4}, kWalk{2, 2};  // a walk: standing pose, stride
constexpr Range kSkunkW{7, 9}, kSkunkH{3, 4}, kTrot{2, 4};
constexpr Range kKingW{13, 17}, kKingH{6, 8};
constexpr Range kShotW{1, 3}, kShotH{1, 1};
constexpr Range kScreenW{20, 150}, kScreenH{5, 40};
// Frames times slowdown: 15 frames at slowdown 10 give 150 and fit, 10 frames at the same slowdown
// give 100 and do not.
constexpr Range kEndPass{120, 180};

// The size each sprite must keep, by its label in the game's catalogue.
// clang-format off
constexpr SizeRule kSizes[] = {
    {"skunk", kSkunkW, kSkunkH, kTrot, "", "", kNoPass},
    {"skunk-rev", kSkunkW, kSkunkH, kTrot, "skunk", "", kNoPass},
    {"desert-skunk", kSkunkW, kSkunkH, kTrot, "", "", kNoPass},
    {"desert-skunk-rev", kSkunkW, kSkunkH, kTrot, "desert-skunk", "", kNoPass},
    {"swamp-skunk", kSkunkW, kSkunkH, kTrot, "", "", kNoPass},
    {"swamp-skunk-rev", kSkunkW, kSkunkH, kTrot, "swamp-skunk", "", kNoPass},
    {"cloud", {5, 9}, {2, 4}, kAnimated, "", "", kNoPass},
    {"frost-skunk", kSkunkW, kSkunkH, kTrot, "", "", kNoPass},
    {"frost-skunk-rev", kSkunkW, kSkunkH, kTrot, "frost-skunk", "", kNoPass},
    {"skunk-king", kKingW, kKingH, kAny, "", "", kNoPass},
    {"skunk-king-rev", kKingW, kKingH, kAny, "skunk-king", "", kNoPass},
    {"player", kHeroW, kHeroH, kWalk, "", "", kNoPass},
    {"player-rev", kHeroW, kHeroH, kWalk, "player", "", kNoPass},
    {"wizard", kHeroW, kHeroH, kWalk, "", "", kNoPass},
    {"wizard-rev", kHeroW, kHeroH, kWalk, "wizard", "", kNoPass},
    {"cleric", kHeroW, kHeroH, kWalk, "", "", kNoPass},
    {"cleric-rev", kHeroW, kHeroH, kWalk, "cleric", "", kNoPass},
    {"warrior", kHeroW, kHeroH, kWalk, "", "", kNoPass},
    {"warrior-w", {8, 10}, kHeroH, kAnimated, "", "", kNoPass},
    {"warrior-rev", kHeroW, kHeroH, kWalk, "warrior", "", kNoPass},
    {"rogue", kHeroW, kHeroH, kWalk, "", "", kNoPass},
    {"rogue-rev", kHeroW, kHeroH, kWalk, "rogue", "", kNoPass},
    {"fireball", kShotW, kShotH, kAnimated, "", "", kNoPass},
    {"holy-bolt", kShotW, kShotH, kAny, "", "", kNoPass},
    {"snowball", kShotW, kShotH, kAny, "", "", kNoPass},
    {"flame", kShotW, kShotH, kAnimated, "", "", kNoPass},
    {"tree", {7, 11}, {6, 9}, kAny, "", "", kNoPass},
    {"grass", {2, 4}, {1, 1}, kAny, "", "", kNoPass},
    {"cactus", {4, 7}, {4, 6}, kAny, "", "", kNoPass},
    {"sand", {3, 5}, {1, 1}, kAny, "", "", kNoPass},
    {"shroom", {3, 4}, {2, 3}, kAny, "", "", kNoPass},
    {"shroom-active", {3, 4}, {2, 3}, kAnimated, "", "shroom", kNoPass},
    {"castle", {26, 34}, {12, 16}, kAnimated, "", "", kNoPass},
    {"snow", kKingW, kKingH, kAnimated, "", "skunk-king", kNoPass},
    {"christmas-tree", {5, 9}, {6, 8}, kAnimated, "", "", kNoPass},
    {"queststart", kScreenW, kScreenH, kAny, "", "", kNoPass},
    {"desert", kScreenW, kScreenH, kAny, "", "", kNoPass},
    {"swamp", kScreenW, kScreenH, kAny, "", "", kNoPass},
    {"perculia", kScreenW, kScreenH, kAny, "", "", kNoPass},
    {"boss fight", kScreenW, kScreenH, kAny, "", "", kNoPass},
    {"gameover", kScreenW, kScreenH, kAnimated, "", "", kEndPass},
    {"win", kScreenW, kScreenH, kAnimated, "", "", kEndPass},
};
// clang-format on

const SizeRule* findSize(std::string_view label) {
  // The first match wins, so a second row with the same label would never be used.
  for (const SizeRule& size : kSizes)
    if (size.label == label) return &size;
  return nullptr;
}

// The game's sprite files are named from its data folder; the check reads the sprites folder.
constexpr std::string_view kSpritesFolder = "sprites/";

std::vector<SpriteRule> joinCatalogue() {
  std::vector<SpriteRule> rules;
  for (const CatalogueEntry& entry : spriteCatalogue()) {
    std::string_view file = entry.file;
    // "sprites/tree.txt" becomes "tree.txt"; a name without the prefix stays as it is.
    if (file.starts_with(kSpritesFolder)) file.remove_prefix(kSpritesFolder.size());
    const SizeRule* size = findSize(entry.label);
    if (!size) continue;  // reported by catalogueGaps()
    // The size rule is copied, but file remains a view, so the text of the game's catalogue must
    // outlive this list.
    rules.push_back({*size, file});
  }
  return rules;
}

}  // namespace

std::span<const SpriteRule> catalogue() {
  // The vector is not changed after it is built, so the spans and rule pointers handed out stay
  // valid.
  static const std::vector<SpriteRule> rules = joinCatalogue();
  return rules;
}

// Searches the joined list, so a label that has a size rule but no sprite in the game also gives
// nullptr.
const SpriteRule* findRule(std::string_view label) {
  for (const auto& rule : catalogue())
    if (rule.label == label) return &rule;
  return nullptr;
}

std::vector<std::string> catalogueGaps() {
  std::vector<std::string> gaps;
  for (const CatalogueEntry& entry : spriteCatalogue())
    if (!findSize(entry.label))
      gaps.push_back(std::string("no size rule for the game's sprite \"") + entry.label + "\"");
  // The reverse pass: a size rule whose label matches no catalogue entry is reported too.
  for (const SizeRule& size : kSizes) {
    bool loaded = false;
    for (const CatalogueEntry& entry : spriteCatalogue()) loaded = loaded || size.label == entry.label;
    if (!loaded) gaps.push_back("a size rule for \"" + std::string(size.label) + "\", which the game does not load");
  }
  return gaps;
}

}  // namespace art
