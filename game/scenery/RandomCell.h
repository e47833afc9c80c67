#pragma once
// A random cell of the 320 x 96 world: the row is drawn first, then the column.
#include "ink/Random.h"
#include "ink/Vector.h"

inline ink::Vector randomCell() {
  const int row = ink::rand() % 96;
  const int column = ink::rand() % 320;
  return ink::Vector(column, row);
}
