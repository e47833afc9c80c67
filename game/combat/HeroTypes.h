#pragma once
// The object types that count as the hero. The whirling Warrior ("Warrior-w") is not one.
#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 5> HERO_TYPES = {"Player", "Warrior", "Wizard", "Rogue", "Cleric"};

constexpr bool isHeroType(std::string_view type) {
  for (std::string_view hero : HERO_TYPES)
    if (hero == type) return true;
  return false;
}
