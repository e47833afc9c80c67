/*
 * Configures itself wholly in the constructor, taking its cell from randomCell().
 */
#include "scenery/Tree.h"

#include "scenery/RandomCell.h"

Tree::Tree() {
  setSprite("tree");
  setType("Tree");
  setAltitude(0);
  setSolidness(ink::SOFT);
  setPosition(randomCell());
}
