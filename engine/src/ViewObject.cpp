/*
 * Keeps a number beside a label and lets view events change it: eventHandler takes the events
 * whose tag equals the label, and displayText joins label and number into the text to show.
 */
#include "ink/ViewObject.h"

#include "ink/EventView.h"

namespace ink {

const char* locationName(ViewObjectLocation location) {
  static const char* const names[] = {"TOP_LEFT",     "TOP_CENTER",    "TOP_RIGHT",
                                      "CENTER_LEFT",  "CENTER_CENTER", "CENTER_RIGHT",
                                      "BOTTOM_LEFT",  "BOTTOM_CENTER", "BOTTOM_RIGHT"};
  int i = static_cast<int>(location);
  return (i >= 0 && i < 9) ? names[i] : "UNDEFINED_LOCATION";
}

ViewObject::ViewObject() {
  readout_ = true;
  setType("ViewObject");
  setSolidness(SPECTRAL);
  setAltitude(kMaxAltitude);
  registerInterest(VIEW_EVENT);
}

int ViewObject::eventHandler(const Event* event) {
  if (event->getType() != VIEW_EVENT) return 0;
  const auto* view = dynamic_cast<const EventView*>(event);
  if (!view || view->getTag() != viewString_) return 0;
  // With value_ at 10, an event carrying 5 makes it 15 when it is a delta and 5 when it is not.
  value_ = view->getDelta() ? value_ + view->getValue() : view->getValue();
  return 1;
}

int ViewObject::draw() { return 0; }

std::string ViewObject::displayText() const {
  if (!drawValue_) return viewString_;
  return viewString_ + " " + std::to_string(value_);
}

}  // namespace ink
