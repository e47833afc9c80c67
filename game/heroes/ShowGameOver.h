#pragma once
// Creates the game-over screen; called by a hero that dies.
void showGameOver();
