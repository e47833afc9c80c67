#include "heroes/ShowGameOver.h"

// TODO(quest): create the game-over screen here (`new GameOver;`) once GameOver exists.
// Until then a dead class hero leaves the area running without a hero.
void showGameOver() {}
