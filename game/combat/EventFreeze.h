#pragma once
// Stops whoever handles it for a while; how long is the receiver's own count.
#include "ink/Event.h"

inline constexpr const char* FREEZE_EVENT = "freeze";

class EventFreeze : public ink::Event {
 public:
  static constexpr const char* kType = FREEZE_EVENT;  // the type it carries

  EventFreeze();
};
