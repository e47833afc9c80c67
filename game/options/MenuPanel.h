#pragma once
// A list of choices in a box over the paused game, as the pause menu and the options screen draw
// it: the arrow keys (or the pad's d-pad) move the highlight, Return chooses, Left and Right change
// a value, Escape goes back; the mouse highlights what it is over and a click chooses it (a click
// on a value's "<" or ">" changes it). The highlight is shown by a marker as well as by colour.
#include <string>
#include <vector>

#include "ink/CellScreen.h"
#include "ink/EventKeyboard.h"
#include "ink/EventMouse.h"

class MenuPanel {
 public:
  struct Item {
    std::string label;
    std::string value;  // "" for a plain choice; otherwise shown as "< value >"
  };
  enum Result { NOTHING, CHOSEN, LESS, MORE, BACK };

  Result onKeyboard(const ink::EventKeyboard& e, int itemCount);
  Result onMouse(const ink::EventMouse& e, int itemCount);
  // The box in the middle of the screen: the title, the items, and a line of help under them.
  void draw(ink::CellScreen& screen, const std::string& title, const std::vector<Item>& items,
            const std::string& help);
  int selected() const { return selected_; }
  void select(int index) { selected_ = index; }

 private:
  int itemAt(ink::Vector cell, int itemCount) const;  // -1 when the pointer is over none
  int selected_ = 0;
  int top_ = 0, left_ = 0, width_ = 0, valueColumn_ = 0, firstRow_ = 0;  // as last drawn
};
