/*
 * Readouts are objects that take their number from view events and appear as text panels over the
 * world. The constructor registers for VIEW_EVENT, eventHandler updates the value, and displayText
 * formats it. drawReadouts places the texts by location, since draw itself paints nothing.
 */
#include "ink/ViewObject.h"

#include "Readouts.h"
#include "ink/EventView.h"
#include "ink/Utf8.h"

namespace ink {

const char* locationName(ViewObjectLocation location) {
  static const char* const names[] = {"TOP_LEFT",     "TOP_CENTER",  "TOP_RIGHT",     "CENTER_LEFT", "CENTER_CENTER",
                                      "CENTER_RIGHT", "BOTTOM_LEFT", "BOTTOM_CENTER", "BOTTOM_RIGHT"};
  int i = static_cast<int>(location);
  return (i >= 0 && i < 9) ? names[i] : "UNDEFINED_LOCATION";
}

ViewObject::ViewObject() {
  // WorldManager::drawAll casts objects with this flag to ViewObject, so no unrelated class may
  // set it.
  readout_ = true;
  setType("ViewObject");
  setSolidness(SPECTRAL);
  setAltitude(kMaxAltitude);
  registerInterest(VIEW_EVENT);
}

int ViewObject::eventHandler(const Event* event) {
  const auto* view = eventAs<EventView>(event);
  if (!view || view->getTag() != viewString_) return 0;
  // From 10, a delta event of 5 gives 15; a plain one gives 5.
  value_ = view->getDelta() ? value_ + view->getValue() : view->getValue();
  return 1;
}

int ViewObject::draw() { return 0; }

std::string ViewObject::displayText() const {
  if (!drawValue_) return viewString_;
  return viewString_ + " " + std::to_string(value_ < lowestShown_ ? lowestShown_ : value_);
}

void drawReadouts(const std::vector<ViewObject*>& readouts, CellScreen& screen) {
  const int cols = screen.columns(), rows = screen.rows();
  int used[9] = {0};
  const Rgb panel{16, 16, 28};
  for (ViewObject* v : readouts) {
    int loc = v->getLocation();
    // Keeps the index into used within its nine slots.
    if (loc < 0 || loc > 8) loc = TOP_CENTER;
    std::u32string text = decodeUtf8(v->displayText());
    int width = static_cast<int>(text.size()) + 2;
    int column = loc % 3, band = loc / 3;
    // With 80 columns and width 10, x is 1, 35 or 69.
    int x = column == 0 ? 1 : column == 1 ? (cols - width) / 2 : cols - 1 - width;
    int n = used[loc]++;
    // Bottom readouts stack upward: with 24 rows, row 23, then 22.
    int y = band == 0 ? n : band == 1 ? rows / 2 + n : rows - 1 - n;
    Rgb fg = toRgb(v->getColor());
    for (int i = 0; i < width; ++i) {
      char32_t ch = (i == 0 || i == width - 1) ? U' ' : text[i - 1];
      screen.put(x + i, y, ch, fg);
      screen.putBackground(x + i, y, panel);
    }
  }
}

}  // namespace ink
