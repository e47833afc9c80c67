#pragma once
// The base of every event. Engine events are typed "ink-..."; games add their own types freely.
#include <string>

namespace ink {

inline constexpr const char* STEP_EVENT = "ink-step";
inline constexpr const char* KEYBOARD_EVENT = "ink-keyboard";
inline constexpr const char* MSE_EVENT = "ink-mouse";
inline constexpr const char* COLLISION_EVENT = "ink-collision";
inline constexpr const char* OUT_EVENT = "ink-out";
inline constexpr const char* VIEW_EVENT = "ink-view";

class Event {
 public:
  Event() = default;
  explicit Event(std::string type) : type_(std::move(type)) {}
  virtual ~Event() = default;

  void setType(std::string type) { type_ = std::move(type); }  // names the event
  const std::string& getType() const { return type_; }         // the event's name

 private:
  std::string type_ = "undefined";
};

}  // namespace ink

namespace ink {

// The event as its class E when it carries E's type (E::kType) and is an E; null otherwise, so
// an event that only borrows a type name is never read as the class behind that name.
template <class E>
const E* eventAs(const Event* event) {
  if (event == nullptr || event->getType() != E::kType) return nullptr;
  return dynamic_cast<const E*>(event);
}

}  // namespace ink
