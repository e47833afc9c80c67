#pragma once
// Sent once a frame to every object that registered for it, with the game's step count.
#include <cstdint>

#include "ink/Event.h"

namespace ink {

class EventStep : public Event {
 public:
  static constexpr const char* kType = STEP_EVENT;  // the type it carries

  explicit EventStep(std::int64_t stepCount = 0) : Event(STEP_EVENT), stepCount_(stepCount) {}
  std::int64_t getStepCount() const { return stepCount_; }  // steps since the loop began (0 on the first)
  void setStepCount(std::int64_t n) { stepCount_ = n; }     // sets the count

 private:
  std::int64_t stepCount_;
};

}  // namespace ink
