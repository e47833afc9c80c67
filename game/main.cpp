// Stinkbane's entry point: start the engine, begin the game on its title screen, and run until
// the game is over.
#include <cstdio>
#include <string>

#include "Stinkbane.h"
#include "ink/Config.h"
#include "ink/GameManager.h"
#include "ink/LogManager.h"

int main() {
  ink::config().setProgramName("stinkbane");  // ~/.config/stinkbane/ink.cfg, ~/.local/state/stinkbane/
  stinkbane::configureEngine();
  ink::GameManager& game = ink::game();
  if (game.startUp() != 0) {
    // Nothing was loaded and the loop never ran; the reason is already said (standard error and
    // the log), and the status says it to a script.
    game.shutDown();
    return 1;
  }
  ink::logger().setFlush(true);
  game.splash();
  if (const std::string advice = stinkbane::beginGame(); !advice.empty())
    std::fprintf(stderr, "stinkbane: %s\n", advice.c_str());
  game.run();
  game.shutDown();
  return game.exitStatus();
}
