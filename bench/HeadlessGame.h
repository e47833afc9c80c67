#pragma once
// The game started from its title for a benchmark: unpaced, no splash, seed 7, a log of the
// benchmark's own; headless unless the window or the sound is asked for.
#include "Stinkbane.h"
#include "ink/Config.h"
#include "ink/GameManager.h"

inline void startHeadlessGame(const char* log, bool window = false, bool audio = false) {
  ink::Config& cfg = ink::config();
  cfg.clear();
  cfg.set("video", window ? "window" : "none");
  cfg.set("audio", audio ? "on" : "off");
  cfg.set("frame_ms", "0");
  cfg.set("splash", "0");
  cfg.set("seed", "7");
  cfg.set("scale", "1");
  cfg.set("log", log);
  if (ink::game().startUp() != 0) return;
  stinkbane::beginGame();
}
