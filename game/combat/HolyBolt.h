#pragma once
// The Cleric's left-click projectile. It deals 1 itself; a skunk that touches one takes a
// second point by its own rule (through its damage hook), so a bolt costs an ordinary skunk 2.
#include <string_view>

#include "combat/Projectile.h"

class HolyBolt : public Projectile {
 public:
  static constexpr const char* kType = "HolyBolt";
  static constexpr int kTouchBonus = 1;  // the second point

  explicit HolyBolt(ink::Vector position);

  // What a skunk touching an object of this type takes by its own rule: the bonus for a bolt,
  // 0 for anything else.
  static constexpr int touchBonus(std::string_view type) { return type == kType ? kTouchBonus : 0; }
};
