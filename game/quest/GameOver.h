#pragma once
// The end of a lost run, created by a dying class hero; its row is in EndScreen.cpp.
#include "quest/EndScreen.h"

class GameOver : public EndScreen {
 public:
  GameOver();
};
