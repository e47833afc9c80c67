#pragma once
// Changes the value of every readout whose view string equals the tag: adds (delta) or sets.
#include <string>

#include "ink/Event.h"

namespace ink {

class EventView : public Event {
 public:
  static constexpr const char* kType = VIEW_EVENT;  // the type it carries

  EventView() : Event(VIEW_EVENT) {}
  EventView(std::string tag, int value, bool delta)
      : Event(VIEW_EVENT), tag_(std::move(tag)), value_(value), delta_(delta) {}

  const std::string& getTag() const { return tag_; }  // the readout it is for
  int getValue() const { return value_; }             // the amount or new value
  bool getDelta() const { return delta_; }            // true: add, false: set

 private:
  std::string tag_;
  int value_ = 0;
  bool delta_ = false;
};

}  // namespace ink
