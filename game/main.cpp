// Stinkbane's entry point: start the engine, load the art and sounds, size the world and the
// view, put up the title screen and the pause key, and run until the game is over.
#include <cstdio>
#include <string>

#include "Catalogue.h"
#include "ink/Config.h"
#include "ink/GameManager.h"
#include "ink/LogManager.h"
#include "ink/Pause.h"
#include "ink/WorldManager.h"
#include "quest/QuestStart.h"

int main() {
  ink::config().setProgramName("stinkbane");  // ~/.config/stinkbane/ink.cfg, ~/.local/state/stinkbane/
  ink::GameManager& game = ink::game();
  game.setWindowTitle("Stinkbane");
  game.setScreenshotPrefix("stinkbane");
  if (game.startUp() != 0) {
    // Nothing was loaded and the loop never ran; say so where a player or a script sees it.
    ink::logger().writeLog("Error starting game manager!");
    std::fprintf(stderr, "Error starting game manager!\n");
    game.shutDown();
    return 1;
  }
  ink::logger().setFlush(true);
  game.splash();
  loadResources();
  if (const std::string advice = missingDataAdvice(); !advice.empty()) {
    // The game still runs (a missing file never stops it), but blank or silent: say why.
    ink::logger().writeLog("%s", advice.c_str());
    std::fprintf(stderr, "stinkbane: %s\n", advice.c_str());
    game.showMessage(advice);
  }
  ink::world().setBoundary(ink::Box(ink::Vector(0, 0), 320, 96));
  ink::world().setView(ink::Box(ink::Vector(0, 0), 160, 48));
  new QuestStart;
  new ink::Pause(ink::Keyboard::F10);
  game.run();
  const int status = game.exitStatus();
  game.shutDown();
  return status;
}
