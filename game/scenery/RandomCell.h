#pragma once
// A random cell of the world: the row is drawn first, then the column.
#include "ink/Random.h"
#include "ink/Vector.h"
#include "ink/WorldManager.h"

inline ink::Vector randomCell() {
  const ink::Box world = ink::world().getBoundary();
  const int row = ink::rand() % static_cast<int>(world.getVertical());
  const int column = ink::rand() % static_cast<int>(world.getHorizontal());
  return ink::Vector(column, row);
}
