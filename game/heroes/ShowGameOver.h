#pragma once
// Creates the game-over screen; called by a class hero that dies.
void showGameOver();
