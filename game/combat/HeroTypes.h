#pragma once
// The object types that count as the hero, and the others a hero brings along. The whirling
// Warrior ("Warrior-w") is not a hero type: skunks cannot hurt it by touch.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>
#include <vector>

inline constexpr std::array<std::string_view, 5> HERO_TYPES = {"Player", "Warrior", "Wizard", "Rogue", "Cleric"};
inline constexpr std::string_view WHIRLING_WARRIOR_TYPE = "Warrior-w";
inline constexpr std::string_view RETICLE_TYPE = "Reticle";  // the aiming mark every hero comes with

constexpr bool isHeroType(std::string_view type) {
  for (std::string_view hero : HERO_TYPES)
    if (hero == type) return true;
  return false;
}

// The hero in any of its types and its aiming mark, followed by `more`: what is cleared where a
// hero is replaced or the run ends.
inline std::vector<std::string_view> withHeroAndAim(std::initializer_list<std::string_view> more) {
  // Sized once and filled: growing it by inserts made GCC 12 warn of an overflow there is not.
  std::vector<std::string_view> types(HERO_TYPES.size() + 2 + more.size());
  auto at = std::copy(HERO_TYPES.begin(), HERO_TYPES.end(), types.begin());
  *at++ = WHIRLING_WARRIOR_TYPE;
  *at++ = RETICLE_TYPE;
  std::copy(more.begin(), more.end(), at);
  return types;
}
