#pragma once
// A frame's input as the engine's frame gathers it: what the screen reports is fed to the input
// manager, which then collects the frame.
#include <cstdint>
#include <vector>

#include "ink/Backend.h"
#include "ink/InputManager.h"

inline void collectFrame(ink::VideoBackend& video, std::int64_t frame) {
  std::vector<ink::RawInput> raw;
  video.poll(raw);
  for (const ink::RawInput& r : raw) ink::input().feed(r);
  ink::input().collect(frame);
}
