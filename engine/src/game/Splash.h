#pragma once
// The engine's splash: an ink drop falls, splashes, and the word "ink" is left behind.
#include "ink/CellScreen.h"

namespace ink {

constexpr int kSplashFrames = 66;  // about two seconds at the default frame time

void drawSplash(CellScreen& screen, int frame);  // frame 0 .. kSplashFrames - 1, on a cleared screen

}  // namespace ink
