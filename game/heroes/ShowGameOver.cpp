#include "heroes/ShowGameOver.h"

#include "quest/GameOver.h"
#include "records/Demo.h"

void showGameOver() {
  if (Demo::clearingRun()) return;  // a demo's hero, cleared away with its run
  new GameOver();
}
