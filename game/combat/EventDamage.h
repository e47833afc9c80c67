#pragma once
// Health taken from whoever handles it. Senders hand it straight to the receiver's eventHandler.
#include <cstdint>

#include "ink/Event.h"

inline constexpr const char* DAMAGE_EVENT = "damage";

class EventDamage : public ink::Event {
 public:
  static constexpr const char* kType = DAMAGE_EVENT;  // the type it carries

  explicit EventDamage(std::int32_t damage);
  std::int32_t getDamage() const { return damage; }  // the health points to take away

 private:
  std::int32_t damage = 0;
};
