#pragma once
// The end of a won run, created when the skunk king's tally reaches zero; its row is in EndScreen.cpp.
#include "quest/EndScreen.h"

class Win : public EndScreen {
 public:
  Win();
};
