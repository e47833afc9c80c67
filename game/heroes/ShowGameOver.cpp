#include "heroes/ShowGameOver.h"

#include "quest/GameOver.h"

void showGameOver() { new GameOver(); }
