#pragma once
// A readout on the screen: a label and a number at one of nine places of the view, drawn over
// everything. An EventView whose tag equals the view string adds to or sets the value.
#include <climits>
#include <string>

#include "ink/Color.h"
#include "ink/Object.h"

namespace ink {

// clang-format off
enum ViewObjectLocation {
  UNDEFINED_LOCATION = -1,
  TOP_LEFT = 0, TOP_CENTER, TOP_RIGHT,
  CENTER_LEFT, CENTER_CENTER, CENTER_RIGHT,
  BOTTOM_LEFT, BOTTOM_CENTER, BOTTOM_RIGHT,
};
// clang-format on

// The location's name as snapshots write it ("TOP_RIGHT").
const char* locationName(ViewObjectLocation location);

class ViewObject : public Object {
 public:
  ViewObject();  // type "ViewObject", SPECTRAL, TOP_CENTER, registered for "ink-view"

  int eventHandler(const Event* event) override;  // 1 for an EventView with this tag
  int draw() override;                            // drawn by the HUD pass instead; 0

  void setViewString(std::string s) { viewString_ = std::move(s); }  // the label
  const std::string& getViewString() const { return viewString_; }
  void setValue(int v) { value_ = v; }  // the number
  int getValue() const { return value_; }
  void setDrawValue(bool show) { drawValue_ = show; }  // hide the number
  // The number is shown no lower than this (health below 0 reads 0); the value is kept as it is.
  void setLowestShown(int lowest) { lowestShown_ = lowest; }
  void setColor(Color c) { color_ = c; }               // the text colour
  Color getColor() const { return color_; }
  void setLocation(ViewObjectLocation l) { location_ = l; }  // where on the screen
  ViewObjectLocation getLocation() const { return location_; }
  std::string displayText() const;  // "label value"

 private:
  std::string viewString_;
  int value_ = 0;
  bool drawValue_ = true;
  int lowestShown_ = INT_MIN;
  Color color_ = WHITE;
  ViewObjectLocation location_ = TOP_CENTER;
};

}  // namespace ink
