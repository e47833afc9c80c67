/*
 * Ends a lost run by handing EndScreen the LOST_RUN row.
 */
#include "quest/GameOver.h"

GameOver::GameOver() : EndScreen(LOST_RUN) {}
