/*
 * Builds the end screen for the WON_RUN row; EndScreen does the rest.
 */
#include "quest/Win.h"

Win::Win() : EndScreen(WON_RUN) {}
