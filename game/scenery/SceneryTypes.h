#pragma once
// The types of every piece of scenery: what the skunk king may disguise itself as, and what a
// run leaves behind.
#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 7> SCENERY_TYPES = {"Tree",          "Grass",  "Cactus", "Sand",
                                                                  "ChristmasTree", "Castle", "Weather"};

constexpr bool isSceneryType(std::string_view type) {
  for (std::string_view scenery : SCENERY_TYPES)
    if (scenery == type) return true;
  return false;
}
