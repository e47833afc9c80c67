// Stinkbane's entry point. For now: the engine running an empty world.
#include <cstdio>

#include "ink/GameManager.h"
#include "ink/LogManager.h"
#include "ink/Pause.h"
#include "ink/WorldManager.h"

int main() {
  ink::GameManager& game = ink::game();
  if (game.startUp() != 0) {
    ink::logger().writeLog("Error starting game manager!");
    std::fprintf(stderr, "Error starting game manager!\n");
    game.shutDown();
    return 1;
  }
  ink::logger().setFlush(true);
  game.splash();
  ink::world().setBoundary(ink::Box(ink::Vector(0, 0), 320, 96));
  ink::world().setView(ink::Box(ink::Vector(0, 0), 160, 48));
  new ink::Pause(ink::Keyboard::F10);
  game.run();
  game.shutDown();
  return 0;
}
