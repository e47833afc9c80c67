#pragma once
// Sent to an object whose position has just left the world's boundary.
#include "ink/Event.h"

namespace ink {

class EventOut : public Event {
 public:
  static constexpr const char* kType = OUT_EVENT;  // the type it carries

  EventOut() : Event(OUT_EVENT) {}
};

}  // namespace ink
