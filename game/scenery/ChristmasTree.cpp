/*
 * Builds a soft object at altitude 1, one higher than Tree's.
 */
#include "scenery/ChristmasTree.h"

#include "scenery/RandomCell.h"

ChristmasTree::ChristmasTree() {
  setSprite("christmas-tree");
  setType("ChristmasTree");
  setAltitude(1);
  setSolidness(ink::SOFT);
  setPosition(randomCell());
}
