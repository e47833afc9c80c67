#include "Stinkbane.h"

#include "Catalogue.h"
#include "ink/GameManager.h"
#include "ink/LogManager.h"
#include "ink/Pause.h"
#include "ink/WorldManager.h"
#include "options/Controls.h"
#include "options/PauseMenu.h"
#include "quest/QuestStart.h"
#include "records/Records.h"
#include "records/RunStats.h"

namespace stinkbane {

void configureEngine() {
  ink::GameManager& game = ink::game();
  game.setWindowTitle("Stinkbane");
  game.setScreenshotPrefix("stinkbane");
  declareControls();
}

void sizeWorld() {
  ink::world().setBoundary(ink::Box(ink::Vector(0, 0), kWorldWidth, kWorldHeight));
  ink::world().setView(ink::Box(ink::Vector(0, 0), kViewWidth, kViewHeight));
}

std::string beginGame() {
  loadResources();
  std::string advice = missingDataAdvice();
  if (!advice.empty()) {
    // The game still runs (a missing file never stops it), but blank or silent: say why.
    ink::logger().writeLog("%s", advice.c_str());
    ink::game().showMessage(advice);
  }
  sizeWorld();
  runstats::forget();
  records().load();  // the title shows the best times
  new QuestStart;
  // Esc (Start on a pad) opens the menu; F10 stays the plain pause.
  (new ink::Pause(kPauseKey))->setMenu(ink::Keyboard::ESCAPE, openGameMenu);
  return advice;
}

}  // namespace stinkbane
