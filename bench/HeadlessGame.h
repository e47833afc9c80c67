#pragma once
// The game started from its title for a benchmark: unpaced, no splash, seed 7, a log of the
// benchmark's own; headless unless the window or the sound is asked for.
#include "Stinkbane.h"
#include "ink/Config.h"
#include "ink/GameManager.h"

inline void startHeadlessGame(const char* log, bool window = false, bool audio = false) {
  ink::Config& cfg = ink::config();
  cfg.clearForHeadless(7, log);
  if (window) cfg.set("video", "window");
  if (audio) cfg.set("audio", "on");
  cfg.set("scale", "1");
  if (ink::game().startUp() != 0) return;
  stinkbane::beginGame();
}
