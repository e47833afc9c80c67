#pragma once
// A picture that stands between two parts of a run and leads on when its time is up: an area
// banner builds its land, an end screen brings back the title. Cancelled, it leads nowhere.
#include "ink/Object.h"
#include "ink/WorldManager.h"

class Interlude : public ink::Object {
 public:
  // Takes it away without leading on: the run ended, or another one already led on.
  void cancel() {
    cancelled = true;
    ink::world().markForDelete(this);
  }
  bool isCancelled() const { return cancelled; }

 private:
  bool cancelled = false;
};
